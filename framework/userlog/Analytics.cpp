/*
 * Translates game happenings into calls on the shared user log. Level starts, wins and losses go
 * out as events with numeric parameters, while progress, earnings, spending and days are set as
 * user properties. Showing an ad may produce a second event, whose name also goes to the
 * attribution SDK.
 */
#include "framework/userlog/Analytics.h"

#include <vector>

#include "framework/config/DataManager.h"
#include "framework/userlog/UserLogServer.h"
#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/Attribution.h"

using Brastel::Scripts::Common::UserLogServer::LogParameter;
using Brastel::Scripts::Common::UserLogServer::UserLogServer;

void Analytics::LogLevelStart(int level) {
    // Widened to int64_t, so the level travels as a number; LogMonetize sends it as text.
    UserLogServer::LogServer().LogEvent("level_start",
                                        std::vector<LogParameter>{{"level", int64_t{level}}});
}

void Analytics::LogLevelWin(int level, float timeToPlayLevel) {
    UserLogServer::LogServer().LogEvent(
        "level_win", std::vector<LogParameter>{{"level", int64_t{level}},
                                               {"time", static_cast<double>(timeToPlayLevel)}});
}

void Analytics::LogLevelLose(int level, float timeToPlayLevel) {
    UserLogServer::LogServer().LogEvent(
        "level_lose", std::vector<LogParameter>{{"level", int64_t{level}},
                                                {"time", static_cast<double>(timeToPlayLevel)}});
}

void Analytics::LogLevelCompleted(const std::string& levelComplete) {
    UserLogServer::LogServer().SetUserProperty("level_reach", levelComplete);
}

void Analytics::LogTotalEarned(const std::string& totalTokenEarned) {
    UserLogServer::LogServer().SetUserProperty("total_earn", totalTokenEarned);
}

void Analytics::LogTotalSpent(const std::string& totalTokenSpent) {
    UserLogServer::LogServer().SetUserProperty("total_spent", totalTokenSpent);
}

void Analytics::LogDaysPlaying(const std::string& totalDaysPlaying) {
    UserLogServer::LogServer().SetUserProperty("days_playing", totalDaysPlaying);
}

void Analytics::LogMonetize(const std::string& logEvent, const std::string& location) {
    auto& log = UserLogServer::LogServer();
    log.LogEvent(logEvent, "location", location);

    // Stays null for log_show_interstitial_reward or an unknown name, and the call then ends after
    // the first event. log_show_video_reward leads on to "rewarded_video_show", sent with the
    // level and the placement.
    const char* second = nullptr;
    if (logEvent == log_show_interstitial_normal)
        second = "interstitial_show";
    else if (logEvent == log_show_video_reward)
        second = "rewarded_video_show";
    if (!second) return;

    // "CURRENT_LEVEL" has no writer yet, so this reads 0 until the level chain stores it.
    log.LogEvent(second, "level", std::to_string(DataManager::GetCurrentLevel()), "placement",
                 location);
    // Attribution gets only the second name, so it hears nothing of a call that has none.
    engine::Attribution::Get().SendEvent(second, {{"", ""}});
}

void Analytics::LogAdRevenue(const std::string& ad_platform, const std::string& ad_source,
                             const std::string& ad_format, const std::string& currency,
                             std::optional<double> value) {
    std::vector<LogParameter> parameters{{"ad_platform", ad_platform},
                                         {"ad_source", ad_source},
                                         {"ad_format", ad_format},
                                         {"currency", currency}};
    // Tests for presence, not for being non-zero: an amount of 0.0 that was passed in is still
    // sent.
    if (value)
        parameters.emplace_back(engine::AnalyticsService::PARAMETER_VALUE, *value);
    else
        // An unknown amount is left out rather than reported as a revenue of 0.
        engine::Debug::LogWarning("Ad revenue without a value: sent without \"value\"");
    // Sent in both cases, so an impression without an amount is still reported.
    UserLogServer::LogServer().LogEvent("ad_impression_zephyl", parameters);
}
