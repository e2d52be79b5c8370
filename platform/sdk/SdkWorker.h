#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// The SDKs' own background thread: runs jobs in the order they were posted. Jobs only raise SDK
// callbacks and complete SDK tasks; they never touch engine objects. Stop() joins the thread and
// drops what has not run yet.
class SdkWorker {
public:
    SdkWorker() = default;
    ~SdkWorker();
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    // Safe from any thread; a job posted after Stop() is dropped.
    void Post(std::function<void()> job);
    void Stop();
    bool IsWorkerThread() const;
    size_t Pending() const;
    // Blocks until every job posted so far has run. The headless host calls it each frame, so
    // callbacks still come from this thread but at a frame that does not depend on scheduling.
    void WaitIdle();

private:
    void Run();

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    bool _busy = false;
    std::deque<std::function<void()>> _jobs;
    std::thread _thread;
    bool _stopped = false;
};

}  // namespace engine
