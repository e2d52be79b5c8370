/*
 * Mirrors an observable int in a text label, running a tween from the old value to the new one on
 * each change and passing the steps through one write method that drops repeats.
 */
#include "ui/panels/CountUpLabel.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace Velmaro::Scripts::UI {

void CountUpLabel::Bind(engine::Text* label, const engine::IntReactiveProperty& number,
                        float duration, engine::Ease ease, Format format) {
    if (_bound || _disposed) return;
    _bound = true;
    _label = label;
    _duration = duration;
    _ease = ease;
    _format = format;
    _last = number.Value();
    Write(_last);
    // The property hands its current value first; only later values count.
    bool first = true;
    _subscription = number.Subscribe([this, first](const int& value) mutable {
        if (first) {
            first = false;
            return;
        }
        OnChanged(value);
    });
}

void CountUpLabel::OnChanged(int value) {
    _tween.Kill(false);
    const int from = _last;
    // The target is stored before the count ends. With a change from 10 to 50, then to 80 halfway,
    // the second count runs from 50 to 80.
    _last = value;
    _tween = engine::Tweens::Virtual<int>(from, value, _duration,
                                          [this](const int& step) { Write(step); })
                 .SetEase(_ease)
                 .SetTarget(_label.get())
                 .OnComplete([this, value] { Write(value); });
}

void CountUpLabel::Write(int value) {
    // Most steps of a short count land on the number already shown.
    if (_written && value == _shown) return;
    // _shown starts at 0, so without this flag a first value of 0 would pass for already written.
    _written = true;
    _shown = value;
    if (engine::Text* label = _label.get())
        label->SetText(_format ? _format(value) : std::to_string(value));
}

void CountUpLabel::Dispose() {
    // The flag also blocks a later Bind. The subscription and the tween both hold this, so they
    // must end before the object does.
    _disposed = true;
    _subscription.Dispose();
    _tween.Kill(false);
    _tween = engine::Tween();
}

}  // namespace Velmaro::Scripts::UI
