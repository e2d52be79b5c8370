#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Thrown by a cancelled wait; a task that ends with it ends silently.
struct OperationCanceledException : std::exception {
    const char* what() const noexcept override { return "the operation was cancelled"; }
};

// Read side of a cancellation source. A default token never fires. Main thread only.
class CancellationToken {
public:
    // Shared by a source and its tokens.
    struct State {
        bool cancelled = false;
        int nextId = 1;
        std::vector<std::pair<int, std::function<void()>>> callbacks;
        void Cancel();
    };

    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<State> s) : state_(std::move(s)) {}
    static CancellationToken None() { return {}; }
    // A token that has already fired.
    static CancellationToken Cancelled();

    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    bool CanBeCanceled() const { return state_ != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }
    // Runs fn when the token fires (at once when it already has). Returns an id for Unregister,
    // 0 when fn ran at once or the token never fires.
    int Register(std::function<void()> fn) const;
    void Unregister(int id) const;

    const State* state() const { return state_.get(); }

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
