/*
 * Draws a simulated full-screen ad over the frame and turns window input into close and click
 * calls. Begin stores the texts, handlers and start time; from then on Draw runs from an engine
 * hook and OnWindowEvent from the window, both idle unless _showing is set. Countdown state is
 * worked out from the clock on each call, not stored. Close tells the owner through its handler,
 * while End hides the ad silently, so an owner may call End from inside that handler.
 */
#include "platform/sdk/FullScreenAdView.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/render/Overlay2D.h"
#include "platform/render/WindowHost.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"

namespace engine {

namespace {
// These sizes are screen pixels and do not scale with the window, unlike the captions.
constexpr float BUTTON_SIZE = 72.f;
constexpr float BUTTON_MARGIN = 24.f;
constexpr float BAR_HEIGHT = 14.f;
constexpr const char* CAPTION_FONT = "fonts/DejaVuSans-Bold.ttf";

const char* FormatCaption(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::RewardedInterstitial:
            return "Rewarded interstitial";
        case AdFormat::AppOpen:
            return "App open";
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::MRec:
            return "MRec";
    }
    return "Ad";
}

// Held as an engine service so that the cached pointer belongs to one engine. tried is separate
// from font so that a missing or failed font is not looked up and logged again for each ad.
struct CaptionFontSlot : EngineService {
    bool tried = false;
    Font* font = nullptr;
};
}  // namespace

FullScreenAdView::FullScreenAdView() {
    // After the UI's late update, so the ad covers the game's panels.
    _hook = Engine::Get().AddHook(
        Phase::AfterLateUpdate, [this] { Draw(); }, 1000);
}

FullScreenAdView::~FullScreenAdView() {
    if (!Engine::Exists()) return;
    // The hook's callback captures this, so it must not outlive the view.
    Engine::Get().RemoveHook(_hook);
    if (_window && WindowHost::Current() == _window) _window->RemoveEventHandler(_eventHandler);
}

bool FullScreenAdView::InWindow() {
    return WindowHost::Current() != nullptr;
}

// The y axis points up, so the button sits at the top right, below the countdown bar. On a 1080 x
// 1920 screen its corner is at x = 1080 - 72 - 24 = 984 and y = 1920 - 72 - 24 - 14 = 1810.
Rect FullScreenAdView::CloseButtonRect(float w, float h) {
    return {w - BUTTON_SIZE - BUTTON_MARGIN, h - BUTTON_SIZE - BUTTON_MARGIN - BAR_HEIGHT,
            BUTTON_SIZE, BUTTON_SIZE};
}

Font* FullScreenAdView::CaptionFont() {
    if (!Engine::Exists()) return nullptr;
    auto& slot = Engine::Get().Service<CaptionFontSlot>();
    if (!slot.tried) {
        slot.tried = true;
        RegisterUiTypes();  // the .ttf loader, when the game has not registered it yet
        if (Resources::Get().Exists(CAPTION_FONT))
            slot.font = Resources::Get().Load<Font>(CAPTION_FONT);  // logs why if it fails
        else
            Debug::LogWarning(std::string("ads: ") + CAPTION_FONT +
                              " is missing; the simulated ads show no text");
    }
    return slot.font;
}

int FullScreenAdView::CountdownNumber() const {
    if (!_showing || CountdownDone()) return 0;
    // Rounds up: with a countdown of 5 and 1.2 seconds elapsed, 3.8 shows as 4. The lower limit of
    // 1 keeps 0 for a finished countdown, even if the clock moves between the two reads.
    return std::max(1, static_cast<int>(std::ceil(_countdown - Elapsed())));
}

void FullScreenAdView::Begin(AdFormat format, const std::string& placement, float countdownSeconds,
                             bool closableEarly, CloseHandler onClose,
                             std::function<void()> onClick) {
    _showing = true;
    _title = std::string("Test ad \u00b7 ") + FormatCaption(format);
    _placementLine = placement.empty() ? "No placement" : "Placement: " + placement;
    _font = CaptionFont();
    _start = Engine::Get().realtimeAsDouble();
    // A negative countdown counts as 0, which lets the ad be closed at once.
    _countdown = std::max(0.f, countdownSeconds);
    _closableEarly = closableEarly;
    _onClose = std::move(onClose);
    _onClick = std::move(onClick);
    AttachToWindow();
}

void FullScreenAdView::End() {
    _showing = false;
    _onClose = nullptr;
    _onClick = nullptr;
}

float FullScreenAdView::Elapsed() const {
    if (!_showing) return 0.f;
    return static_cast<float>(Engine::Get().realtimeAsDouble() - _start);
}

void FullScreenAdView::Close() {
    if (!_showing) return;
    // Must be read before End: once _showing is false, Elapsed returns 0 and the countdown would
    // look unfinished.
    bool early = !CountdownDone();
    // End clears _onClose, so the handler is moved out first. It runs last, with the view already
    // hidden, and can therefore start another ad with Begin.
    CloseHandler handler = std::move(_onClose);
    End();
    if (handler) handler(early);
}

void FullScreenAdView::Click() {
    if (_showing && _onClick) _onClick();
}

void FullScreenAdView::AttachToWindow() {
    WindowHost* window = WindowHost::Current();
    // The handler stays attached between shows, so a later Begin in the same window must not add a
    // second one, which would handle each click twice.
    if (!window || window == _window) return;
    _window = window;
    _eventHandler = window->AddEventHandler([this](const SDL_Event& ev) { OnWindowEvent(ev); });
}

void FullScreenAdView::OnWindowEvent(const SDL_Event& ev) {
    if (!_showing) return;
    bool canClose = _closableEarly || CountdownDone();
    if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_ESCAPE) {
        if (canClose) Close();
        return;
    }
    if (ev.type != SDL_MOUSEBUTTONDOWN || ev.button.button != SDL_BUTTON_LEFT || !_window) return;
    int winW = 0, winH = 0;
    SDL_GetWindowSize(_window->window(), &winW, &winH);
    if (winW <= 0 || winH <= 0) return;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Scales window coordinates to screen pixels and flips y, as SDL counts down from the top. In
    // a 540 x 960 window with a 1080 x 1920 screen, a press at (510, 30) becomes (1020, 1860),
    // inside the close button.
    float x = ev.button.x * w / static_cast<float>(winW);
    float y = h - ev.button.y * h / static_cast<float>(winH);
    if (CloseButtonRect(w, h).Contains(x, y)) {
        if (canClose) Close();
        // A press on the button before closing is allowed is swallowed, so it does not count as a
        // click on the ad.
        return;
    }
    Click();
}

void FullScreenAdView::Draw() {
    if (!_showing) return;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // 1 at 1080 x 1920 and 0.5 at 540 x 960. The smaller ratio wins, so 1920 x 1080 gives 0.5625;
    // the floor of 0.3 stops text from vanishing in tiny windows.
    float k = std::max(0.3f, std::min(w / 1080.f, h / 1920.f));  // captions keep their share
    DrawList2D& list = Overlay2D::List();
    list.AddRect(0, 0, w, h, Color(0.05f, 0.06f, 0.10f, 0.96f));
    list.AddRect(w * 0.1f, h * 0.25f, w * 0.8f, h * 0.5f, Color(0.20f, 0.45f, 0.85f, 1.f));
    if (_font) {
        Color white(1.f), soft(0.85f, 0.9f, 1.f, 1.f);
        // Long format or placement names shrink to fit the card.
        auto fit = [&](const std::string& line, float size) {
            float width = Text::LineWidth(_font, line, size);
            return width > w * 0.74f ? size * w * 0.74f / width : size;
        };
        Text::DrawLine(list, _font, _title, fit(_title, 72.f * k),
                       {w * 0.5f, h * 0.75f - 110.f * k}, TextAnchor::MiddleCenter, white);
        Text::DrawLine(list, _font, _placementLine, fit(_placementLine, 44.f * k),
                       {w * 0.5f, h * 0.5f}, TextAnchor::MiddleCenter, soft);
        Text::DrawLine(list, _font, "Tap the card to click the ad", 34.f * k,
                       {w * 0.5f, h * 0.25f + 80.f * k}, TextAnchor::MiddleCenter, soft);
    }
    // The share of the countdown left: 2 of 5 seconds elapsed gives 0.6 of the width. A zero
    // countdown skips the division and draws no bar.
    float remaining = _countdown > 0.f ? std::max(0.f, 1.f - Elapsed() / _countdown) : 0.f;
    if (remaining > 0.f)
        list.AddRect(0, h - BAR_HEIGHT, w * remaining, BAR_HEIGHT, Color(1, 0.8f, 0.2f, 1));
    Rect b = CloseButtonRect(w, h);
    if (!CountdownDone()) {
        // The seconds left where the close button will be; it already works when closable early.
        list.AddRect(b.x, b.y, b.width, b.height,
                     _closableEarly ? Color(0.5f, 0.5f, 0.5f, 0.8f) : Color(0.f, 0.f, 0.f, 0.45f));
        // Room for the longest 32-bit int, "-2147483648", and its terminator.
        char digits[12];
        std::snprintf(digits, sizeof digits, "%d", CountdownNumber());
        if (_font)
            Text::DrawLine(list, _font, digits, b.height * 0.6f,
                           {b.x + b.width * 0.5f, b.y + b.height * 0.5f}, TextAnchor::MiddleCenter,
                           Color(1.f));
        return;
    }
    list.AddRect(b.x, b.y, b.width, b.height, Color(0.95f, 0.95f, 0.95f, 1));
    // An X: two thin diagonal quads.
    Vector2 c{b.x + b.width * 0.5f, b.y + b.height * 0.5f};
    // r is half the X's extent and t sets the stroke's thickness: a 72-pixel button gives 21.6 and
    // 4.32. With s = 1 the quad runs from bottom left to top right; s = -1 mirrors it vertically.
    float r = b.width * 0.3f, t = b.width * 0.06f;
    for (float s : {1.f, -1.f}) {
        Quad2D q;
        q.color = Color(0.1f, 0.1f, 0.1f, 1);
        q.corners[0] = c + Vector2(-r - t, -s * r + s * t);
        q.corners[1] = c + Vector2(-r + t, -s * r - s * t);
        q.corners[2] = c + Vector2(r + t, s * r - s * t);
        q.corners[3] = c + Vector2(r - t, s * r + s * t);
        list.Add(q);
    }
}

}  // namespace engine
