#pragma once
#include <string>
#include <vector>

// Account settings of the outside SDKs. No real key or identifier ships with the game: the values
// below are stand-ins of the right form, and account.json in the data folder replaces them
// ({"MaxSdkKey": "...", "AdmobOpenAppIds": ["...", ...], ...}). Nothing changes them after
// start-up.
class AppConfig {
public:
    static inline std::vector<std::string> AdmobOpenAppIds = {
        "ca-app-pub-0000000000000000/0000000001", "ca-app-pub-0000000000000000/0000000002",
        "ca-app-pub-0000000000000000/0000000003"};
    static inline std::string AppFlyerDevKey = "SkyrollDevKey000000000";  // 22 letters and digits
    static inline std::string AppFlyerAppId = "skyroll.app.id.placeholder";
    static inline std::string MaxSdkKey = std::string(86, 'x');
    static inline std::string InterstitialAdUnitId = "00000000000000a1";
    static inline std::string RewardedAdUnitId = "00000000000000b2";
    static inline std::string RewardedInterstitialAdUnitId = "";
    static inline std::string BannerAdUnitId = "00000000000000c3";
    static inline std::string MRecAdUnitId = "";
    static inline std::string AppOpenAdUnitId = "";

    // Reads account.json from the folder when it is there; a bad file keeps the stand-ins and
    // logs one warning. Values are never logged.
    static void Load(const std::string& dataDir);
};
