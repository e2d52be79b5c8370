/*
 * Replaces the built-in account settings with those found in account.json in the data folder.
 * Values are first gathered in a pending list and assigned only once the whole file has been read.
 */
#include "framework/config/AppConfig.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

void AppConfig::Load(const std::string& dataDir) {
    std::filesystem::path file = std::filesystem::path(dataDir) / "account.json";
    std::ifstream in(file);
    // The file is optional: without it the built-in values stay, and no warning is logged.
    if (!in) return;
    try {
        nlohmann::json j = nlohmann::json::parse(in);
        // Everything is read before anything is replaced, so a bad file changes nothing.
        std::vector<std::pair<std::string*, std::string>> pending;
        // An absent key keeps its current value. A key that is present but not a string throws
        // here, before any field has changed.
        auto str = [&](const char* key, std::string& out) {
            if (j.contains(key)) pending.emplace_back(&out, j.at(key).get<std::string>());
        };
        str("AppFlyerDevKey", AppFlyerDevKey);
        str("AppFlyerAppId", AppFlyerAppId);
        str("MaxSdkKey", MaxSdkKey);
        str("InterstitialAdUnitId", InterstitialAdUnitId);
        str("RewardedAdUnitId", RewardedAdUnitId);
        str("RewardedInterstitialAdUnitId", RewardedInterstitialAdUnitId);
        str("BannerAdUnitId", BannerAdUnitId);
        str("MRecAdUnitId", MRecAdUnitId);
        str("AppOpenAdUnitId", AppOpenAdUnitId);
        // Starts from the current list so that an absent key leaves it as it was; a present one
        // replaces the whole list rather than adding to it.
        std::vector<std::string> ids = AdmobOpenAppIds;
        if (j.contains("AdmobOpenAppIds"))
            ids = j.at("AdmobOpenAppIds").get<std::vector<std::string>>();
        for (auto& [target, value] : pending)
            *target = std::move(value);
        AdmobOpenAppIds = std::move(ids);
    } catch (const std::exception&) {
        engine::Debug::LogWarning(file.string() +
                                  ": not a valid account file; the built-in stand-ins stay");
    }
}
