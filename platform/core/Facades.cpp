// The static engine facades (Time, Application, Screen) read the running engine.
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {

// While the engine is in a fixed step this returns the fixed step length, 0.02 by default, and
// otherwise the frame's own delta, so shared code can call it from either place.
float Time::deltaTime() {
    return Engine::Get().deltaTime();
}
float Time::unscaledDeltaTime() {
    return Engine::Get().unscaledDeltaTime();
}
// The configured step length, the same inside and outside a fixed step.
float Time::fixedDeltaTime() {
    return Engine::Get().fixedDeltaTime;
}
// Switches to the fixed clock during a fixed step. The engine keeps its clocks as doubles and
// narrows them to float here, so long runs lose precision.
float Time::time() {
    return Engine::Get().time();
}
float Time::unscaledTime() {
    return Engine::Get().unscaledTime();
}
float Time::fixedTime() {
    return Engine::Get().fixedTime();
}
float Time::realtimeSinceStartup() {
    return Engine::Get().realtimeSinceStartup();
}
float Time::timeScale() {
    return Engine::Get().timeScale;
}
// Negative values become 0, so -0.5 stores 0, while 3 is stored as is. Writing the engine's field
// directly skips this clamp.
void Time::SetTimeScale(float s) {
    Engine::Get().timeScale = s < 0.f ? 0.f : s;
}
int64_t Time::frameCount() {
    return Engine::Get().frameCount();
}
bool Time::inFixedTimeStep() {
    return Engine::Get().inFixedStep();
}

int Application::targetFrameRate() {
    return Engine::Get().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    Engine::Get().targetFrameRate = fps;
}
NetworkReachability Application::internetReachability() {
    return Engine::Get().settings.reachability;
}
void Application::SetInternetReachability(NetworkReachability r) {
    Engine::Get().settings.reachability = r;
}
bool Application::isMobilePlatform() {
    return Engine::Get().settings.mobile;
}
bool Application::isFocused() {
    return Engine::Get().focused;
}
bool Application::isPaused() {
    return Engine::Get().paused;
}
std::string Application::persistentDataPath() {
    return Engine::Get().settings.dataPath;
}
// Only raises a flag: control returns to the caller and the code after the call still runs.
void Application::Quit() {
    Engine::Get().quitRequested = true;
}
bool Application::quitRequested() {
    return Engine::Get().quitRequested;
}
// Keep the returned id, since removal goes by id. The handler is stored in the running engine and
// does not carry over to the next one.
int Application::AddLowMemoryHandler(std::function<void()> h) {
    return Engine::Get().AddLowMemoryHandler(std::move(h));
}
void Application::RemoveLowMemoryHandler(int id) {
    Engine::Get().RemoveLowMemoryHandler(id);
}

int Screen::width() {
    return Engine::Get().settings.screenWidth;
}
int Screen::height() {
    return Engine::Get().settings.screenHeight;
}
int Screen::refreshRate() {
    return Engine::Get().settings.refreshRate;
}
float Screen::dpi() {
    return Engine::Get().settings.dpi;
}
Rect Screen::safeArea() {
    return Engine::Get().settings.safeArea;
}
ScreenOrientation Screen::orientation() {
    return Engine::Get().orientation;
}
// Changes the orientation field alone; width, height and safeArea keep reporting the host
// settings, for example 540 by 960 by default.
void Screen::SetOrientation(ScreenOrientation o) {
    Engine::Get().orientation = o;
}

}  // namespace engine
