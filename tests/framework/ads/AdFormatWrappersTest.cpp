#include <vector>

#include "AdsFixture.h"

using namespace engine;

namespace {

class AdsWrapperTest : public AdsFixture {
protected:
    // Steps until the unit's next load request and returns when it came.
    double NextLoad(AdFormat format, const std::string& unit, int& seen) {
        EXPECT_TRUE(StepUntil([&] { return Mediation().LoadRequests(format, unit) > seen; }, 2000));
        seen = Mediation().LoadRequests(format, unit);
        return Now();
    }
};

TEST_F(AdsWrapperTest, FailedLoadsWaitTwoFourEightThenSixteen) {
    Sdk().ads.eventThread = EventThread::Main;
    const std::string unit = AppConfig::InterstitialAdUnitId;
    Sdk().ads.noFillUnits.push_back(unit);
    SetRemote({{"cappingtimeinter", "0"}});
    StartAppOpenServiceOff();
    MaxAdsClient* client = StartClient();
    int seen = 0;
    double last = NextLoad(AdFormat::Interstitial, unit, seen);
    const double latency = Sdk().ads.loadLatency;
    for (double want : {2.0, 4.0, 8.0, 16.0, 16.0}) {
        double at = NextLoad(AdFormat::Interstitial, unit, seen);
        EXPECT_NEAR(at - last - latency, want, 0.1);
        last = at;
    }
    // It fills now; once it has closed, the next failure waits 2 s again.
    Sdk().ads.noFillUnits.clear();
    ASSERT_TRUE(StepUntil([&] { return client->IsInterstitialLoaded(); }, 2000));
    seen = Mediation().LoadRequests(AdFormat::Interstitial, unit);
    EXPECT_FALSE(client->LoadInterstitial());  // a loaded one waits
    Sdk().ads.noFillUnits.push_back(unit);
    client->ShowInterstitial("EndLevel");
    ASSERT_TRUE(Mediation().IsShowingFullScreenAd());
    last = NextLoad(AdFormat::Interstitial, unit, seen);
    double at = NextLoad(AdFormat::Interstitial, unit, seen);
    EXPECT_NEAR(at - last - latency, 2.0, 0.1);
}

TEST_F(AdsWrapperTest, RetryWaitsStandStillAtTimeScaleZero) {
    const std::string unit = AppConfig::RewardedAdUnitId;
    Sdk().ads.noFillUnits.push_back(unit);
    StartAppOpenServiceOff();
    StartClient();
    int seen = 0;
    NextLoad(AdFormat::Rewarded, unit, seen);
    StepSeconds(0.3f);  // the failure has been handled and its wait has begun
    eng().timeScale = 0.f;
    StepSeconds(5.f);
    EXPECT_EQ(Mediation().LoadRequests(AdFormat::Rewarded, unit), seen);
    eng().timeScale = 1.f;
    StepSeconds(2.2f);
    EXPECT_EQ(Mediation().LoadRequests(AdFormat::Rewarded, unit), seen + 1);
}

TEST_F(AdsWrapperTest, TheMediationAppOpenAdShowsItselfOnlyTheFirstTime) {
    StartAppOpenServiceOff();
    MaxAdsClient* client = MaxAdsClient::Instance();
    client->AppOpenUnitId = "00000000000000d4";  // set before its first frame, as in a scene
    StartClient();
    ASSERT_TRUE(StepUntil([&] { return Mediation().IsShowingFullScreenAd(); }));
    EXPECT_EQ(Mediation().ShowingAdUnitId(), client->AppOpenUnitId);
    // It closes and the next one loads; that one waits for a resume.
    ASSERT_TRUE(StepUntil([&] {
        return !Mediation().IsShowingFullScreenAd() &&
               Mediation().IsAppOpenAdReady(client->AppOpenUnitId);
    }));
    StepSeconds(0.5f);
    EXPECT_FALSE(Mediation().IsShowingFullScreenAd());
    client->OnApplicationPause(false);
    EXPECT_TRUE(Mediation().IsShowingFullScreenAd());
}

}  // namespace
