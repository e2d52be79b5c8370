#pragma once
#include "platform/core/Math.h"
#include "platform/vcam/CameraBody.h"

namespace engine {

template <class T>
class TypeBuilder;

// Keeps the camera at an offset from its follow target, damped per axis of the binding frame.
class Transposer : public CameraBody {
public:
    enum class BindingMode {
        // The offset turns with the target's heading (yaw only; up stays the world's up).
        LockToTargetWithWorldUp,
        // The camera keeps its own side of the target and takes the offset's flat distance and
        // height: it follows the target's position without swinging round when the target turns.
        SimpleFollowWithWorldUp
    };

    BindingMode bindingMode = BindingMode::LockToTargetWithWorldUp;
    Vector3 followOffset{0.f, 0.f, -10.f};
    // Seconds to close the gap on the frame's right, up and forward axes; 0 is rigid.
    float xDamping = 1.f;
    float yDamping = 1.f;
    float zDamping = 1.f;

    static void Reflect(TypeBuilder<Transposer>& t);

    // The frame the offset and the damping are taken in, for the camera at cameraPosition.
    Quaternion BindingFrame(const Vector3& cameraPosition, const Transform& target) const;
    void MoveCamera(VirtualCamera& camera, float deltaTime, bool snap) override;

private:
    Quaternion _lastFrame{1, 0, 0, 0};  // kept for a target or camera looking straight up or down
};

}  // namespace engine
