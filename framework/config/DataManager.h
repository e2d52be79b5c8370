#pragma once
#include <string>

// A few integers in the key-value store; read afresh on every call.
class DataManager {
public:
    DataManager() = delete;

    static inline const std::string CURRENT_LEVEL = "CURRENT_LEVEL";
    static inline const std::string THEME_ID = "THEME_ID";

    static void SetCurrentLevel(int value);
    static int GetCurrentLevel();
    static void SetThemeID(int value);
    static int GetThemeID();
};
