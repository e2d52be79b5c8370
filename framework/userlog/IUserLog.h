/*
 * Lets callers log without knowing which backends are active.
 */
#pragma once
#include <string>
#include <vector>

#include "framework/userlog/LogParameter.h"

namespace Brastel::Scripts::Common::UserLogServer {

// The one channel for analytics events and user properties. Calls return at once and report
// nothing back.
class IUserLog {
public:
    // Virtual because implementations are owned and destroyed through pointers to this interface.
    virtual ~IUserLog() = default;

    virtual void LogEvent(const std::string& key) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<LogParameter>& parameters) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          int parameterValue) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          const std::string& parameterValue) = 0;
    virtual void LogEvent(const std::string& name, const std::string& param1,
                          const std::string& value1, const std::string& param2,
                          const std::string& value2) = 0;
    // Implementations may ignore this: the Firebase one does nothing, the mock prints the name.
    virtual void LogScene(const std::string& sceneName) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& val) = 0;
    // Tells a server whether its backend came up. One that queues calls uses it to release them on
    // true or discard them on false; one that writes at once can ignore it.
    virtual void InitComplete(bool isComplete) = 0;
};

}  // namespace Brastel::Scripts::Common::UserLogServer
