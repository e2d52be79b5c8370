#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

// The source tree, as ctest names it (SKYROLL_ASSETS is its assets folder); a compiler cache may
// make __FILE__ relative, so that is only the fallback for a test started by hand.
inline std::filesystem::path SourceDir() {
    if (const char* env = std::getenv("SKYROLL_ASSETS"); env && *env)
        return std::filesystem::path(env).parent_path();
    return (std::filesystem::absolute(__FILE__).parent_path() / "../..").lexically_normal();
}

inline std::string AssetsDir() {
    return (SourceDir() / "assets").string();
}
