#pragma once
#include <string>

#include "platform/core/Object.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace engine {
class Text;
}

namespace Velmaro::Scripts::UI {

// A label that counts from the last number to the next one of an observable int. Bound once;
// a change during a count starts over from the last target, not from the number on screen.
class CountUpLabel {
public:
    using Format = std::string (*)(int value);

    CountUpLabel() = default;
    CountUpLabel(const CountUpLabel&) = delete;
    CountUpLabel& operator=(const CountUpLabel&) = delete;
    ~CountUpLabel() { Dispose(); }

    // The first call binds and shows the property's value; later calls do nothing. Without a
    // format the number is written as it is.
    void Bind(engine::Text* label, const engine::IntReactiveProperty& number, float duration,
              engine::Ease ease, Format format = nullptr);
    // Ends the binding and kills a running count; nothing is written after it.
    void Dispose();
    bool IsBound() const { return _bound; }
    bool IsCounting() const { return _tween.IsPlaying(); }

private:
    void Write(int value);
    void OnChanged(int value);

    engine::Ref<engine::Text> _label;
    engine::Disposable _subscription;
    engine::Tween _tween;
    Format _format = nullptr;
    float _duration = 0.f;
    engine::Ease _ease = engine::Ease::Linear;
    int _last = 0;
    int _shown = 0;
    bool _written = false;
    bool _bound = false;
    bool _disposed = false;
};

}  // namespace Velmaro::Scripts::UI
