#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/sdk/ReviewResult.h"

namespace engine {

enum class FillMode { Always, Never, Probability };
enum class RewardedOutcome { Watched, Skipped, DisplayFailed, RewardAfterHidden };
enum class InterstitialOutcome { Shown, DisplayFailed };
enum class EventThread { Main, Worker };
enum class DependencyOutcome { Available, Unavailable, Fault, Never };
enum class FetchOutcome { Success, Failure, Throttled, Fault, Never };

// How the SDK stand-ins behave. Read from sdk.json in the data folder (and the remote values from
// remote_config.json); tests set the same fields in code. Times are seconds of real time.
struct SdkSettings {
    struct Ads {
        FillMode fill = FillMode::Always;
        float fillProbability = 1.f;           // with FillMode::Probability
        std::vector<std::string> noFillUnits;  // these units never fill
        float initLatency = 0.2f;
        float loadLatency = 0.5f;
        RewardedOutcome rewardedOutcome = RewardedOutcome::Watched;
        InterstitialOutcome interstitialOutcome = InterstitialOutcome::Shown;
        EventThread eventThread = EventThread::Worker;
        float showSeconds = 1.f;       // headless: a shown ad closes by itself after this
        float countdownSeconds = 5.f;  // window: the close button comes after this
        double revenue = 0.002;        // per impression, USD
        std::string networkName = "SimulatedNetwork";
        bool appStateOnShow = true;  // a full-screen ad sends the app to the background and back
    } ads;
    struct AppOpen {
        FillMode fill = FillMode::Always;
        float fillProbability = 1.f;
        std::vector<std::string> failingUnits;
        float loadLatency = 0.5f;
        bool presentFails = false;
        EventThread eventThread = EventThread::Worker;
        float showSeconds = 1.f;
        std::string currencyCode = "USD";
        long long paidValueMicros = 1500;
    } appOpen;
    struct Analytics {
        DependencyOutcome dependencies = DependencyOutcome::Available;
        float checkLatency = 0.2f;
    } analytics;
    struct RemoteConfig {
        FetchOutcome fetchOutcome = FetchOutcome::Success;
        float fetchLatency = 0.5f;
        double throttleSeconds = 3600.0;
        std::map<std::string, std::string> values;  // what the server holds, as text
    } remoteConfig;
    struct Push {
        std::string token = "simulated-push-token";
        float latency = 0.5f;
    } push;
    struct Review {
        ReviewErrorCode requestError = ReviewErrorCode::NoError;
        float latency = 0.2f;
    } review;
    bool reachable = true;  // false takes the device off the network at start-up

    // Each bad value gives one warning naming the file and the key, and keeps its default; a file
    // that is not a JSON object gives one warning and all defaults.
    static SdkSettings Parse(const std::string& text, const std::string& fileName);
    static std::map<std::string, std::string> ParseRemoteValues(const std::string& text,
                                                                const std::string& fileName);
    // sdk.json and remote_config.json of the data folder; absent files give the defaults.
    static SdkSettings Load(const std::string& dataPath);
};

}  // namespace engine
