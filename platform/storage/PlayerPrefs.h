#pragma once
#include <string>
#include <string_view>

namespace engine {

class PrefsStore;

// The game's view of the saved settings: static calls over the running engine's PrefsStore,
// which opens prefs.db in the data folder on first use. A missing key, or one that holds another
// type, reads as the caller's default. Every Set and Delete is on disk when it returns.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

private:
    static PrefsStore* Store();
};

}  // namespace engine
