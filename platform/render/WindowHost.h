#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class GLRenderer;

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
    // Saves the frame just drawn (before it is presented) as a PNG.
    bool SaveScreenshot(const std::string& path);
    // When set, the frame at this count is saved to screenshotPath and the window closes.
    int64_t screenshotFrame = -1;
    // When set, the last frame before Run returns is saved here (--screenshot FILE).
    std::string screenshotPath;
    GLRenderer* renderer() const { return renderer_; }

private:
    void PumpEvents();
    // Takes the drawable's size into the screen settings and the renderer when it changed.
    void FollowDrawableSize();
    SDL_Window* window_ = nullptr;
    void* gl_ = nullptr;
    int drawW_ = 0, drawH_ = 0;
    bool open_ = false;
    std::vector<std::pair<int, EventHandler>> handlers_;
    int nextHandler_ = 1;
    GLRenderer* renderer_ = nullptr;
    std::vector<uint8_t> screenshotPixels_;
};

}  // namespace engine
