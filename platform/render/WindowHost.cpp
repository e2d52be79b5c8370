#include "platform/render/WindowHost.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <fstream>

#include "platform/core/Log.h"

namespace engine {

namespace {
WindowHost* g_current = nullptr;
}

WindowHost* WindowHost::Current() {
    return g_current;
}

bool WindowHost::Open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("no video: ") + SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Debug::LogError(std::string("no window: ") + SDL_GetError());
        return false;
    }
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        Debug::LogError(std::string("no OpenGL 3.3 context: ") + SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    Engine& e = Engine::Get();
    e.settings.screenWidth = drawW_;
    e.settings.screenHeight = drawH_;
    e.settings.safeArea = {0, 0, static_cast<float>(drawW_), static_cast<float>(drawH_)};
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0) e.settings.refreshRate = mode.refresh_rate;
    open_ = true;
    g_current = this;
    return true;
}

WindowHost::~WindowHost() {
    Close();
}

void WindowHost::Close() {
    if (g_current == this) g_current = nullptr;
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    gl_ = nullptr;
    window_ = nullptr;
    open_ = false;
}

int WindowHost::AddEventHandler(EventHandler h) {
    handlers_.emplace_back(nextHandler_, std::move(h));
    return nextHandler_++;
}

void WindowHost::RemoveEventHandler(int id) {
    std::erase_if(handlers_, [id](auto& p) { return p.first == id; });
}

void WindowHost::PumpEvents() {
    Engine& e = Engine::Get();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                e.quitRequested = true;
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) e.SetApplicationFocus(true);
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) e.SetApplicationFocus(false);
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
                    e.settings.screenWidth = drawW_;
                    e.settings.screenHeight = drawH_;
                    e.settings.safeArea = {0, 0, static_cast<float>(drawW_),
                                           static_cast<float>(drawH_)};
                }
                break;
            case SDL_APP_LOWMEMORY:
                e.RaiseLowMemory();
                break;
            default:
                break;
        }
        for (size_t i = 0; i < handlers_.size(); ++i)
            handlers_[i].second(ev);
    }
}

void WindowHost::Run(int64_t maxFrames) {
    Engine& e = Engine::Get();
    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (open_ && !e.quitRequested) {
        PumpEvents();
        uint64_t now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>((now - last) / freq);
        last = now;
        glViewport(0, 0, drawW_, drawH_);
        glClearColor(0.53f, 0.74f, 0.95f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        e.Frame(dt);
        if (screenshotFrame >= 0 && e.frameCount() >= screenshotFrame) {
            SaveScreenshot(screenshotPath);
            break;
        }
        SDL_GL_SwapWindow(window_);
        if (maxFrames > 0 && e.frameCount() >= maxFrames) break;
        // A frame-rate target below the display's rate: sleep off the rest of the frame.
        if (e.targetFrameRate > 0) {
            double spent = (SDL_GetPerformanceCounter() - now) / freq;
            double want = 1.0 / e.targetFrameRate;
            if (spent < want) SDL_Delay(static_cast<uint32_t>((want - spent) * 1000.0));
        }
    }
}

bool WindowHost::SaveScreenshot(const std::string& path) {
    if (!open_ || path.empty()) return false;
    std::vector<uint8_t> px(static_cast<size_t>(drawW_) * drawH_ * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, drawW_, drawH_, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    // Plain PPM is enough here; tools convert it. Rows go top first.
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    f << "P6\n" << drawW_ << " " << drawH_ << "\n255\n";
    for (int y = drawH_ - 1; y >= 0; --y)
        f.write(reinterpret_cast<const char*>(px.data() + static_cast<size_t>(y) * drawW_ * 3),
                drawW_ * 3);
    return static_cast<bool>(f);
}

}  // namespace engine
