#pragma once
#include <chrono>
#include <functional>

#include "platform/rx/Disposable.h"

namespace SimpleTimer {

// A one-second countdown on the main thread that ignores the time scale, reading the caller's
// clock for the time left.
class TimerCountDown {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using Span = std::chrono::milliseconds;
    enum class CountStatus { Begin = 0, Counting = 1, Finished = 2 };

    TimerCountDown(Clock now, Span timeGap, std::function<void(Span)> step,
                   std::function<void()> finish);
    // Resumes a countdown that began at startTime.
    TimerCountDown(Clock now, Span timeGap, std::chrono::system_clock::time_point startTime,
                   std::function<void(Span)> step, std::function<void()> finish);
    ~TimerCountDown();
    TimerCountDown(const TimerCountDown&) = delete;
    TimerCountDown& operator=(const TimerCountDown&) = delete;

    void Start();
    void Stop();
    void Dispose();
    CountStatus Status() const { return _countStatus; }

private:
    void Tick();
    void Finish();
    Clock _now;
    std::function<void(Span)> _step;
    std::function<void()> _finish;
    Span _timeGap;
    std::chrono::system_clock::time_point _startTime{};
    engine::Disposable _disposables;
    CountStatus _countStatus = CountStatus::Begin;
    std::chrono::system_clock::time_point _beginDateTime{};
};

}  // namespace SimpleTimer
