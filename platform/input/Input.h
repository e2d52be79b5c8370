#pragma once
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.f};       // pixels, (0, 0) bottom-left
    Vector2 deltaPosition{0.f};  // since the last frame
    float deltaTime = 0.f;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// Touches of this frame. On the desktop the left mouse button is finger 0. Tests and replays
// inject touches; the window host feeds real ones.
class Input : public EngineService {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static bool touchSupported();
    static bool multiTouchEnabled();

    // Scripted input for the headless host: the finger's state for the next frame.
    static void InjectTouchDown(int fingerId, Vector2 position);
    static void InjectTouchMove(int fingerId, Vector2 position);
    static void InjectTouchUp(int fingerId, Vector2 position);
};

}  // namespace engine
