/*
 * Repeats each call on every server in a list owned elsewhere. The arguments pass through
 * unchanged by const reference, so a server that defers its work must take its own copies. With an
 * empty list the calls do nothing.
 */
#include "framework/userlog/MultiLogServer.h"

namespace Brastel::Scripts::Common::UserLogServer {

// The loop walks the owner's vector directly: a server that added to or removed from the list
// during the call would invalidate the iteration. The same holds for the other methods.
void MultiLogServer::LogEvent(const std::string& key) {
    for (auto& s : _serverList)
        s->LogEvent(key);
}

void MultiLogServer::LogEvent(const std::string& name,
                              const std::vector<LogParameter>& parameters) {
    for (auto& s : _serverList)
        s->LogEvent(name, parameters);
}

void MultiLogServer::LogEvent(const std::string& name, const std::string& parameterName,
                              int parameterValue) {
    for (auto& s : _serverList)
        s->LogEvent(name, parameterName, parameterValue);
}

void MultiLogServer::LogEvent(const std::string& name, const std::string& parameterName,
                              const std::string& parameterValue) {
    for (auto& s : _serverList)
        s->LogEvent(name, parameterName, parameterValue);
}

void MultiLogServer::LogEvent(const std::string& name, const std::string& param1,
                              const std::string& value1, const std::string& param2,
                              const std::string& value2) {
    for (auto& s : _serverList)
        s->LogEvent(name, param1, value1, param2, value2);
}

void MultiLogServer::LogScene(const std::string& sceneName) {
    for (auto& s : _serverList)
        s->LogScene(sceneName);
}

void MultiLogServer::SetUserProperty(const std::string& name, const std::string& val) {
    for (auto& s : _serverList)
        s->SetUserProperty(name, val);
}

// Every server gets the same result and decides for itself what readiness means.
void MultiLogServer::InitComplete(bool isComplete) {
    for (auto& s : _serverList)
        s->InitComplete(isComplete);
}

}  // namespace Brastel::Scripts::Common::UserLogServer
