/*
 * Prepares an engine for ad tests and offers helpers that drive it frame by frame. SetUp clears
 * the shared set of remote keys, marks the log server as ready, registers the ad component types
 * and shortens the SDK's latencies, so a test changes settings or unit ids after SetUp and before
 * it starts a service. The start helpers then create the service or the client through Instance(),
 * and the stepping helpers move virtual time on until loads and shows happen. Unit ids and remote
 * keys are static and outlive a test, which is why TearDown restores the one and clears the other.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "framework/ads/AdmobAppOpenService.h"
#include "framework/ads/AdsTypes.h"
#include "framework/ads/MaxAdsClient.h"
#include "framework/config/AppConfig.h"
#include "framework/config/ZephylRemoteConfig.h"
#include "framework/userlog/UserLogServer.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/AppOpenAds.h"
#include "platform/sdk/RemoteConfigService.h"
#include "platform/sdk/SdkRuntime.h"
#include "support/EngineFixture.h"

using AdsClient::Admob::AdmobAppOpenService;
using Brastel::Scripts::Business::Context::AdsClient::MaxAdsClient;
using Brastel::Scripts::Business::Context::AdsClient::ShowResult;

// A fresh engine with quick SDK stand-ins, analytics ready, remote values at their defaults and
// the account settings restored afterwards.
class AdsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Copied before a derived SetUp or a test overwrites the static list.
        _savedIds = AppConfig::AdmobOpenAppIds;
        ZephylRemoteConfig::firebaseRemoteKeys.clear();
        Brastel::Scripts::Common::UserLogServer::UserLogServer::LogServer().InitComplete(true);
        RegisterAdsTypes();
        auto& s = Sdk();
        s.ads.initLatency = 0.05f;
        s.ads.loadLatency = 0.1f;
        s.ads.showSeconds = 0.5f;
        s.appOpen.loadLatency = 0.1f;
        s.appOpen.showSeconds = 0.5f;
    }
    void TearDown() override {
        ZephylRemoteConfig::firebaseRemoteKeys.clear();
        EngineFixture::TearDown();
        AppConfig::AdmobOpenAppIds = _savedIds;
    }

    engine::SdkSettings& Sdk() { return engine::SdkRuntime::Get().settings; }
    engine::AdMediation& Mediation() { return engine::AdMediation::Get(); }

    // Activates remote values as a fetch would.
    void SetRemote(const std::map<std::string, std::string>& values) {
        engine::RemoteConfigService::Get().SetDefaults(values);
        ZephylRemoteConfig::firebaseRemoteKeys.clear();
        for (auto& [key, value] : values)
            ZephylRemoteConfig::firebaseRemoteKeys.insert(key);
    }

    void StepSeconds(float seconds) {
        // Rounds to whole frames at 60 per second: 0.1 s gives 6.5, cut to 6 frames, and less than
        // half a frame gives none.
        int frames = static_cast<int>(seconds * 60.f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Step();
            // A short real pause per frame lets work on other threads get on; 3.5 s of virtual
            // time is 210 frames, so at least 21 ms of real time.
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    double Now() { return eng().realtimeAsDouble(); }

    std::vector<nlohmann::ordered_json> Sent(const std::string& name) {
        std::vector<nlohmann::ordered_json> out;
        for (auto& line : engine::AnalyticsService::Get().Sent())
            if (line.value("name", "") == name) out.push_back(line);
        return out;
    }

    // The app-open service first, switched off, so that the client's hold-off can be read.
    AdmobAppOpenService* StartAppOpenServiceOff() {
        // The ids go before the service is created and stepped, so that it finds no unit to load.
        AppConfig::AdmobOpenAppIds.clear();
        AdmobAppOpenService* service = AdmobAppOpenService::Instance();
        Step();
        return service;
    }
    // The client with its wrappers built.
    MaxAdsClient* StartClient() {
        MaxAdsClient* client = MaxAdsClient::Instance();
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value;
        // the client is returned even when the wait runs out.
        EXPECT_TRUE(StepUntil([&] {
            return Mediation().ViewOf(engine::AdFormat::Banner, client->BannerAdUnitId).created;
        }));
        return client;
    }
    bool BothLoaded(MaxAdsClient* c) {
        return c->IsInterstitialLoaded() && c->IsRewardedVideoReady() &&
               MaxAdsClient::LastTimeShowed;
    }

private:
    std::vector<std::string> _savedIds;
};
