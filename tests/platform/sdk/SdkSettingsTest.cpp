/*
 * Reads sdk.json and remote_config.json into an SdkSettings and checks the values, the defaults
 * and the warnings. Whatever can't be used is reported by one warning, while the rest keeps its
 * default or its valid value, so reading doesn't stop at a mistake. Tests with the fixture write a
 * file into the data folder first and then call Settings(). The table of bad values calls
 * SdkSettings::Parse directly and gathers warnings through its own log sink.
 */
#include <gtest/gtest.h>

#include <string>

#include "SdkTestFixture.h"
#include "platform/core/Application.h"
#include "platform/sdk/SdkSettings.h"

using namespace engine;

namespace {

class SdkSettingsTest : public SdkTest {};

TEST_F(SdkSettingsTest, AbsentFilesGiveDefaultsThatLetTheGameRun) {
    // Neither file has been written here, so these are the built-in defaults. Missing files are a
    // normal case and cause no warning.
    SdkSettings s = Settings();
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(s.ads.fill, FillMode::Always);
    EXPECT_GT(s.ads.loadLatency, 0.f);
    EXPECT_EQ(s.ads.rewardedOutcome, RewardedOutcome::Watched);
    EXPECT_EQ(s.analytics.dependencies, DependencyOutcome::Available);
    EXPECT_TRUE(s.remoteConfig.values.empty());
    EXPECT_TRUE(s.reachable);
    EXPECT_NE(Application::internetReachability(), NetworkReachability::NotReachable);
}

TEST_F(SdkSettingsTest, TheDataFolderFileIsApplied) {
    // Gives at least one value in each section and leaves out other keys, which must not cause a
    // warning.
    WriteFile("sdk.json", R"({
        "ads": {"fill": 0.25, "loadLatency": 2, "rewardedOutcome": "rewardAfterHidden",
                "eventThread": "main", "noFillUnits": ["x"]},
        "appOpen": {"failingUnits": ["a", "b"], "paidValueMicros": 99},
        "analytics": {"dependencies": "never"},
        "remoteConfig": {"fetchOutcome": "throttled", "throttleSeconds": 60},
        "review": {"requestError": "storeNotFound"},
        "reachable": false
    })");
    SdkSettings s = Settings();
    EXPECT_TRUE(Warnings().empty());
    // The fill takes a word or a number: 0.25 selects the mode Probability and is kept as the
    // chance itself.
    EXPECT_EQ(s.ads.fill, FillMode::Probability);
    EXPECT_FLOAT_EQ(s.ads.fillProbability, 0.25f);
    EXPECT_FLOAT_EQ(s.ads.loadLatency, 2.f);
    EXPECT_EQ(s.ads.rewardedOutcome, RewardedOutcome::RewardAfterHidden);
    EXPECT_EQ(s.ads.eventThread, EventThread::Main);
    EXPECT_EQ(s.ads.noFillUnits, std::vector<std::string>{"x"});
    EXPECT_EQ(s.appOpen.failingUnits, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(s.appOpen.paidValueMicros, 99);
    EXPECT_EQ(s.analytics.dependencies, DependencyOutcome::Never);
    EXPECT_EQ(s.remoteConfig.fetchOutcome, FetchOutcome::Throttled);
    EXPECT_EQ(s.review.requestError, ReviewErrorCode::StoreNotFound);
    // The setting has an effect outside the SDK as well: Application reports the network as not
    // reachable.
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
}

TEST_F(SdkSettingsTest, ABrokenFileIsOneWarningAndDefaults) {
    // The JSON breaks off after a complete value for fill. Even that value is dropped, because a
    // file that can't be parsed is ignored as a whole.
    WriteFile("sdk.json", R"({"ads": {"fill": "never",)");
    SdkSettings s = Settings();
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("sdk.json"), std::string::npos);
    EXPECT_EQ(s.ads.fill, FillMode::Always);
}

// A document with one mistake and the text its warning has to contain, so that the user can find
// the entry.
struct BadValueCase {
    const char* json;
    const char* mentions;
};
class BadValueTable : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(BadValueTable, EachBadValueIsOneWarningAndKeepsItsDefault) {
    std::vector<std::string> warnings;
    // Debug hands out an id for the sink. The message is a view, so it is copied into a string
    // before the call returns.
    int sink = Debug::AddSink([&](LogLevel level, std::string_view msg) {
        if (level == LogLevel::Warning) warnings.emplace_back(msg);
    });
    SdkSettings s = SdkSettings::Parse(GetParam().json, "sdk.json");
    // Removed before the checks: the sink refers to the local vector, and a failing ASSERT would
    // leave the test with the sink still registered.
    Debug::RemoveSink(sink);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(GetParam().mentions), std::string::npos) << warnings[0];
    // Compared with a fresh object and not with fixed numbers, so the test stays right when a
    // default changes.
    SdkSettings defaults;
    EXPECT_EQ(s.ads.fill, defaults.ads.fill);
    EXPECT_EQ(s.ads.loadLatency, defaults.ads.loadLatency);
    EXPECT_EQ(s.ads.eventThread, defaults.ads.eventThread);
    EXPECT_EQ(s.remoteConfig.fetchLatency, defaults.remoteConfig.fetchLatency);
    // A good value next to the bad one still counts.
    EXPECT_FLOAT_EQ(s.ads.showSeconds, 3.f);
}

// Each row holds one mistake beside a valid showSeconds of 3. Among them are an unknown word, a
// probability above 1, a negative time, a wrong type inside a list, a misspelled key and a section
// that isn't an object. The path in the warning names the entry, such as ads.filll.
INSTANTIATE_TEST_SUITE_P(
    Values, BadValueTable,
    ::testing::Values(
        BadValueCase{R"({"ads": {"fill": "sometimes", "showSeconds": 3}})", "ads.fill"},
        BadValueCase{R"({"ads": {"fill": 1.5, "showSeconds": 3}})", "ads.fill"},
        BadValueCase{R"({"ads": {"loadLatency": -1, "showSeconds": 3}})", "ads.loadLatency"},
        BadValueCase{R"({"ads": {"loadLatency": "slow", "showSeconds": 3}})", "ads.loadLatency"},
        BadValueCase{R"({"ads": {"eventThread": "ui", "showSeconds": 3}})", "ads.eventThread"},
        BadValueCase{R"({"ads": {"noFillUnits": [1], "showSeconds": 3}})", "ads.noFillUnits"},
        BadValueCase{R"({"ads": {"filll": "never", "showSeconds": 3}})", "ads.filll"},
        BadValueCase{R"({"ads": {"showSeconds": 3}, "remoteConfig": 5})", "remoteConfig"},
        BadValueCase{R"({"ads": {"showSeconds": 3}, "reachable": "yes"})", "reachable"}));

TEST_F(SdkSettingsTest, RemoteValuesAreKeptAsText) {
    WriteFile("remote_config.json", R"({"a": "text", "b": 30, "c": false, "d": 0.5, "e": [1]})");
    SdkSettings s = Settings();
    // Numbers and booleans become the text they have in JSON, 30 as "30" and false as "false". The
    // list under e has no such form, so it is skipped with a warning and the other four stay.
    EXPECT_EQ(s.remoteConfig.values,
              (std::map<std::string, std::string>{
                  {"a", "text"}, {"b", "30"}, {"c", "false"}, {"d", "0.5"}}));
    EXPECT_EQ(Warnings().size(), 1u);  // "e" is left out
}

TEST_F(SdkSettingsTest, ARemoteFileThatIsNotAnObjectGivesNoKeys) {
    WriteFile("remote_config.json", "[1, 2]");
    // Settings() comes before the look at the warnings. Valid JSON with a list at the top gives an
    // empty map and one warning for the file, not one for each element.
    EXPECT_TRUE(Settings().remoteConfig.values.empty());
    EXPECT_EQ(Warnings().size(), 1u);
}

}  // namespace
