/*
 * Prints the first touch's movement on a label and prepares the canvas scaling for the overlay.
 * Awake records the camera and screen size, Start launches a routine that waits a frame before
 * finding the ball and matching the scaler to the canvas, and Update refreshes the label while a
 * touch is down.
 */
#include "gameplay/levels/TestTouch.h"

#include <cstdio>
#include <string>

#include "platform/async/RoutineRunner.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace {
const std::string PLAYER_TAG = "Player";

// The engine's text form of a 2-vector, three decimals.
std::string VectorText(engine::Vector2 v) {
    // snprintf stops at the buffer size, so at most 63 characters are returned.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.3f, %.3f)", v.x, v.y);
    return buffer;
}
}  // namespace

void TestTouch::Reflect(engine::TypeBuilder<TestTouch>& t) {
    t.Field("canvasRect", &TestTouch::canvasRect)
        .Field("ball", &TestTouch::ball)
        .Field("canvasScaler", &TestTouch::canvasScaler)
        .Field("rect", &TestTouch::rect)
        .Field("directionText", &TestTouch::directionText)
        .Field("radiusText", &TestTouch::radiusText);
}

// Scales each axis by reference over current resolution: with 1080 against 540, pixel 270 becomes
// 540. The reference is zero until FindBall has set it, and so is the result.
engine::Vector2 TestTouch::ConvertPixelPositionFromCanvas(engine::Vector2 pixelPosition) const {
    return {pixelPosition.x * _referenceResolution.x / _currentResolution.x,
            pixelPosition.y * _referenceResolution.y / _currentResolution.y};
}

void TestTouch::Awake() {
    _cam = engine::Camera::main();
    _currentResolution = engine::Vector2(static_cast<float>(engine::Screen::width()),
                                         static_cast<float>(engine::Screen::height()));
}

void TestTouch::Start() {
    engine::StartRoutine(this, FindBall());
}

engine::Routine TestTouch::FindBall() {
    // The ball is spawned in the play scene's first frame.
    co_yield nullptr;
    // The play scene's one live ball carries the player tag.
    if (engine::GameObject* current = engine::Engine::Get().FindWithTag(PLAYER_TAG))
        ball = current->transform();
    engine::RectTransform* canvas = canvasRect.get();
    engine::CanvasScaler* scaler = canvasScaler.get();
    // The ball may already be set by now; just the scaling is skipped.
    if (!canvas || !scaler) co_return;
    const engine::Rect area = canvas->rect();
    scaler->referenceResolution = engine::Vector2(area.width, area.height);
    _referenceResolution = scaler->referenceResolution;
}

void TestTouch::Update() {
    if (engine::Input::touchCount() == 0) return;
    touch = engine::Input::GetTouch(0);
    const engine::Vector2 screen(static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height()));
    // Divides per axis: a move of (54, 96) on a 1080 by 1920 screen gives (0.050, 0.050).
    const engine::Vector2 fraction = touch.deltaPosition / screen;
    if (engine::Text* label = radiusText.get())
        label->SetText(VectorText(touch.deltaPosition) + " \n " + VectorText(fraction));
}
