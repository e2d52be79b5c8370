/*
 * Runs the engine's frames in an SDL window. Open creates the window and GL context, then installs
 * a GLRenderer as RenderWorld's backend; Run repeats pumping events, following the drawable size,
 * running a frame and presenting it. RenderWorld owns the renderer, and renderer_ only points at
 * it. Close undoes this in the order GL needs: backend, context, window.
 */
#include "platform/render/WindowHost.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TextureLoader.h"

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
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // first.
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
    // Zero sizes make FollowDrawableSize see a change and fill in the screen settings, even if the
    // window is opened again. There is no renderer yet, so its size is passed on below.
    drawW_ = drawH_ = 0;
    FollowDrawableSize();
    Engine& e = Engine::Get();
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0) e.settings.refreshRate = mode.refresh_rate;
    open_ = true;
    g_current = this;
    try {
        auto gl = std::make_unique<GLRenderer>();
        gl->SetScreenSize(drawW_, drawH_);
        // The plain pointer is taken before the move, after which gl is empty.
        renderer_ = gl.get();
        RenderWorld::Get().SetBackend(std::move(gl));
    } catch (const std::exception& ex) {
        // Without shaders the game still runs; the window just stays dark.
        Debug::LogError(std::string("renderer could not start: ") + ex.what());
        renderer_ = nullptr;
    }
    return true;
}

WindowHost::~WindowHost() {
    Close();
}

// Can be called repeatedly: the destructor calls it too, and finds everything null after an
// earlier call.
void WindowHost::Close() {
    if (g_current == this) g_current = nullptr;
    // The GL backend must go while its context is still there.
    if (renderer_ && Engine::Exists())
        if (RenderWorld* w = Engine::Get().FindService<RenderWorld>())
            if (w->backend() == renderer_) w->SetBackend(nullptr);
    renderer_ = nullptr;
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    gl_ = nullptr;
    window_ = nullptr;
    open_ = false;
}

// Ids start at 1 and are not reused, so an old id cannot remove a newer handler.
int WindowHost::AddEventHandler(EventHandler h) {
    handlers_.emplace_back(nextHandler_, std::move(h));
    return nextHandler_++;
}

void WindowHost::RemoveEventHandler(int id) {
    std::erase_if(handlers_, [id](auto& p) { return p.first == id; });
}

void WindowHost::FollowDrawableSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // An empty drawable keeps the last good size, so the settings never hold a zero from here.
    // Sizes are in pixels: an 800x600 window on a 2x display gives 1600x1200.
    if (w <= 0 || h <= 0 || (w == drawW_ && h == drawH_)) return;
    drawW_ = w;
    drawH_ = h;
    // Cameras, the canvas and the overlay all read the screen size; the viewport follows here.
    Engine& e = Engine::Get();
    e.settings.screenWidth = w;
    e.settings.screenHeight = h;
    e.settings.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    if (renderer_) renderer_->SetScreenSize(w, h);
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
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FollowDrawableSize();
                break;
            case SDL_APP_LOWMEMORY:
                e.RaiseLowMemory();
                break;
            default:
                break;
        }
        // Handlers get every event, including those the switch ignores, after the host has acted
        // on it and in the order they were added.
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
        // Each frame, not only on the size event, so no frame is drawn at a stale size.
        FollowDrawableSize();
        uint64_t now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>((now - last) / freq);
        // Taken from the start of one frame to the start of the next, so dt includes the vsync
        // wait and any sleep.
        last = now;
        e.Frame(dt);
        // The back buffer still holds this frame: the last one is saved before it goes.
        bool shotFrame = screenshotFrame >= 0 && e.frameCount() >= screenshotFrame;
        // Names a new bool that hides the timestamp for the rest of the body. A quit seen by
        // PumpEvents still gets its full frame, and the check here makes that one the last.
        bool last = shotFrame || e.quitRequested || (maxFrames > 0 && e.frameCount() >= maxFrames);
        if (last && !screenshotPath.empty() && !SaveScreenshot(screenshotPath))
            Debug::LogError("screenshot could not be written to " + screenshotPath);
        // A screenshot frame ends the loop without being presented; other last frames are still
        // swapped to the screen.
        if (shotFrame) break;
        SDL_GL_SwapWindow(window_);
        if (last) break;
        // A frame-rate target below the display's rate: sleep off the rest of the frame.
        if (e.targetFrameRate > 0) {
            double spent = (SDL_GetPerformanceCounter() - now) / freq;
            double want = 1.0 / e.targetFrameRate;
            // At a target of 30, a frame that took 20 ms leaves 13.3 ms, cut to a 13 ms sleep.
            if (spent < want) SDL_Delay(static_cast<uint32_t>((want - spent) * 1000.0));
        }
    }
}

// Must run before the swap, since the back buffer's contents are undefined afterwards.
bool WindowHost::SaveScreenshot(const std::string& path) {
    if (!open_ || path.empty() || drawW_ <= 0 || drawH_ <= 0) return false;
    screenshotPixels_.resize(static_cast<size_t>(drawW_) * drawH_ * 4);
    // Drawing may have left a render texture's framebuffer bound; 0 is the window's own.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, drawW_, drawH_, GL_RGBA, GL_UNSIGNED_BYTE, screenshotPixels_.data());
    // The window is opaque whatever alpha the frame left behind.
    for (size_t i = 3; i < screenshotPixels_.size(); i += 4)
        screenshotPixels_[i] = 255;
    // GL returns the bottom row first, hence bottomUp.
    return TextureLoader::WritePng(path, drawW_, drawH_, screenshotPixels_.data(), true);
}

}  // namespace engine
