#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What the player or a script asked for on the command line.
struct CommandLine {
    bool headless = false;
    int64_t frames = 0;  // 0: run until closed
    float frameTime = 1.f / 60.f;
    std::string dataDir;
    std::string assetsDir;
    std::string scene;
    // A shipped level to roll on in the level test scene (it selects that scene).
    std::string level;
    std::optional<uint64_t> seed;
    int width = 540;
    int height = 960;
    bool verbose = false;
    bool offline = false;
    bool help = false;
    // Load every content file once, report the bad ones and exit (0 or 2).
    bool checkAssets = false;
    std::string screenshot;
    std::string record;
    std::string input;

    // False with the reason in error for an unknown option or a bad value.
    bool Parse(int argc, const char* const* argv, std::string& error);
    static const char* Usage();
    // The development scene that --level opens.
    static constexpr const char* LEVEL_SCENE = "LevelTest";
};
