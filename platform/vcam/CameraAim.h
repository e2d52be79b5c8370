#pragma once
#include "platform/core/Component.h"

namespace engine {

class VirtualCamera;

// Turns a virtual camera each frame (its "aim"), after the body has moved it.
class CameraAim : public Component {
public:
    bool IsBehaviour() const override { return false; }  // the brain drives it, not the loop
    void Awake() override;

    // snap: turn straight to the target, without damping.
    virtual void TurnCamera(VirtualCamera& camera, float deltaTime, bool snap) = 0;
};

}  // namespace engine
