#include "framework/util/TimerCountDown.h"

#include <algorithm>
#include <cmath>

#include "platform/rx/Observables.h"

namespace SimpleTimer {

using namespace std::chrono;

TimerCountDown::TimerCountDown(Clock now, Span timeGap, std::function<void(Span)> step,
                               std::function<void()> finish)
    : _now(std::move(now)), _step(std::move(step)), _finish(std::move(finish)), _timeGap(timeGap) {}

TimerCountDown::TimerCountDown(Clock now, Span timeGap, system_clock::time_point startTime,
                               std::function<void(Span)> step, std::function<void()> finish)
    : TimerCountDown(std::move(now), timeGap, std::move(step), std::move(finish)) {
    _startTime = startTime;
    _timeGap = timeGap - duration_cast<Span>(_now() - startTime);
}

TimerCountDown::~TimerCountDown() {
    Dispose();
}

void TimerCountDown::Start() {
    // A second Start replaces the running tick instead of adding another.
    _disposables.Dispose();
    _countStatus = CountStatus::Counting;
    if (_timeGap < Span::zero()) {
        Finish();
        return;
    }
    _beginDateTime = _now();
    if (_step) _step(_timeGap);
    // Tick on the whole seconds of the time left, so a resumed gap such as 4.3 s shows 4, 3, 2, 1,
    // 0 on time instead of finishing up to a second late.
    double frac = std::fmod(duration<double>(_timeGap).count(), 1.0);
    float due = frac > 1e-3 ? static_cast<float>(frac) : 1.f;
    _disposables =
        engine::Observables::Timer(due, 1.f, true).Subscribe([this](const int64_t&) { Tick(); });
}

void TimerCountDown::Tick() {
    Span remaining = _timeGap - duration_cast<Span>(_now() - _beginDateTime);
    // Clock readings land a hair either side of the tick: a few milliseconds short still count as
    // 0.
    if (remaining > -Span(50)) {
        if (_step) _step(std::max(remaining, Span::zero()));
        return;
    }
    Finish();
}

void TimerCountDown::Finish() {
    _countStatus = CountStatus::Finished;
    _disposables.Dispose();
    if (_finish) _finish();
}

void TimerCountDown::Stop() {
    _disposables.Dispose();
}
void TimerCountDown::Dispose() {
    _disposables.Dispose();
}

}  // namespace SimpleTimer
