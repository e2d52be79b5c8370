#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/config/FirebaseService.h"
#include "framework/config/ZephylRemoteConfig.h"
#include "framework/userlog/Analytics.h"
#include "framework/userlog/UserLogServer.h"
#include "platform/async/MainThreadDispatcher.h"
#include "platform/core/Time.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/PushMessaging.h"
#include "platform/sdk/RemoteConfigService.h"
#include "platform/sdk/SdkRuntime.h"
#include "support/EngineFixture.h"

using Brastel::Scripts::Common::UserLogServer::UserLogServer;

namespace {

// The shared user log lives for the process, and earlier cases may have made it ready: each case
// here first turns it to not ready (which drops what it gets), so only the readiness that this
// case's service reports lets an event through. The queue and its replay are tested on their own.
class AnalyticsBootstrap : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::AnalyticsService::Get();
        engine::RemoteConfigService::Get();
        engine::MainThreadDispatcher::Get();
        ZephylRemoteConfig::firebaseRemoteKeys.clear();
        UserLogServer::LogServer().InitComplete(false);
    }
    engine::SdkSettings& Sdk() { return engine::SdkRuntime::Get().settings; }
    void Create() { eng().CreateGameObject("FirebaseService")->AddComponent<FirebaseService>(); }
    size_t SentCount() { return engine::AnalyticsService::Get().Sent().size(); }

private:
};

TEST_F(AnalyticsBootstrap, ReadyOnlineReleasesAnalyticsAndFetchesRemoteValues) {
    engine::RemoteConfigService::Get().SetServerValues({{"cappingtimeinter", "45"}});
    engine::Time::SetTimeScale(0.f);  // the wait counts real time
    Create();
    Step(50);  // under 1 s
    EXPECT_EQ(LogCount("Firebase initialize"), 0);
    ASSERT_GE(FramesUntil([&] { return LogCount("Firebase initialize : True") == 1; }), 0);
    Analytics::LogLevelStart(1);
    ASSERT_EQ(SentCount(), 1u);
    EXPECT_EQ(engine::AnalyticsService::Get().Sent()[0]["name"], "level_start");
    EXPECT_EQ(LogCount("Fetching data..."), 1);
    ASSERT_GE(
        FramesUntil([&] { return ZephylRemoteConfig::GetIntConfig("cappingtimeinter", 20) == 45; }),
        0);
    // The push token reaches the attribution stand-in for uninstall tracking.
    ASSERT_GE(FramesUntil([&] {
                  for (auto& l : engine::Attribution::Get().Sent())
                      if (l["kind"] == "uninstallToken") return true;
                  return false;
              }),
              0);
    engine::Time::SetTimeScale(1.f);
}

TEST_F(AnalyticsBootstrap, WaitsForTheNetworkThenChecks) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Create();
    Step(60 * 5);
    EXPECT_EQ(LogCount("Firebase initialize"), 0);
    engine::Application::SetInternetReachability(
        engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    int frames = FramesUntil([&] { return LogCount("Firebase initialize : True") == 1; });
    ASSERT_GE(frames, 0);
    EXPECT_LT(frames, 60 * 2);  // the next poll within a second, then the check
    Analytics::LogLevelStart(1);
    EXPECT_EQ(SentCount(), 1u);
}

TEST_F(AnalyticsBootstrap, AMissingDependencyKeepsRemoteDefaults) {
    Sdk().analytics.dependencies = engine::DependencyOutcome::Unavailable;
    engine::RemoteConfigService::Get().SetServerValues({{"isturnonads", "false"}});
    Create();
    ASSERT_GE(FramesUntil([&] { return LogCount("Firebase initialize : False") == 1; }), 0);
    Analytics::LogLevelStart(1);
    Step(120);
    EXPECT_EQ(SentCount(), 0u);
    EXPECT_EQ(LogCount("Fetching data"), 0);
    EXPECT_TRUE(ZephylRemoteConfig::GetBoolConfig("isturnonads", true));
    EXPECT_EQ(engine::PushMessaging::Get().TokenReceivedHandlerCount(), 0u);
}

TEST_F(AnalyticsBootstrap, AFaultedCheckIsNotReady) {
    Sdk().analytics.dependencies = engine::DependencyOutcome::Fault;
    Create();
    ASSERT_GE(FramesUntil([&] { return LogCount("Firebase initialize : False") == 1; }), 0);
}

}  // namespace
