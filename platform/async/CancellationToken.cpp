/*
 * Stores callbacks in a state shared by a source and its tokens, and runs them once, in the order
 * they were registered, when it is cancelled.
 */
#include "platform/async/CancellationToken.h"

#include <string>

#include "platform/core/Log.h"

namespace engine {

void CancellationToken::State::Cancel() {
    if (cancelled) return;
    cancelled = true;
    // Taken out before the calls, so a callback may use the token without changing the list being
    // walked. The flag is already set, so a Register made meanwhile runs its function at once.
    auto list = std::move(callbacks);
    callbacks.clear();
    for (auto& [id, fn] : list) {
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("a cancellation callback threw: ") + e.what());
        }
    }
}

CancellationToken CancellationToken::Cancelled() {
    auto s = std::make_shared<State>();
    s->cancelled = true;
    return CancellationToken(std::move(s));
}

int CancellationToken::Register(std::function<void()> fn) const {
    if (!state_ || !fn) return 0;
    if (state_->cancelled) {
        fn();
        return 0;
    }
    int id = state_->nextId++;
    state_->callbacks.emplace_back(id, std::move(fn));
    return id;
}

void CancellationToken::Unregister(int id) const {
    if (!state_ || id == 0) return;
    std::erase_if(state_->callbacks, [id](const auto& p) { return p.first == id; });
}

}  // namespace engine
