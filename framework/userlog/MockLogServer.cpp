/*
 * Prints analytics calls to the console in place of sending them. Each logging method flattens its
 * arguments into one string, and Write wraps that in a colour tag and passes it to the debug log.
 * Nothing is stored between calls, so messages appear at once whatever the readiness state.
 */
#include "framework/userlog/MockLogServer.h"

#include "platform/core/Log.h"

namespace Brastel::Scripts::Common::UserLogServer {

void MockLogServer::Write(const std::string& message) {
    engine::Debug::Log("<color=#00FFA3>Mock log: " + message + "</color>");
}

void MockLogServer::LogEvent(const std::string& key) {
    Write(key);
}

// One message for the whole event, with each parameter on its own line: "finish" with a level of
// 12 gives "finish", then "level Long 12".
void MockLogServer::LogEvent(const std::string& name, const std::vector<LogParameter>& parameters) {
    std::string message = name + "\n";
    for (const auto& p : parameters)
        message += p.ToString() + "\n";
    Write(message);
}

void MockLogServer::LogEvent(const std::string& name, const std::string& parameterName,
                             int parameterValue) {
    Write(name + " param: " + parameterName + " " + std::to_string(parameterValue));
}

void MockLogServer::LogEvent(const std::string& name, const std::string& parameterName,
                             const std::string& parameterValue) {
    Write(name + " param: " + parameterName + " " + parameterValue);
}

void MockLogServer::LogEvent(const std::string& name, const std::string& param1,
                             const std::string& value1, const std::string& param2,
                             const std::string& value2) {
    // For example "buy" with item/sword and price/10 gives "buy param: (item-sword) , (price-10)".
    Write(name + " param: (" + param1 + "-" + value1 + ") , (" + param2 + "-" + value2 + ")");
}

void MockLogServer::LogScene(const std::string& sceneName) {
    Write("Scene " + sceneName);
}

void MockLogServer::SetUserProperty(const std::string& name, const std::string& val) {
    Write("SetProperty " + name + val);
}

// Nothing waits for readiness here, so there is nothing to release or drop.
void MockLogServer::InitComplete(bool) {}

// Outside the IUserLog interface, so it can be called only through the concrete type.
void MockLogServer::LogSelectContent(const std::string& content, const std::string& paramName,
                                     const std::string& paramValue) {
    Write("Select content " + content + " - " + paramName + " - " + paramValue);
}

void MockLogServer::LogSelectContent(const std::string& content) {
    Write("Select content " + content);
}

}  // namespace Brastel::Scripts::Common::UserLogServer
