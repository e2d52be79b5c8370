/*
 * Runs a clean-up action at most once, alone or as part of a group. Copies of a Disposable share
 * one state, so disposing any copy ends them all, and one without state does nothing.
 */
#include "platform/rx/Disposable.h"

#include "platform/async/CancellationToken.h"
#include "platform/async/LifetimeTrigger.h"
#include "platform/rx/CompositeDisposable.h"

namespace engine {

Disposable Disposable::Create(std::function<void()> onDispose) {
    Disposable d;
    d.state_ = std::make_shared<State>();
    d.state_->action = std::move(onDispose);
    return d;
}

void Disposable::Dispose() {
    if (!state_ || state_->disposed) return;
    // Marked before the action runs, so an action that disposes its own handle returns at once.
    // Moving the action out also frees its captures when this call ends.
    state_->disposed = true;
    auto action = std::move(state_->action);
    state_->action = nullptr;
    if (action) action();
}

Disposable& Disposable::AddTo(const Component* owner) {
    return AddTo(GetCancellationTokenOnDestroy(owner));
}

Disposable& Disposable::AddTo(CompositeDisposable& group) {
    group.Add(*this);
    return *this;
}

Disposable& Disposable::AddTo(const CancellationToken& token) {
    if (!state_) return *this;
    // Held by the token: `Subscribe(...).AddTo(this)` keeps no other copy.
    Disposable self = *this;
    token.Register([self]() mutable { self.Dispose(); });
    return *this;
}

void CompositeDisposable::Add(Disposable d) {
    if (disposed_) {
        d.Dispose();
        return;
    }
    // Drop members that already ended, so a long-lived group does not grow without bound.
    if (items_.size() >= 16 && items_.size() == items_.capacity())
        std::erase_if(items_, [](const Disposable& x) { return x.IsDisposed(); });
    items_.push_back(std::move(d));
}

void CompositeDisposable::Clear() {
    // The list is moved out first, so an action that adds to the group does not disturb the loop.
    auto items = std::move(items_);
    items_.clear();
    for (auto& d : items)
        d.Dispose();
}

void CompositeDisposable::Dispose() {
    if (disposed_) return;
    // Set before Clear, so anything added by a member's action is ended at once.
    disposed_ = true;
    Clear();
}

}  // namespace engine
