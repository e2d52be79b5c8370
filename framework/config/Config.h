/*
 * Gives version values as class-wide members; the inline ones stay writable at run time, the
 * constexpr ones are fixed at compile time.
 */
#pragma once
#include <string>

// Fixed version values of the build.
class Config {
public:
    static inline int versionCode = 1;
    static inline std::string versionName = " 1.0";
    static inline int settingVersionCode = 1;
    static inline std::string settingVersionName = "1.0";
    static constexpr const char* settingLogo = "GAME_ICON";
    static constexpr int EventID = 1;
};
