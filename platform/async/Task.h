#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "platform/async/CancellationToken.h"
#include "platform/async/TaskWait.h"

namespace engine {

// A coroutine routine that starts at once and runs on the frame loop: its waits resume in the
// AfterUpdate phase (see TaskScheduler). Fire-and-forget with Forget(), or co_await it from
// another task. A cancelled wait ends the routine silently; an exception that nobody awaits goes
// to the unobserved-exception handler, which logs it.
class Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        promise_type* awaiter = nullptr;  // the task awaiting this one, to find the root
        std::exception_ptr exception;
        bool cancelled = false;
        bool detached = false;
        bool observed = false;

        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    // Dropping a running task lets it run on, as Forget() does.
    ~Task() { Release(); }

    void Forget();
    bool IsCompleted() const { return !h_ || h_.done(); }
    bool IsCanceled() const { return h_ && h_.done() && h_.promise().cancelled; }
    bool IsFaulted() const { return h_ && h_.done() && h_.promise().exception; }

    // Awaiting a task resumes the awaiter when it ends; its exception or cancellation passes on.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        void await_suspend(Handle parent) noexcept {
            child.promise().continuation = parent;
            child.promise().awaiter = &parent.promise();
        }
        void await_resume() const;
    };
    Awaiter operator co_await() const noexcept { return Awaiter{h_}; }

    // Waits. Scaled waits stand still at time scale 0; real-time waits do not.
    static TaskWait Delay(float seconds, CancellationToken token = {});
    static TaskWait DelayRealtime(float seconds, CancellationToken token = {});
    static TaskWait Delay(float seconds, bool ignoreTimeScale, CancellationToken token) {
        return ignoreTimeScale ? DelayRealtime(seconds, std::move(token))
                               : Delay(seconds, std::move(token));
    }
    // Resumes at the next AfterUpdate pass (this frame's when awaited before it).
    static TaskWait Yield(CancellationToken token = {});
    // Resumes in a later frame than the current one.
    static TaskWait NextFrame(CancellationToken token = {});
    static TaskWait DelayFrame(int frames, CancellationToken token = {});
    // Checks at once, then once per frame.
    static TaskWait WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
    static TaskWait WaitWhile(std::function<bool()> predicate, CancellationToken token = {});
    static Task CompletedTask() { return {}; }

    // Receives every exception that escapes a task nobody awaits. The default logs one line.
    using ExceptionHandler = std::function<void(std::exception_ptr)>;
    static void SetUnobservedExceptionHandler(ExceptionHandler h);
    static void ReportUnobserved(std::exception_ptr e);

private:
    explicit Task(Handle h) : h_(h) {}
    void Release();
    Handle h_;
};

}  // namespace engine
