#include "platform/sdk/SdkRuntime.h"

#include <exception>
#include <filesystem>

#include "platform/async/MainThreadDispatcher.h"
#include "platform/core/Log.h"
#include "platform/render/WindowHost.h"

namespace engine {

SdkRuntime::SdkRuntime() {
    Engine& e = Engine::Get();
    // The game's SDK handlers post to the dispatcher from the worker: it must exist first, and so
    // outlive this service (services go in reverse order of creation).
    MainThreadDispatcher::Get();
    _dataPath = e.settings.dataPath;
    settings = SdkSettings::Load(_dataPath);
    if (!settings.reachable) e.settings.reachability = NetworkReachability::NotReachable;
    _now = e.realtimeAsDouble();
    _hook = e.AddHook(
        Phase::AfterUpdate, [this] { RunDueTimers(); }, -100);
}

SdkRuntime::~SdkRuntime() {
    _worker.Stop();
    if (Engine::Exists()) Engine::Get().RemoveHook(_hook);
}

SdkRuntime& SdkRuntime::Get() {
    return Engine::Get().Service<SdkRuntime>();
}

void SdkRuntime::After(double seconds, EventThread thread, std::function<void()> fn) {
    std::lock_guard lock(_mutex);
    _timers.push_back({_now + (seconds > 0.0 ? seconds : 0.0), thread, std::move(fn)});
}

void SdkRuntime::RunOn(EventThread thread, std::function<void()> fn) {
    if (thread == EventThread::Worker) {
        _worker.Post(std::move(fn));
        // On the virtual clock a worker's callback lands in the frame it was raised in, not
        // whenever the thread happens to be scheduled.
        if (!WindowHost::Current()) _worker.WaitIdle();
        return;
    }
    try {
        fn();
    } catch (const std::exception& ex) {
        Debug::LogError(std::string("an SDK callback threw: ") + ex.what());
    }
}

void SdkRuntime::StopWorker() {
    _worker.Stop();
}

size_t SdkRuntime::PendingTimers() const {
    std::lock_guard lock(_mutex);
    return _timers.size();
}

std::string SdkRuntime::DataFile(const std::string& name) const {
    if (_dataPath.empty()) return {};
    return (std::filesystem::path(_dataPath) / name).string();
}

void SdkRuntime::RunDueTimers() {
    {
        std::lock_guard lock(_mutex);
        _now = Engine::Get().realtimeAsDouble();
        if (_timers.empty()) return;
        // Due timers move out in the order they were added, so events keep their order.
        size_t keep = 0;
        for (size_t i = 0; i < _timers.size(); ++i) {
            if (_timers[i].due <= _now + 1e-9)
                _due.push_back(std::move(_timers[i]));
            else if (keep != i)
                _timers[keep++] = std::move(_timers[i]);
            else
                ++keep;
        }
        _timers.resize(keep);
    }
    for (auto& t : _due)
        RunOn(t.thread, std::move(t.fn));
    _due.clear();
}

}  // namespace engine
