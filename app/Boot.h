#pragma once
#include <cstdint>
#include <memory>

#include "app/CommandLine.h"
#include "platform/rx/Disposable.h"

namespace engine {
class Engine;
class HeadlessHost;
class WindowHost;
}  // namespace engine
class SettingsWarnings;

// The game as the binary boots it, so a test tool can start it the same way and step it one
// headless frame at a time.
class GameRun {
public:
    GameRun();
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Starts the engine, checks the content and builds the build list's first scene (or
    // --scene). -1 when the game is ready to run; else the process exit code (0 after
    // --check-assets found nothing, 2 for a bad setting or asset, its line said on stderr).
    int Start(const CommandLine& cmd);
    // One headless frame at the replay's recorded time, else --frame-time. False once the game
    // has asked to quit (or on a window, which runs itself).
    bool Step();
    bool Step(float dt);
    // The rest of the run: the window's loop, or headless frames up to --frames. The exit code.
    int Run();

    engine::Engine& engine();
    int64_t frame() const { return frame_; }

private:
    CommandLine cmd_;
    std::unique_ptr<SettingsWarnings> settingsWarnings_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Disposable finished_;
    std::unique_ptr<engine::HeadlessHost> host_;
    engine::WindowHost* window_ = nullptr;
    int64_t frame_ = 0;
};

// Boots and runs the game (GameRun). Returns the process exit code: 0, or 2 for a bad setting
// or asset.
int RunGame(const CommandLine& cmd);

// Registers every platform and game type with the type registry (idempotent).
void RegisterAllTypes();
