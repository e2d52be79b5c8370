/*
 * Runs start-up as a coroutine begun in Awake, which itself returns without waiting. The steps
 * keep a fixed order: network, dependency check, user log, then push token and remote config. The
 * last two are taken only when the check passes, while the user log is told of either result.
 */
#include "framework/config/FirebaseService.h"

#include "framework/config/ZephylRemoteConfig.h"
#include "framework/userlog/UserLogServer.h"
#include "platform/async/RoutineRunner.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/PushMessaging.h"

using Brastel::Scripts::Common::UserLogServer::UserLogServer;

void FirebaseService::Awake() {
    engine::StartRoutine(this, Init());
}

bool FirebaseService::InternetAvailable() const {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// Static, so the handler registered in Init captures no component and does not depend on this one
// staying alive.
void FirebaseService::OnTokenReceived(const std::string& token) {
    engine::Attribution::Get().UpdateServerUninstallToken(token);
}

engine::Routine FirebaseService::Init() {
    co_yield engine::WaitForSecondsRealtime(1.f);
    while (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
        co_yield engine::WaitForSecondsRealtime(1.f);

    auto check = engine::AnalyticsService::Get().CheckAndFixDependenciesAsync();
    while (!check.IsCompleted())
        co_yield nullptr;
    // The status is read only when the task succeeded; a failed check counts as not available.
    _fixResult =
        check.IsCompletedSuccessfully() && check.Result() == engine::DependencyStatus::Available;

    UserLogServer::LogServer().InitComplete(_fixResult);
    engine::Debug::Log(std::string("Firebase initialize : ") + (_fixResult ? "True" : "False"));

    if (_fixResult) {
        // Made here, on the main thread, since the token arrives on the SDK's own thread.
        engine::Attribution::Get();
        engine::PushMessaging::Get().AddTokenReceivedHandler(
            [](const std::string& token) { OnTokenReceived(token); });
        ZephylRemoteConfig::FetchData();
    }
}
