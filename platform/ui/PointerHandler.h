#pragma once
#include "platform/core/Math.h"

namespace engine {

class Graphic;

// One pointer (finger, or the mouse as finger 0) as the event system reports it.
struct PointerEventData {
    int fingerId = 0;
    Vector2 position{0.f};       // screen pixels, (0, 0) bottom-left
    Vector2 pressPosition{0.f};  // where the press began
    Vector2 delta{0.f};          // since the last frame
    Graphic* hit = nullptr;      // the raycast target under the pointer now
};

// Components that take pointer events (widgets, or game components on a raycast target or
// above it). The event system sends them to the nearest handler up from the hit graphic.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Released over the same handler that was pressed.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    // Focus moved elsewhere (a press on something else).
    virtual void OnDeselect() {}
};

}  // namespace engine
