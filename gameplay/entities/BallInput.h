#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vcam/Transposer.h"
#include "platform/vcam/VirtualCamera.h"

namespace Velmaro::Scripts::GameEntities::Player {

class BallController;

// Turns the player's one-finger drag into the ball's steering vector, relative to the follow
// camera's flat heading, and feeds that camera: its targets, the look point that rises and
// sinks with the ball's vertical motion, and the body's binding and damping by speed.
class BallInput : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<BallInput>& t);

    engine::Ref<engine::Transform> cameraLookPoint;
    float height = 7.5f;
    float heighOffset = 0.5f;
    float cameraLookUpSmoothdamp = 20.f;
    float slowVelocity = 1.f;
    float fastZDamping = 1.f;
    float slowZDamping = 0.5f;
    float changeDampingVelocity = 15.f;
    float dampingInterpolation = 20.f;
    engine::Ref<engine::Transform> ballRoot;
    engine::Ref<engine::Rigidbody> ballBody;
    engine::Ref<engine::Transform> worldPointer;
    engine::Ref<engine::VirtualCamera> followerCamera;

    // The steering vector in the world; y is always 0.
    const engine::Vector3& InputMovement() const { return inputMovement; }
    void InitCamera(engine::VirtualCamera* camera);
    void InitCameraFollow();

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool CanReadInput() const;
    void ReadTouch();
    void RotatePointerController();
    void SetLookPoint();
    engine::Vector3 CameraFlatForward() const;

    engine::Vector3 inputMovement{0.f};
    engine::Vector2 touchInputVector{0.f};
    engine::Touch touch;
    engine::Ref<engine::Transposer> _transposer;
    engine::Ref<BallController> _ballController;
    float _lookUpVelocity = 0.f;
    float _zDampingVelocity = 0.f;
    float _yDampingVelocity = 0.f;
};

}  // namespace Velmaro::Scripts::GameEntities::Player
