/*
 * Carries a task from its waits to its end. A co_awaited TaskWait checks whether it is already
 * ready; if not, it notes its deadline or frame and hands its own address to the scheduler, which
 * polls Due and resumes the coroutine. When the routine ends, its promise keeps the exception or
 * the cancelled flag, and the final awaiter either continues the awaiting task or settles a
 * detached one. For a task nobody awaits, Release and the final awaiter meet through the detached
 * flag: whichever comes second destroys the frame.
 */
#include "platform/async/Task.h"

#include <string>

#include "platform/async/TaskScheduler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
Task::ExceptionHandler& Handler() {
    // Built on first use, so a handler can be set even while other statics are still being
    // initialised.
    static Task::ExceptionHandler h;
    return h;
}
}  // namespace

void Task::SetUnobservedExceptionHandler(ExceptionHandler h) {
    Handler() = std::move(h);
}

void Task::ReportUnobserved(std::exception_ptr e) {
    if (!e) return;
    if (auto& h = Handler()) {
        try {
            // Callers include noexcept code such as FinalAwaiter::await_suspend, where an escaping
            // exception would end the program, so whatever the handler throws stops here.
            h(e);
        } catch (...) {
            Debug::LogError("the unobserved-exception handler threw");
        }
        return;
    }
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Debug::LogError(std::string("a task ended with an exception: ") + ex.what());
    } catch (...) {
        Debug::LogError("a task ended with an unknown exception");
    }
}

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // Returning the handle resumes the awaiter directly. This frame must outlive that step,
    // because await_resume still reads its promise; the Task holding it destroys it later.
    if (p.continuation) return p.continuation;
    if (p.detached) {
        if (p.exception && !p.observed) ReportUnobserved(p.exception);
        // The promise lives in the frame, so p must not be touched after this.
        h.destroy();
    }
    return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
    try {
        // Rethrows the current exception only to sort it by type: a cancellation becomes a flag
        // and is never reported as an error.
        throw;
    } catch (const OperationCanceledException&) {
        cancelled = true;
    } catch (...) {
        exception = std::current_exception();
    }
}

void Task::Awaiter::await_resume() const {
    if (!child) return;
    promise_type& p = child.promise();
    // Set before the rethrow, so that Release does not report the same exception a second time.
    p.observed = true;
    if (p.exception) std::rethrow_exception(p.exception);
    if (p.cancelled) throw OperationCanceledException();
}

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        Release();
        h_ = std::exchange(o.h_, {});
    }
    return *this;
}

void Task::Release() {
    if (!h_) return;
    Handle h = std::exchange(h_, {});
    promise_type& p = h.promise();
    if (h.done()) {
        if (p.exception && !p.observed) ReportUnobserved(p.exception);
        h.destroy();
    } else if (p.continuation) {
        // Only when the awaiting frame itself is being freed (engine teardown): free the chain.
        h.destroy();
    } else {
        // From here no Task owns the frame; the final awaiter destroys it when the routine ends.
        p.detached = true;
    }
}

void Task::Forget() {
    Release();
}

TaskWait Task::Delay(float seconds, CancellationToken token) {
    return TaskWait(TaskWait::Kind::Scaled, seconds, nullptr, std::move(token));
}
TaskWait Task::DelayRealtime(float seconds, CancellationToken token) {
    return TaskWait(TaskWait::Kind::Realtime, seconds, nullptr, std::move(token));
}
TaskWait Task::Yield(CancellationToken token) {
    return TaskWait(TaskWait::Kind::Yield, 0, nullptr, std::move(token));
}
TaskWait Task::NextFrame(CancellationToken token) {
    return TaskWait(TaskWait::Kind::NextFrame, 1, nullptr, std::move(token));
}
TaskWait Task::DelayFrame(int frames, CancellationToken token) {
    return TaskWait(TaskWait::Kind::Frames, frames < 1 ? 1 : frames, nullptr, std::move(token));
}
TaskWait Task::WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    return TaskWait(TaskWait::Kind::Until, 0, std::move(predicate), std::move(token));
}
TaskWait Task::WaitWhile(std::function<bool()> predicate, CancellationToken token) {
    // An empty predicate inverts to true, so the wait ends at once instead of calling an empty
    // function.
    auto inverted = [p = std::move(predicate)] { return !p || !p(); };
    return TaskWait(TaskWait::Kind::Until, 0, std::move(inverted), std::move(token));
}

// ---- TaskWait

bool TaskWait::await_ready() {
    if (token_.IsCancellationRequested()) return true;  // await_resume throws
    if (kind_ == Kind::Until) {
        if (!predicate_) return true;
        try {
            return predicate_();
        } catch (...) {
            error_ = std::current_exception();
            return true;
        }
    }
    return false;
}

bool TaskWait::await_suspend(std::coroutine_handle<> h) {
    if (!Engine::Exists()) return false;  // nothing would ever resume it
    Engine& e = Engine::Get();
    handle_ = h;
    frame_ = e.frameCount();
    if (kind_ == Kind::Scaled) deadline_ = e.timeAsDouble() + amount_;
    if (kind_ == Kind::Realtime) deadline_ = e.realtimeAsDouble() + amount_;
    TaskScheduler::Get().Add(this);
    return true;
}

void TaskWait::await_resume() {
    // The predicate's own error wins over a cancellation that arrived as well.
    if (error_) std::rethrow_exception(error_);
    if (token_.IsCancellationRequested()) throw OperationCanceledException();
}

bool TaskWait::Due(double time, double realtime, int64_t frame) {
    // Slack for the float steps of the clock: 60 steps of 1/60 must reach 1 s.
    constexpr double EPSILON = 1e-5;
    switch (kind_) {
        case Kind::Scaled:
            // The frame test holds even a zero delay until a later frame. A one-second wait begun
            // at time 5 has deadline 6 and already passes at 5.999995.
            return frame > frame_ && time + EPSILON >= deadline_;
        case Kind::Realtime:
            return frame > frame_ && realtime + EPSILON >= deadline_;
        case Kind::Yield:
            return true;
        case Kind::NextFrame:
            return frame > frame_;
        case Kind::Frames:
            // Three frames begun in frame 10 are due in frame 13.
            return frame - frame_ >= static_cast<int64_t>(amount_);
        case Kind::Until:
            try {
                return predicate_();
            } catch (...) {
                // Kept for await_resume, so it surfaces at the co_await in the task and not in the
                // middle of the scheduler's pass.
                error_ = std::current_exception();
                return true;
            }
    }
    return true;
}

}  // namespace engine
