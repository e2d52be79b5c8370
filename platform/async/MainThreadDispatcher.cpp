/*
 * Moves callbacks from any thread to the main thread through a vector guarded by a mutex, which
 * Drain empties from an engine hook. Post finds the dispatcher through an atomic pointer set by
 * the constructor. The routine calls only forward to RoutineRunner.
 */
#include "platform/async/MainThreadDispatcher.h"

#include <exception>

#include "platform/async/RoutineRunner.h"
#include "platform/core/Log.h"

namespace engine {

std::atomic<MainThreadDispatcher*> MainThreadDispatcher::instance_{nullptr};

MainThreadDispatcher::MainThreadDispatcher() {
    queue_.reserve(64);
    running_.reserve(64);
    hook_ = Engine::Get().AddHook(Phase::Dispatcher, [this] { Drain(); });
    // Published last and with release order, so a thread that loads the pointer also sees the
    // reserved queues.
    instance_.store(this, std::memory_order_release);
}

MainThreadDispatcher::~MainThreadDispatcher() {
    MainThreadDispatcher* self = this;
    // Clears the pointer only if it still names this dispatcher, so one published later is left
    // alone.
    instance_.compare_exchange_strong(self, nullptr);
    if (Engine::Exists()) Engine::Get().RemoveHook(hook_);
}

void MainThreadDispatcher::Post(std::function<void()> fn) {
    // Worker threads must not touch the engine's service table: use the published instance.
    if (MainThreadDispatcher* d = instance_.load(std::memory_order_acquire)) {
        d->Enqueue(std::move(fn));
        return;
    }
    // With nothing published, Get goes through the service table, so this path is for the main
    // thread.
    Get().Enqueue(std::move(fn));
}

void MainThreadDispatcher::Enqueue(std::function<void()> fn) {
    if (!fn) return;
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
        // The callbacks run after the lock is released: one that posts again would otherwise lock
        // the same mutex twice. Its new callback lands in queue_ and waits for the next Drain.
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

RoutineHandle MainThreadDispatcher::StartRoutine(Routine r) {
    return RoutineRunner::Get().Start(nullptr, std::move(r));
}

RoutineHandle MainThreadDispatcher::StartUpdateRoutine(Routine r) {
    return RoutineRunner::Get().StartNextFrame(std::move(r));
}

void MainThreadDispatcher::StopRoutine(RoutineHandle h) {
    // Qualified, because the plain name would find this member and call itself without end.
    engine::StopRoutine(h);
}

}  // namespace engine
