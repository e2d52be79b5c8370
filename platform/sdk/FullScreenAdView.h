#pragma once
#include <functional>

#include "platform/core/Application.h"
#include "platform/core/Math.h"

union SDL_Event;

namespace engine {

class WindowHost;

// A shown full-screen ad on the frame's overlay: a dark cover, a countdown bar and a close
// button. In a window the player closes it with the button (or Escape) and clicks it elsewhere;
// the owner closes it itself on the headless host.
class FullScreenAdView {
public:
    using CloseHandler = std::function<void(bool closedEarly)>;

    FullScreenAdView();
    ~FullScreenAdView();
    FullScreenAdView(const FullScreenAdView&) = delete;
    FullScreenAdView& operator=(const FullScreenAdView&) = delete;

    // closableEarly: the button works during the countdown too (a rewarded ad can be skipped).
    void Begin(float countdownSeconds, bool closableEarly, CloseHandler onClose,
               std::function<void()> onClick);
    void End();  // hides it without calling the close handler
    bool IsShowing() const { return _showing; }
    float Elapsed() const;
    bool CountdownDone() const { return Elapsed() >= _countdown; }

    // What the close button and a click on the ad do; tests and the owner call them too.
    void Close();
    void Click();

    static bool InWindow();
    // The close button in pixels, (0, 0) bottom-left.
    static Rect CloseButtonRect(float screenWidth, float screenHeight);

private:
    void Draw();
    void OnWindowEvent(const SDL_Event& ev);
    void AttachToWindow();

    int _hook = 0;
    int _eventHandler = 0;
    WindowHost* _window = nullptr;
    bool _showing = false;
    double _start = 0.0;
    float _countdown = 0.f;
    bool _closableEarly = false;
    CloseHandler _onClose;
    std::function<void()> _onClick;
};

}  // namespace engine
