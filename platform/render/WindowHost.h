#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

// Drives the engine in a real window on the wall clock: SDL2 window, OpenGL 3.3 core context,
// vsync. Modules that need window events (input, UI text entry, the ad overlay) add handlers.
class WindowHost : public EngineService {
public:
    static WindowHost* Current();  // none on the headless host

    // False (with one logged line) when no window or GL context can be had.
    bool Open(const std::string& title, int width, int height);
    // Runs until the window closes, Application::Quit, or maxFrames frames (0: no limit).
    void Run(int64_t maxFrames = 0);
    void Close();
    ~WindowHost() override;

    using EventHandler = std::function<void(const SDL_Event&)>;
    int AddEventHandler(EventHandler h);
    void RemoveEventHandler(int id);

    SDL_Window* window() const { return window_; }
    int drawableWidth() const { return drawW_; }
    int drawableHeight() const { return drawH_; }
    // Saves the last presented frame as a PNG (for screenshots).
    bool SaveScreenshot(const std::string& path);
    // When set, the frame at this count is saved to screenshotPath and the window closes.
    int64_t screenshotFrame = -1;
    std::string screenshotPath;

private:
    void PumpEvents();
    SDL_Window* window_ = nullptr;
    void* gl_ = nullptr;
    int drawW_ = 0, drawH_ = 0;
    bool open_ = false;
    std::vector<std::pair<int, EventHandler>> handlers_;
    int nextHandler_ = 1;
};

}  // namespace engine
