#include "platform/async/TaskScheduler.h"

#include <algorithm>

#include "platform/async/Task.h"
#include "platform/async/TaskWait.h"

namespace engine {

TaskScheduler::TaskScheduler() {
    waits_.reserve(64);
    hook_ = Engine::Get().AddHook(
        Phase::AfterUpdate, [this] { Run(); }, 0);
}

TaskScheduler::~TaskScheduler() {
    // The engine is going away: free the frames of forgotten tasks that still wait. Tasks that
    // someone still holds are freed by their holder.
    std::vector<Task::Handle> roots;
    for (TaskWait* w : waits_) {
        if (!w) continue;
        auto h = Task::Handle::from_address(w->handle().address());
        Task::promise_type* p = &h.promise();
        while (p->awaiter)
            p = p->awaiter;
        if (!p->detached) continue;
        auto root = Task::Handle::from_promise(*p);
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    waits_.clear();
    for (auto r : roots)
        r.destroy();
    if (Engine::Exists()) Engine::Get().RemoveHook(hook_);
}

void TaskScheduler::Add(TaskWait* w) {
    waits_.push_back(w);
}

void TaskScheduler::Run() {
    Engine& e = Engine::Get();
    const double time = e.timeAsDouble();
    const double real = e.realtimeAsDouble();
    const int64_t frame = e.frameCount();
    const size_t n = waits_.size();
    for (size_t i = 0; i < n; ++i) {
        TaskWait* w = waits_[i];
        if (!w) continue;
        if (!w->Cancelled() && !w->Due(time, real, frame)) continue;
        waits_[i] = nullptr;
        holes_ = true;
        w->Resume();  // may add waits; they land past n
    }
    if (holes_) {
        holes_ = false;
        std::erase(waits_, nullptr);
    }
}

}  // namespace engine
