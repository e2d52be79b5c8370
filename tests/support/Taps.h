#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

// A finger down on the middle of the object's rectangle as drawn, a frame, the finger up, a
// frame: how a player taps a button. False (and no touch) when the object has no rectangle.
template <class StepFrame>
bool TapRect(const engine::GameObject* go, StepFrame&& step) {
    auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    const engine::Vector2 at((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
    engine::Input::InjectTouchDown(0, at);
    step();
    engine::Input::InjectTouchUp(0, at);
    step();
    return true;
}
