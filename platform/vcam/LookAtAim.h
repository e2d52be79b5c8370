#pragma once
#include "platform/core/Math.h"
#include "platform/vcam/CameraAim.h"

namespace engine {

template <class T>
class TypeBuilder;

// Turns the camera to look at its look-at target, damped on heading and on pitch.
class LookAtAim : public CameraAim {
public:
    Vector3 trackedObjectOffset{0.f};  // world-space shift of the point looked at
    float horizontalDamping = 0.5f;    // seconds, on the heading
    float verticalDamping = 0.5f;      // seconds, on the pitch

    static void Reflect(TypeBuilder<LookAtAim>& t);
    void TurnCamera(VirtualCamera& camera, float deltaTime, bool snap) override;
};

}  // namespace engine
