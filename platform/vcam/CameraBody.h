#pragma once
#include "platform/core/Component.h"

namespace engine {

class VirtualCamera;

// Moves a virtual camera's position each frame (its "body"); sits beside the VirtualCamera.
class CameraBody : public Component {
public:
    bool IsBehaviour() const override { return false; }  // the brain drives it, not the loop
    void Awake() override;

    // snap: place the camera where it belongs, without damping (the camera just went live).
    virtual void MoveCamera(VirtualCamera& camera, float deltaTime, bool snap) = 0;
};

}  // namespace engine
