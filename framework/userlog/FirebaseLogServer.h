#pragma once
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "framework/userlog/IUserLog.h"
#include "platform/async/RoutineWait.h"
#include "platform/sdk/AnalyticsParameter.h"

namespace Brastel::Scripts::Common::UserLogServer {

// Sends to the analytics SDK. Until the service is ready, calls wait in a queue (from any
// thread, under one lock) and are replayed once, in order, on the main thread.
class FirebaseLogServer : public IUserLog {
public:
    FirebaseLogServer();

    void LogEvent(const std::string& key) override;
    void LogEvent(const std::string& name, const std::vector<LogParameter>& parameters) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  int parameterValue) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override;
    void LogEvent(const std::string& name, const std::string& param1, const std::string& value1,
                  const std::string& param2, const std::string& value2) override;
    void LogScene(const std::string& sceneName) override;
    void SetUserProperty(const std::string& name, const std::string& val) override;
    void InitComplete(bool isComplete) override;

    // Read under the lock; a snapshot by the time it returns.
    bool IsCompleted() const;
    size_t QueuedCount() const;

private:
    using DeferredCall = std::function<void()>;

    // Sends now when ready; otherwise queues (or drops once readiness has failed).
    void SendOrQueue(DeferredCall call);
    void Log(const std::string& message);

    mutable std::mutex _lock;
    bool _isCompleted = false;
    // Set by a failed readiness: nothing would ever replay the queue.
    bool _dropping = false;
    std::deque<DeferredCall> queueEvent;
    // The one-shot readiness signal: true once it has fired.
    bool subject = false;
    engine::RoutineWait _wait;
};

}  // namespace Brastel::Scripts::Common::UserLogServer
