#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

// The pending result of an SDK call. The SDK completes it on whatever thread its work ends on;
// callers poll it (once per frame) or attach a continuation, which runs on the completing thread.
// A copy shares the same result.
template <class T = std::monostate>
class SdkTask {
public:
    using Continuation = std::function<void(const SdkTask&)>;

    SdkTask() : _state(std::make_shared<State>()) {}

    // True once the task has ended in any way: success, fault or cancel.
    bool IsCompleted() const {
        std::lock_guard lock(_state->mutex);
        return _state->ended;
    }
    bool IsCompletedSuccessfully() const {
        std::lock_guard lock(_state->mutex);
        return _state->ended && !_state->faulted && !_state->canceled;
    }
    bool IsFaulted() const {
        std::lock_guard lock(_state->mutex);
        return _state->faulted;
    }
    bool IsCanceled() const {
        std::lock_guard lock(_state->mutex);
        return _state->canceled;
    }
    // The value of a successful task; T{} otherwise.
    T Result() const {
        std::lock_guard lock(_state->mutex);
        return _state->result;
    }
    std::string Error() const {
        std::lock_guard lock(_state->mutex);
        return _state->error;
    }

    // Runs fn when the task ends, on the completing thread; at once when it has already ended.
    void ContinueWith(Continuation fn) const {
        {
            std::lock_guard lock(_state->mutex);
            if (!_state->ended) {
                _state->continuations.push_back(std::move(fn));
                return;
            }
        }
        Run(fn);
    }

    // The SDK's side. Only the first completion counts.
    void SetResult(T value) const {
        Finish([&](State& s) { s.result = std::move(value); });
    }
    void SetFault(std::string error) const {
        Finish([&](State& s) {
            s.faulted = true;
            s.error = std::move(error);
        });
    }
    void SetCanceled() const {
        Finish([](State& s) { s.canceled = true; });
    }

private:
    struct State {
        std::mutex mutex;
        bool ended = false;
        bool faulted = false;
        bool canceled = false;
        T result{};
        std::string error;
        std::vector<Continuation> continuations;
    };

    template <class Fn>
    void Finish(Fn&& set) const {
        std::vector<Continuation> run;
        {
            std::lock_guard lock(_state->mutex);
            if (_state->ended) return;
            set(*_state);
            _state->ended = true;
            run.swap(_state->continuations);
        }
        for (auto& fn : run)
            Run(fn);
    }
    void Run(const Continuation& fn) const {
        if (!fn) return;
        try {
            fn(*this);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("an SDK task continuation threw: ") + e.what());
        } catch (...) {
            Debug::LogError("an SDK task continuation threw");
        }
    }

    std::shared_ptr<State> _state;
};

}  // namespace engine
