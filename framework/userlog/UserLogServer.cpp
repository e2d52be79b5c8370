/*
 * Creates the shared log on first use and returns that same object from then on.
 */
#include "framework/userlog/UserLogServer.h"

#include "framework/userlog/FirebaseLogServer.h"
#include "framework/userlog/MockLogServer.h"
#include "framework/userlog/MultiLogServer.h"

namespace Brastel::Scripts::Common::UserLogServer {

IUserLog& UserLogServer::LogServer() {
    // Threads that arrive during construction block until it is finished, so none sees a null
    // pointer.
    std::call_once(_logServerOnce, [] { _logServer = ServerFactory(); });
    return *_logServer;
}

std::unique_ptr<IUserLog> UserLogServer::ServerFactory() {
    // The flags are bits: a value of 3 would add both servers, the mock first.
    if (_serverType & Debug) _serverList.push_back(std::make_shared<MockLogServer>());
    if (_serverType & Firebase) _serverList.push_back(std::make_shared<FirebaseLogServer>());
    return std::make_unique<MultiLogServer>(_serverList);
}

}  // namespace Brastel::Scripts::Common::UserLogServer
