#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/sdk/ConfigInfo.h"
#include "platform/sdk/SdkTask.h"

// Window on the remote-config service. A getter returns the service's value only for a key of
// the activated set, and the caller's default otherwise; no getter ever fails.
class ZephylRemoteConfig {
public:
    ZephylRemoteConfig() = delete;

    // Ends when the first fetch's completion step has run.
    static engine::SdkTask<> FetchData();
    static void FetchDataNow();

    static bool GetBoolConfig(const std::string& key, bool defaultValue);
    static int GetIntConfig(const std::string& key, int defaultValue);
    static float GetFloatConfig(const std::string& key, float defaultValue);
    static std::string GetStringConfig(const std::string& key, const std::string& defaultValue);
    static nlohmann::json GetJsonConfig(const std::string& key,
                                        const nlohmann::json& defaultValue = nlohmann::json());

    static std::string PlayfabStringConfig(const std::string& key, const std::string& defaultValue);
    static int PlayfabIntConfig(const std::string& key, int defaultValue);
    static float PlayfabFloatConfig(const std::string& key, float defaultValue);
    static bool PlayfabBoolConfig(const std::string& key, bool defaultValue);
    static nlohmann::json PlayfabJsonConfig(const std::string& key,
                                            const nlohmann::json& defaultValue = nlohmann::json());
    // The second table first, then the activated remote keys.
    static nlohmann::json GetZephylJsonConfig(
        const std::string& key, const nlohmann::json& defaultValue = nlohmann::json());

    static void RemoteConfigFirebaseInit();
    static void InitRemoteConfigDefaultData();

    // Main thread only: the activated key set is replaced there, whole.
    static inline std::set<std::string> firebaseRemoteKeys;
    static inline std::map<std::string, std::string> playfabConfig;
    static inline bool isInit = false;
    static inline bool InitSuccess = false;

    // Text parsing shared by the remote and the second table's getters: the whole text, with
    // optional surrounding white space, or nothing.
    static bool TryParseInt(const std::string& text, int& value);
    static bool TryParseFloat(const std::string& text, float& value);

private:
    static void FetchComplete(const engine::SdkTask<>& fetchTask);
    static void FetchAndActivateAsync(const engine::SdkTask<>& fetchTask,
                                      const engine::ConfigInfo& info);
    static void ReloadFirebaseKeys();
    static void DebugLog(const std::string& text);
};
