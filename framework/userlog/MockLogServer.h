/*
 * Declares a log server that needs no SDK and no setup, with two extra content-selection calls
 * beside the shared interface.
 */
#pragma once
#include "framework/userlog/IUserLog.h"

namespace Brastel::Scripts::Common::UserLogServer {

// Writes each call as one coloured console line.
class MockLogServer : public IUserLog {
public:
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

    // These two overloads are not part of IUserLog: the fan-out server does not forward them, and
    // code holding only an IUserLog cannot reach them.
    void LogSelectContent(const std::string& content, const std::string& paramName,
                          const std::string& paramValue);
    void LogSelectContent(const std::string& content);

private:
    // Static because the class keeps no state; the other methods build the text and leave the
    // colouring to this one.
    static void Write(const std::string& message);
};

}  // namespace Brastel::Scripts::Common::UserLogServer
