/*
 * Makes the static reporting calls and checks what they leave in two JSON-lines files,
 * analytics.jsonl and attribution.jsonl, inside the test's data folder. The fixture starts both
 * services and reports readiness before a test body runs; its helpers then read a file back and
 * build the lines to expect. Plain reports are compared as whole lines. Monetize reports can write
 * to both files, so those checks follow how far each file has grown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/config/DataManager.h"
#include "framework/userlog/Analytics.h"
#include "framework/userlog/UserLogServer.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/Attribution.h"
#include "support/EngineFixture.h"

using Brastel::Scripts::Common::UserLogServer::UserLogServer;

namespace {

// Writes to the data folder, so what the game sent is read back from the files.
class AnalyticsFacade : public EngineFixture {
protected:
    // The data folder has to be the same TempDir() that Lines() opens, or the tests would read
    // nothing back.
    engine::HostSettings Settings() override {
        engine::HostSettings s;
        s.dataPath = TempDir();
        return s;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        engine::AnalyticsService::Get();
        engine::Attribution::Get().Start("app", "key", false);  // events wait for a start
        // Counted after Start, so lines already in the file by then belong to the baseline and not
        // to a test's own reports.
        attributionStart = Lines("attribution.jsonl").size();
        UserLogServer::LogServer().InitComplete(true);
    }
    // Reads the whole file again on each call. A missing file gives an empty list, because the
    // first getline fails; a line that is not JSON makes parse throw and fails the test.
    std::vector<nlohmann::json> Lines(const std::string& file) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(std::filesystem::path(TempDir()) / file);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            // The time stamp changes from run to run, so it is dropped to let lines be compared
            // for equality.
            j.erase("time");
            lines.push_back(std::move(j));
        }
        return lines;
    }
    static nlohmann::json Event(const std::string& name, nlohmann::json parameters) {
        return {{"kind", "event"}, {"name", name}, {"parameters", std::move(parameters)}};
    }
    static nlohmann::json Property(const std::string& name, const std::string& value) {
        return {{"kind", "userProperty"}, {"name", name}, {"parameters", {{"value", value}}}};
    }
    size_t attributionStart = 0;
};

TEST_F(AnalyticsFacade, EachReportGoesOutWithItsNamesAndTypes) {
    Analytics::LogLevelStart(4);
    Analytics::LogLevelWin(4, 15.25f);
    Analytics::LogLevelLose(5, 3.5f);
    Analytics::LogLevelCompleted("4");
    Analytics::LogTotalEarned("120");
    Analytics::LogTotalSpent("300");
    Analytics::LogDaysPlaying("2");
    Analytics::LogAdRevenue("AppLovin", "SimulatedNetwork", "INTER", "USD", 0.002);
    // The order matters, since the vectors are compared element by element. 15.25 and 3.5 are
    // exact in binary, so going through float leaves them equal to the double literals here.
    std::vector<nlohmann::json> expected{
        Event("level_start", {{"level", 4}}),
        Event("level_win", {{"level", 4}, {"time", 15.25}}),
        Event("level_lose", {{"level", 5}, {"time", 3.5}}),
        Property("level_reach", "4"),
        Property("total_earn", "120"),
        Property("total_spent", "300"),
        Property("days_playing", "2"),
        Event("ad_impression_zephyl", {{"ad_platform", "AppLovin"},
                                       {"ad_source", "SimulatedNetwork"},
                                       {"ad_format", "INTER"},
                                       {"currency", "USD"},
                                       {"value", 0.002}}),
    };
    EXPECT_EQ(Lines("analytics.jsonl"), expected);
    // None of the eight reports above may add an attribution line.
    EXPECT_EQ(Lines("attribution.jsonl").size(), attributionStart);
}

TEST_F(AnalyticsFacade, RevenueWithoutAValueLeavesTheValueOut) {
    Analytics::LogAdRevenue("AppLovin", "Net", "REWARDED", "USD");
    auto lines = Lines("analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    // The key must be absent; a null value would still count as contained.
    EXPECT_FALSE(lines[0]["parameters"].contains("value"));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Ad revenue without a value"));
}

struct MonetizeCase {
    std::string logEvent;
    std::string second;  // empty: none
};

TEST_F(AnalyticsFacade, MonetizeAddsTheShowEventsForTwoNames) {
    const MonetizeCase cases[] = {
        {Analytics::log_show_video_reward, "rewarded_video_show"},
        {Analytics::log_show_interstitial_normal, "interstitial_show"},
        {Analytics::log_show_interstitial_reward, ""},
    };
    // Both files keep growing across the cases, so these hold the line counts before the current
    // one. Analytics goes 0, 2, 4 and ends at 5; attribution gains one line in each of the first
    // two cases.
    size_t analytics = 0, attribution = attributionStart;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logEvent);
        Analytics::LogMonetize(c.logEvent, "OpenGift");
        auto sent = Lines("analytics.jsonl");
        auto attributed = Lines("attribution.jsonl");
        ASSERT_EQ(sent.size(), analytics + (c.second.empty() ? 1 : 2));
        EXPECT_EQ(sent[analytics], Event(c.logEvent, {{"location", "OpenGift"}}));
        if (!c.second.empty()) {
            // Nothing writes "CURRENT_LEVEL" yet, so the level reads 0.
            EXPECT_EQ(sent[analytics + 1].dump(),
                      Event(c.second, {{"level", "0"}, {"placement", "OpenGift"}}).dump());
            ASSERT_EQ(attributed.size(), attribution + 1);
            EXPECT_EQ(attributed[attribution]["name"], c.second);
            EXPECT_EQ(attributed[attribution]["values"], nlohmann::json({{"", ""}}));
        } else {
            // A name without a show event must leave the attribution file as it was.
            EXPECT_EQ(attributed.size(), attribution);
        }
        analytics = sent.size();
        attribution = attributed.size();
    }
}

TEST_F(AnalyticsFacade, ShowEventsCarryTheStoredCurrentLevel) {
    EXPECT_EQ(DataManager::GetCurrentLevel(), 0);
    DataManager::SetCurrentLevel(7);
    Analytics::LogMonetize(Analytics::log_show_interstitial_normal, "Fall");
    auto sent = Lines("analytics.jsonl");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["parameters"]["level"], "7");
}

}  // namespace
