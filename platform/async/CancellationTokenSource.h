#pragma once
#include <memory>

#include "platform/async/CancellationToken.h"

namespace engine {

// Owner side of a cancellation: Cancel fires every token taken from it. Copies share the
// same state. Main thread only.
class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<CancellationToken::State>()) {}

    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const { return state_->cancelled; }
    void Cancel() { state_->Cancel(); }
    // Cancels too: a disposed source must not leave routines waiting on it forever.
    void Dispose() { Cancel(); }

    // A source that fires when it is cancelled or when any of the given tokens fires.
    static CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& a,
                                                           const CancellationToken& b = {});

private:
    std::shared_ptr<CancellationToken::State> state_;
};

}  // namespace engine
