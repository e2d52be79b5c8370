#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/async/Routine.h"
#include "platform/async/RoutineHandle.h"
#include "platform/core/Engine.h"

namespace engine {

// Runs engine routines and delayed calls in the AfterUpdate phase, after the task waits.
// Routines with an owner stop when the owner's object is deactivated or destroyed; routines
// without one (services) run until they end.
class RoutineRunner : public EngineService {
public:
    RoutineRunner();
    ~RoutineRunner() override;
    static RoutineRunner& Get() { return Engine::Get().Service<RoutineRunner>(); }

    RoutineHandle Start(Component* owner, Routine r);
    // Queued; its first step runs in the next pass, in the order queued.
    RoutineHandle StartNextFrame(Routine r);
    void Stop(RoutineHandle h);
    void StopAll(const Component* owner);
    void StopAllOn(const GameObject* go);
    bool IsRunning(RoutineHandle h) const;
    size_t running() const;

    void Invoke(Component* c, const std::string& method, float delay);
    void CancelInvoke(const Component* c);
    void CancelInvoke(const Component* c, const std::string& method);
    bool IsInvoking(const Component* c, const std::string& method) const;

    void Run();

private:
    struct Entry {
        Routine::Handle handle;
        Ref<Component> owner;
        bool owned = false;
        bool stopped = false;
        bool queued = false;  // started by StartNextFrame and not yet stepped
        uint64_t id = 0;
        double deadline = 0;
        int64_t frame = 0;
    };
    struct Call {
        Ref<Component> target;
        const std::function<void(Object*)>* method = nullptr;
        std::string name;
        double at = 0;
        int64_t frame = 0;
        bool cancelled = false;
    };
    // Runs one step; false when the routine is over.
    bool Step(size_t index);
    // Frees the frames of ended and stopped routines; only outside any step.
    void Compact();
    void Arm(Entry& e);
    bool Due(Entry& e, double time, double real, int64_t frame) const;

    std::vector<Entry> entries_;
    std::vector<Call> calls_;
    uint64_t nextId_ = 1;
    int hook_ = 0;
    int depth_ = 0;  // inside Run or a first step: freeing frames waits until it is over
};

// Engine-style calls on a component.
RoutineHandle StartRoutine(Component* owner, Routine r);
void StopRoutine(RoutineHandle h);
void StopAllRoutines(const Component* owner);
// Calls the component's registered method by name after `delay` seconds of scaled time.
void Invoke(Component* c, const std::string& method, float delay);
void CancelInvoke(const Component* c);
void CancelInvoke(const Component* c, const std::string& method);
bool IsInvoking(const Component* c, const std::string& method);

}  // namespace engine
