#include "platform/async/MainThreadDispatcher.h"

#include <exception>

#include "platform/core/Log.h"

namespace engine {

MainThreadDispatcher::MainThreadDispatcher() {
    hook_ = Engine::Get().AddHook(Phase::Dispatcher, [this] { Drain(); });
}

MainThreadDispatcher::~MainThreadDispatcher() {
    if (Engine::Exists()) Engine::Get().RemoveHook(hook_);
}

void MainThreadDispatcher::Enqueue(std::function<void()> fn) {
    std::lock_guard lock(mu_);
    queue_.push_back(std::move(fn));
}

size_t MainThreadDispatcher::pending() const {
    std::lock_guard lock(mu_);
    return queue_.size();
}

void MainThreadDispatcher::Drain() {
    {
        std::lock_guard lock(mu_);
        if (queue_.empty()) return;
        std::swap(queue_, running_);
    }
    for (auto& fn : running_) {
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("a main-thread callback threw: ") + e.what());
        }
    }
    running_.clear();  // keeps its capacity: no allocation at steady state
}

}  // namespace engine
