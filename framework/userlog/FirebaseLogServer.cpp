/*
 * Holds analytics calls back until the SDK is reported ready. Each logging method packs its
 * arguments into a closure and hands it to SendOrQueue, which runs it on the calling thread,
 * stores it or discards it, depending on two flags read under the lock. InitComplete sets those
 * flags: success moves the stored closures to main-thread routines, failure throws them away. The
 * SDK is called outside the lock in both paths.
 */
#include "framework/userlog/FirebaseLogServer.h"

#include "platform/async/MainThreadDispatcher.h"
#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsService.h"

namespace Brastel::Scripts::Common::UserLogServer {

namespace {

// The arguments live in the routine's frame until the call has run.
engine::Routine RunDeferred(std::function<void()> call, engine::RoutineWait wait) {
    // The call runs before the yield, so the wait follows it rather than delaying it.
    call();
    co_yield std::move(wait);
}

// Parameters without an SDK form are left out; the rest keep their order.
std::vector<engine::AnalyticsParameter> Convert(const std::vector<LogParameter>& parameters) {
    std::vector<engine::AnalyticsParameter> converted;
    converted.reserve(parameters.size());
    for (const auto& p : parameters)
        if (auto fp = p.GetFirebaseParameter()) converted.push_back(std::move(*fp));
    return converted;
}

}  // namespace

FirebaseLogServer::FirebaseLogServer() : _wait(engine::WaitForNextFrame()) {}

bool FirebaseLogServer::IsCompleted() const {
    std::lock_guard lock(_lock);
    return _isCompleted;
}

size_t FirebaseLogServer::QueuedCount() const {
    std::lock_guard lock(_lock);
    return queueEvent.size();
}

void FirebaseLogServer::SendOrQueue(DeferredCall call) {
    {
        // The lock covers the decision only. The mutex is not recursive, so running the call under
        // it would deadlock if the call logged again.
        std::lock_guard lock(_lock);
        if (!_isCompleted) {
            if (!_dropping) queueEvent.push_back(std::move(call));
            return;
        }
    }
    call();
}

void FirebaseLogServer::LogEvent(const std::string& key) {
    SendOrQueue([key] { engine::AnalyticsService::Get().LogEvent(key); });
}

void FirebaseLogServer::LogEvent(const std::string& name,
                                 const std::vector<LogParameter>& parameters) {
    // Converting here, not at replay, lets the queued call outlive the caller's vector.
    SendOrQueue([name, converted = Convert(parameters)] {
        engine::AnalyticsService::Get().LogEvent(name, converted);
    });
}

void FirebaseLogServer::LogEvent(const std::string& name, const std::string& parameterName,
                                 int parameterValue) {
    SendOrQueue([name, parameterName, parameterValue] {
        engine::AnalyticsService::Get().LogEvent(name, parameterName, parameterValue);
    });
}

void FirebaseLogServer::LogEvent(const std::string& name, const std::string& parameterName,
                                 const std::string& parameterValue) {
    SendOrQueue([name, parameterName, parameterValue] {
        // The views point into strings the closure owns, so they stay valid for the whole call
        // even when it is replayed late.
        engine::AnalyticsService::Get().LogEvent(name, std::string_view(parameterName),
                                                 std::string_view(parameterValue));
    });
}

void FirebaseLogServer::LogEvent(const std::string& name, const std::string& param1,
                                 const std::string& value1, const std::string& param2,
                                 const std::string& value2) {
    std::vector<engine::AnalyticsParameter> parameters{{param1, value1}, {param2, value2}};
    SendOrQueue([name, parameters = std::move(parameters)] {
        engine::AnalyticsService::Get().LogEvent(name, parameters);
    });
}

void FirebaseLogServer::LogScene(const std::string&) {}

void FirebaseLogServer::SetUserProperty(const std::string& name, const std::string& val) {
    SendOrQueue([name, val] { engine::AnalyticsService::Get().SetUserProperty(name, val); });
}

void FirebaseLogServer::InitComplete(bool isComplete) {
    // Declared outside the locked block so that the calls are started, or destroyed, after the
    // lock is released.
    std::deque<DeferredCall> taken;
    {
        std::lock_guard lock(_lock);
        _isCompleted = isComplete;
        if (isComplete) {
            _dropping = false;
            // Only the first success takes the queue. A success after a failure finds it empty,
            // since calls were dropped meanwhile, and simply lets later calls go straight through.
            if (!subject) {
                subject = true;
                taken.swap(queueEvent);
            }
        } else {
            // Readiness is reported once; after a failure nothing would replay what waits, so
            // holding it would only grow for the life of the process.
            _dropping = true;
            taken.swap(queueEvent);
        }
    }
    if (!isComplete) {
        engine::Debug::LogWarning("Analytics not ready: " + std::to_string(taken.size()) +
                                  " waiting calls dropped; later calls are not kept");
        return;
    }
    // Each call gets its own routine and its own copy of the wait.
    for (auto& call : taken)
        engine::MainThreadDispatcher::StartUpdateRoutine(RunDeferred(std::move(call), _wait));
}

void FirebaseLogServer::Log(const std::string&) {}

}  // namespace Brastel::Scripts::Common::UserLogServer
