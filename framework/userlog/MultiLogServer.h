#pragma once
#include <memory>
#include <vector>

#include "framework/userlog/IUserLog.h"

namespace Brastel::Scripts::Common::UserLogServer {

// Forwards each call to the servers the list holds at that moment, in list order. The list is
// the owner's, not a copy.
class MultiLogServer : public IUserLog {
public:
    explicit MultiLogServer(std::vector<std::shared_ptr<IUserLog>>& serverList)
        : _serverList(serverList) {}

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

private:
    std::vector<std::shared_ptr<IUserLog>>& _serverList;
};

}  // namespace Brastel::Scripts::Common::UserLogServer
