#pragma once
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

class TaskWait;

// Resumes the waits of tasks in the AfterUpdate phase, in the order they began waiting. A wait
// that begins during the pass is first checked in the next one.
class TaskScheduler : public EngineService {
public:
    TaskScheduler();
    ~TaskScheduler() override;
    static TaskScheduler& Get() { return Engine::Get().Service<TaskScheduler>(); }

    void Add(TaskWait* w);
    void Run();
    size_t pending() const { return waits_.size(); }

private:
    std::vector<TaskWait*> waits_;
    int hook_ = 0;
    bool holes_ = false;
};

}  // namespace engine
