#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "framework/userlog/IUserLog.h"

namespace Brastel::Scripts::Common::UserLogServer {

// The shared log: a fan-out over the servers the flags select, built once on first use from
// whichever thread comes first.
class UserLogServer {
public:
    UserLogServer() = delete;

    static IUserLog& LogServer();

private:
    enum ServerType : int { Debug = 1, Firebase = 2 };

    static std::unique_ptr<IUserLog> ServerFactory();

    static inline std::once_flag _logServerOnce;
    static inline std::unique_ptr<IUserLog> _logServer;
    static inline const int _serverType = Firebase;
    static inline std::vector<std::shared_ptr<IUserLog>> _serverList;
};

}  // namespace Brastel::Scripts::Common::UserLogServer
