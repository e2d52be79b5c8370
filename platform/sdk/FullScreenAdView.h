#pragma once
#include <functional>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Math.h"
#include "platform/sdk/AdFormat.h"

union SDL_Event;

namespace engine {

class Font;
class WindowHost;

// A shown full-screen ad on the frame's overlay: a dark cover, a card saying it is a test ad of
// which format and placement, a countdown bar, the seconds left as a number where the close
// button will be, then the close button. In a window the player closes it with the button (or
// Escape) and clicks it elsewhere; the owner closes it itself on the headless host.
class FullScreenAdView {
public:
    using CloseHandler = std::function<void(bool closedEarly)>;

    FullScreenAdView();
    ~FullScreenAdView();
    FullScreenAdView(const FullScreenAdView&) = delete;
    FullScreenAdView& operator=(const FullScreenAdView&) = delete;

    // closableEarly: the button works during the countdown too (a rewarded ad can be skipped).
    void Begin(AdFormat format, const std::string& placement, float countdownSeconds,
               bool closableEarly, CloseHandler onClose, std::function<void()> onClick);
    void End();  // hides it without calling the close handler
    bool IsShowing() const { return _showing; }
    float Elapsed() const;
    bool CountdownDone() const { return Elapsed() >= _countdown; }

    // What the close button and a click on the ad do; tests and the owner call them too.
    void Close();
    void Click();

    // What the card says ("Test ad · Rewarded", "Placement: level_end") and the countdown
    // number (0 once the close button shows).
    const std::string& title() const { return _title; }
    const std::string& placementLine() const { return _placementLine; }
    int CountdownNumber() const;

    static bool InWindow();
    // The font of the simulated ads' captions, loaded once per engine; none (logged once) when
    // the shipped font is missing.
    static Font* CaptionFont();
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
    std::string _title, _placementLine;
    Font* _font = nullptr;
};

}  // namespace engine
