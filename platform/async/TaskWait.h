#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>

#include "platform/async/CancellationToken.h"

namespace engine {

// One suspended wait of a task: it lives in the waiting coroutine's frame while the scheduler
// holds a pointer to it, so resuming it allocates nothing.
class TaskWait {
public:
    enum class Kind { Scaled, Realtime, Yield, NextFrame, Frames, Until };

    TaskWait(Kind k, double amount, std::function<bool()> pred, CancellationToken token)
        : kind_(k), amount_(amount), predicate_(std::move(pred)), token_(std::move(token)) {}
    TaskWait(TaskWait&&) = default;
    TaskWait(const TaskWait&) = delete;

    bool await_ready();
    bool await_suspend(std::coroutine_handle<> h);
    void await_resume();

    // Called by the scheduler once per pass; true when it is time to resume.
    bool Due(double time, double realtime, int64_t frame);
    bool Cancelled() const { return token_.IsCancellationRequested(); }
    void Resume() { handle_.resume(); }
    std::coroutine_handle<> handle() const { return handle_; }
    Kind kind() const { return kind_; }

private:
    Kind kind_;
    double amount_;
    std::function<bool()> predicate_;
    CancellationToken token_;
    std::coroutine_handle<> handle_;
    double deadline_ = 0;
    int64_t frame_ = 0;
    std::exception_ptr error_;  // thrown by the predicate
};

}  // namespace engine
