#pragma once
#include <optional>
#include <string>

// The game's reports to analytics: fixed event, property and parameter names over the shared
// user log. Keeps no state.
class Analytics {
public:
    static inline const std::string log_show_interstitial_normal =
        "monetize_show_interstitial_normal";
    static inline const std::string log_show_video_reward = "monetize_show_video_reward";
    static inline const std::string log_show_interstitial_reward =
        "monetize_show_interstitial_reward";

    Analytics() = delete;

    static void LogLevelStart(int level);
    static void LogLevelWin(int level, float timeToPlayLevel);
    static void LogLevelLose(int level, float timeToPlayLevel);
    static void LogLevelCompleted(const std::string& levelComplete);
    static void LogTotalEarned(const std::string& totalTokenEarned);
    static void LogTotalSpent(const std::string& totalTokenSpent);
    static void LogDaysPlaying(const std::string& totalDaysPlaying);
    // One of the three monetisation names above and the placement.
    static void LogMonetize(const std::string& logEvent, const std::string& location);
    static void LogAdRevenue(const std::string& ad_platform, const std::string& ad_source,
                             const std::string& ad_format, const std::string& currency,
                             std::optional<double> value = std::nullopt);
};
