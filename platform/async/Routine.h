/*
 * Wraps a coroutine frame in a move-only owner. Each co_yield stores a RoutineWait in the promise
 * and suspends; the runner reads that wait to decide when to resume. The frame belongs to the
 * Routine until Release hands it to the runner.
 */
#pragma once
#include <coroutine>
#include <cstddef>
#include <utility>

#include "platform/async/RoutineHandle.h"
#include "platform/async/RoutineWait.h"

namespace engine {

// An engine routine: a coroutine that yields waits and that a runner advances once per frame.
// Made suspended; StartRoutine runs its first step at once.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Suspending at the end keeps the frame alive, so the runner can still ask done() and
        // destroy it itself.
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(RoutineWait w) {
            wait = std::move(w);
            return {};
        }
        std::suspend_always yield_value(std::nullptr_t) {
            wait = RoutineWait{};
            return {};
        }
        std::suspend_always yield_value(RoutineHandle h) {
            // Only the id is kept, so the awaited routine may end and be freed first. An id of 0
            // counts as not running, which ends the wait at the next check.
            wait = RoutineWait{RoutineWait::Kind::Routine, 0, {}, h.id};
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            // The frame held so far is destroyed first, or it would leak.
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    explicit operator bool() const { return static_cast<bool>(h_); }
    // Leaves this object empty, so its destructor does not destroy the frame the caller now owns.
    Handle Release() { return std::exchange(h_, {}); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

}  // namespace engine
