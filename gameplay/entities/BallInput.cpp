/*
 * Each frame turns the first finger's drag into a world-space steering vector and then adjusts the
 * follow camera to the ball's motion. The drag is scaled by the screen size, laid on the ground
 * plane and rotated to the camera's flat heading; when input is blocked or absent the vector is
 * zero. The camera step runs regardless of input and reads the rigid body's velocity and the
 * ball's ground contact. InitCamera has to supply the camera's transposer before binding and
 * damping are adjusted, while steering needs only the camera itself.
 */
#include "gameplay/entities/BallInput.h"

#include <cmath>

#include "gameplay/entities/BallController.h"
#include "gameplay/manager/GameManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

namespace Velmaro::Scripts::GameEntities::Player {

void BallInput::Reflect(engine::TypeBuilder<BallInput>& t) {
    t.Field("cameraLookPoint", &BallInput::cameraLookPoint)
        .Field("height", &BallInput::height)
        .Field("heighOffset", &BallInput::heighOffset)
        .Field("cameraLookUpSmoothdamp", &BallInput::cameraLookUpSmoothdamp)
        .Field("slowVelocity", &BallInput::slowVelocity)
        .Field("fastZDamping", &BallInput::fastZDamping)
        .Field("slowZDamping", &BallInput::slowZDamping)
        .Field("changeDampingVelocity", &BallInput::changeDampingVelocity)
        .Field("dampingInterpolation", &BallInput::dampingInterpolation)
        .Field("ballRoot", &BallInput::ballRoot)
        .Field("ballBody", &BallInput::ballBody)
        .Field("worldPointer", &BallInput::worldPointer)
        .Field("followerCamera", &BallInput::followerCamera);
}

void BallInput::Awake() {
    _ballController = GetComponent<BallController>();
    // Looked up once here; the frame loop never searches by name.
    if (!worldPointer)
        if (engine::GameObject* pointer = engine::Engine::Get().Find("WorldPointer"))
            worldPointer = pointer->transform();
}

// Caches the transposer along with the camera. Setting followerCamera alone leaves _transposer
// empty, and SetLookPoint then stops after moving the look point.
void BallInput::InitCamera(engine::VirtualCamera* camera) {
    if (!camera) return;
    followerCamera = camera;
    _transposer = camera->GetBody<engine::Transposer>();
}

// Needs followerCamera to be set already. The camera follows the look point but aims at the ball,
// so moving the look point shifts the camera's position while the ball stays its target.
void BallInput::InitCameraFollow() {
    engine::VirtualCamera* camera = followerCamera.get();
    if (!camera) return;
    camera->SetFollow(cameraLookPoint.get());
    camera->SetLookAt(transform());
}

void BallInput::OnDisable() {
    if (engine::Transform* look = cameraLookPoint.get()) look->SetLocalPosition(engine::Vec3::zero);
}

// Blocked input must zero the vector, otherwise the last drag would go on being reported through
// InputMovement.
void BallInput::Update() {
    if (CanReadInput())
        ReadTouch();
    else
        inputMovement = engine::Vec3::zero;
    SetLookPoint();
}

bool BallInput::CanReadInput() const {
    const Manager::GameManager* game = Manager::GameManager::Instance();
    // With no game manager (the stand-alone level driver) the player always steers.
    if (!game) return true;
    return game->IsControllable && !engine::Input::IsPointerOverUi();
}

// Only a finger that moved this frame steers; one held still yields a zero vector. Dividing by the
// screen size makes the drag independent of resolution: 108 pixels across a 1080-pixel width gives
// 0.1. The size checks also keep the division away from zero.
void BallInput::ReadTouch() {
    if (engine::Input::touchCount() == 0) {
        inputMovement = engine::Vec3::zero;
        return;
    }
    touch = engine::Input::GetTouch(0);
    touchInputVector = engine::Vector2(0.f);
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (touch.phase == engine::TouchPhase::Moved && width > 0 && height > 0) {
        touchInputVector = engine::Vector2(touch.deltaPosition.x / static_cast<float>(width),
                                           touch.deltaPosition.y / static_cast<float>(height));
        // A fling longer than the screen pushes no harder than one that spans it.
        if (glm::dot(touchInputVector, touchInputVector) > 1.f)
            touchInputVector = engine::Normalized(touchInputVector);
    }
    // Screen up becomes forward: the drag's y goes into z, and the rotation that follows turns it
    // to the camera's heading.
    inputMovement = engine::Vector3(touchInputVector.x, 0.f, touchInputVector.y);
    RotatePointerController();
}

// Dropping y before normalizing keeps the steering strength independent of the camera's tilt.
// Without a camera the result is zero, which also makes the dot product in SetLookPoint zero and
// so never locks the binding.
engine::Vector3 BallInput::CameraFlatForward() const {
    const engine::VirtualCamera* camera = followerCamera.get();
    if (!camera) return engine::Vec3::zero;
    engine::Vector3 forward = camera->transform()->forward();
    forward.y = 0.f;
    return engine::Normalized(forward);
}

// Rotates inputMovement in place, so it must run exactly once on each fresh drag vector. The
// pointer, when there is one, is turned to the same heading that steers the ball.
void BallInput::RotatePointerController() {
    const engine::Quaternion facing = engine::Quat::LookRotation(CameraFlatForward());
    if (engine::Transform* pointer = worldPointer.get()) {
        pointer->SetRotation(facing);
        inputMovement = pointer->rotation() * inputMovement;
    } else {
        inputMovement = facing * inputMovement;
    }
    inputMovement.y = 0.f;
}

void BallInput::SetLookPoint() {
    engine::Transform* look = cameraLookPoint.get();
    const engine::Rigidbody* body = ballBody.get();
    if (!look || !body) return;
    // A kinematic body is not driven by forces, so the look point snaps to the centre and the
    // camera's binding and damping stay as they were.
    if (body->isKinematic()) {
        look->SetLocalPosition(engine::Vec3::zero);
        return;
    }
    const engine::Vector3 velocity = body->velocity();
    const float speed = engine::Magnitude(velocity);
    const bool grounded = _ballController && _ballController->IsSphereCollided();
    // A barely moving ball has no direction: the jitter of a resting contact would swing the
    // look point a full height either way.
    float fall = speed >= slowVelocity
                     ? glm::dot(velocity / speed, engine::Normalized(engine::Physics::gravity()))
                     : 0.f;
    // A ball pushed up by the ground (settling on a fresh spawn, climbing a ramp) keeps the
    // camera at its height; only a ball rising through the air lowers the look point.
    if (fall < 0.f && grounded) fall = 0.f;
    // The value of fall runs from 1 (straight down) to -1 (straight up). With height 7.5 and
    // heighOffset 0.5, a straight drop aims for 7.5 above the ball and a straight rise in the air
    // for 0.5 * -1 * 7.5 = -3.75.
    const float factor = fall >= 0.f ? 1.f : heighOffset;
    const float targetHeight = factor * fall * height;
    engine::Transposer* transposer = _transposer.get();
    const float dt = engine::Time::deltaTime();
    const float step = engine::Time::fixedDeltaTime();
    // The smoothing time is counted in physics steps: a setting of 20 with a 0.02 s step gives 0.4
    // s. The motion itself advances by the frame time.
    const float y =
        engine::Mathf::SmoothDamp(look->localPosition().y, targetHeight, _lookUpVelocity,
                                  cameraLookUpSmoothdamp * step, engine::Mathf::Infinity, dt);
    look->SetLocalPosition(engine::Vector3(0.f, y, 0.f));

    if (!transposer) return;
    const engine::Transform* root = ballRoot.get();
    const engine::Vector3 heading = root ? root->forward() : transform()->forward();
    const float toward = glm::dot(CameraFlatForward(), heading);
    // Rolling back toward the camera on the ground swings the camera round behind the ball.
    // Both are unit vectors, so the lower bound of -1 holds but for rounding.
    const bool lock = toward < 0.f && speed >= slowVelocity && grounded;
    transposer->bindingMode = lock ? engine::Transposer::BindingMode::LockToTargetWithWorldUp
                                   : engine::Transposer::BindingMode::SimpleFollowWithWorldUp;

    // The damping values are themselves eased, so crossing changeDampingVelocity does not jolt the
    // camera. Depth goes by total speed and height by vertical speed alone: at 20 forward and 3
    // down, with the threshold at 15, zDamping heads for fastZDamping and yDamping for
    // slowZDamping. Each keeps its own velocity state for SmoothDamp.
    const float dampTime = dampingInterpolation * step;
    const float forwardTarget = speed >= changeDampingVelocity ? fastZDamping : slowZDamping;
    transposer->zDamping =
        engine::Mathf::SmoothDamp(transposer->zDamping, forwardTarget, _zDampingVelocity, dampTime,
                                  engine::Mathf::Infinity, dt);
    const float verticalTarget =
        std::fabs(velocity.y) >= changeDampingVelocity ? fastZDamping : slowZDamping;
    transposer->yDamping =
        engine::Mathf::SmoothDamp(transposer->yDamping, verticalTarget, _yDampingVelocity, dampTime,
                                  engine::Mathf::Infinity, dt);
}

}  // namespace Velmaro::Scripts::GameEntities::Player
