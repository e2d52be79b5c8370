#include "platform/sdk/SdkWorker.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace engine {

SdkWorker::~SdkWorker() {
    Stop();
}

void SdkWorker::Post(std::function<void()> job) {
    std::lock_guard lock(_mutex);
    if (_stopped) return;
    if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    _jobs.push_back(std::move(job));
    _wake.notify_one();
}

void SdkWorker::Stop() {
    std::thread thread;
    {
        std::lock_guard lock(_mutex);
        _stopped = true;
        _jobs.clear();
        _idle.notify_all();
        thread.swap(_thread);
        _wake.notify_all();
    }
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
    if (thread.joinable()) thread.detach();  // Stop from a job of its own: it ends after the job
}

bool SdkWorker::IsWorkerThread() const {
    std::lock_guard lock(_mutex);
    return _thread.get_id() == std::this_thread::get_id();
}

size_t SdkWorker::Pending() const {
    std::lock_guard lock(_mutex);
    return _jobs.size();
}

void SdkWorker::WaitIdle() {
    std::unique_lock lock(_mutex);
    if (_thread.get_id() == std::this_thread::get_id()) return;  // a job waiting on itself
    _idle.wait(lock, [this] { return _stopped || (_jobs.empty() && !_busy); });
}

void SdkWorker::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopped || !_jobs.empty(); });
            if (_stopped) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
            _busy = true;
        }
        // Nothing may escape into the thread: it would end the process.
        try {
            job();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("an SDK worker job threw: ") + e.what());
        } catch (...) {
            Debug::LogError("an SDK worker job threw");
        }
        job = nullptr;  // its captures go while the job still counts as running
        std::lock_guard lock(_mutex);
        _busy = false;
        if (_jobs.empty()) _idle.notify_all();
    }
}

}  // namespace engine
