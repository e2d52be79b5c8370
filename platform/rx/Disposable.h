#pragma once
#include <functional>
#include <memory>

namespace engine {

class Component;
class CompositeDisposable;
class CancellationToken;

// A subscription or any other thing to end once. Copies share it; dropping a copy ends nothing.
class Disposable {
public:
    Disposable() = default;
    static Disposable Create(std::function<void()> onDispose);
    static Disposable Empty() { return {}; }

    void Dispose();
    bool IsDisposed() const { return !state_ || state_->disposed; }

    // Ends this when the component's object is destroyed.
    Disposable& AddTo(const Component* owner);
    Disposable& AddTo(CompositeDisposable& group);
    Disposable& AddTo(const CancellationToken& token);

private:
    struct State {
        std::function<void()> action;
        bool disposed = false;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
