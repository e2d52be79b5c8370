#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/async/Routine.h"
#include "platform/async/RoutineHandle.h"
#include "platform/core/Engine.h"

namespace engine {

// Any thread posts a callback; the main thread runs them in arrival order in the Dispatcher phase
// of the next frame. The one place besides LockedQueue where the platform takes a lock.
// It is also the process-wide routine runner of services.
class MainThreadDispatcher : public EngineService {
public:
    MainThreadDispatcher();
    ~MainThreadDispatcher() override;
    static MainThreadDispatcher& Get() { return Engine::Get().Service<MainThreadDispatcher>(); }

    // Safe from any thread while the engine lives; the service itself must first be made on the
    // main thread (Get() once at start-up), since services are not made under a lock.
    void Enqueue(std::function<void()> fn);
    static void Post(std::function<void()> fn);

    // Runs what has arrived so far (callbacks posted while running wait for the next frame).
    void Drain();
    size_t pending() const;

    // Main thread only. A routine owned by no object: its first step runs at once.
    static RoutineHandle StartRoutine(Routine r);
    // Main thread only. The per-frame runner: the first step runs in the next frame's update,
    // in the order the routines were handed over.
    static RoutineHandle StartUpdateRoutine(Routine r);
    static void StopRoutine(RoutineHandle h);

private:
    static std::atomic<MainThreadDispatcher*> instance_;
    mutable std::mutex mu_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> running_;
    int hook_ = 0;
};

}  // namespace engine
