#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/sdk/SdkWorker.h"

namespace engine {

// What the SDK stand-ins share in one engine: the settings, the timers that simulate latency and
// the SDKs' background thread. Timers count the engine's real (unscaled) time, so they run on the
// headless host's virtual clock too and do not stand still at time scale 0.
class SdkRuntime : public EngineService {
public:
    SdkRuntime();
    ~SdkRuntime() override;
    // Made on the main thread on first use.
    static SdkRuntime& Get();

    SdkSettings settings;

    // After `seconds`, runs fn on the main thread (in the frame's AfterUpdate phase) or hands it
    // to the worker. Safe from any thread; a timer added while timers run waits for the next frame.
    void After(double seconds, EventThread thread, std::function<void()> fn);
    // Now: inline when Main (callers are on the main thread), else queued on the worker.
    void RunOn(EventThread thread, std::function<void()> fn);
    // Joins the worker; the SDK services call it first thing when they are destroyed, so no job is
    // still running while their state goes away.
    void StopWorker();
    bool IsWorkerThread() const { return _worker.IsWorkerThread(); }
    size_t PendingTimers() const;

    // dataPath/name, or empty when the engine has no data folder.
    std::string DataFile(const std::string& name) const;

private:
    struct Timer {
        double due;
        EventThread thread;
        std::function<void()> fn;
    };
    void RunDueTimers();

    std::string _dataPath;
    mutable std::mutex _mutex;
    std::vector<Timer> _timers;
    std::vector<Timer> _due;  // reused each frame: no allocation at steady state
    double _now = 0.0;        // engine real time, written on the main thread under the lock
    int _hook = 0;
    SdkWorker _worker;
};

}  // namespace engine
