/*
 * Drives the player's ball. FixedUpdate tests the ground, limits the speed, turns the models and
 * applies the input force, leaving its findings in _isSphereCollided and _isRayCasted; Update
 * reads those to detect a fatal fall and to publish ground contact. Trigger contacts are told
 * apart by tag and become events, mostly on subjects shared by all balls. Once dead, the ball
 * reports no further death until ActiveBall has frozen it, waited out the stun and released it.
 */
#include "gameplay/entities/BallController.h"

#include <cmath>
#include <string>

#include "framework/pool/EffectContainer.h"
#include "framework/pool/SimplePool.h"
#include "framework/util/ParticleEffectUtilities.h"
#include "gameplay/entities/BallGraphics.h"
#include "gameplay/entities/BallInput.h"
#include "gameplay/levels/CheckPoint.h"
#include "gameplay/levels/PickUp.h"
#include "platform/async/LifetimeTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

namespace Velmaro::Scripts::GameEntities::Player {

namespace {
// Made once, so the trigger test compares without building strings.
const std::string PICK_UP_TAG = "PickUp";
// These must equal the tags on the level objects letter for letter; OnTriggerEnter ignores a
// collider with any other tag.
const std::string NEXT_LEVEL_TAG = "NextLevel";
const std::string CHECK_POINT_TAG = "CheckPoint";
const std::string PORTAL_TAG = "Portal";
const std::string DEADZONE_TAG = "Deadzone";
}  // namespace

void BallController::Reflect(engine::TypeBuilder<BallController>& t) {
    t.Field("ballInput", &BallController::ballInput)
        .Field("ballGraphics", &BallController::ballGraphics)
        .Field("coinHitEffect", &BallController::coinHitEffect)
        .Field("collideHitEffect", &BallController::collideHitEffect)
        .Field("ballBody", &BallController::ballBody)
        .Field("forceMode", &BallController::forceMode)
        .Field("collisionMask", &BallController::collisionMask)
        .Field("rollingSpeed", &BallController::rollingSpeed)
        .Field("spin", &BallController::spin)
        .Field("maxSpeed", &BallController::maxSpeed)
        .Field("rotateInterpolation", &BallController::rotateInterpolation)
        .Field("stunDuration", &BallController::stunDuration)
        .Field("fallDuration", &BallController::fallDuration)
        .Field("fallDownVelocity", &BallController::fallDownVelocity)
        .Field("decreaseForceCoefficient", &BallController::decreaseForceCoefficient)
        .Field("ballRoot", &BallController::ballRoot)
        .Field("rotateGraphic", &BallController::rotateGraphic)
        .Field("inventoryCameraPoint", &BallController::inventoryCameraPoint);
}

// Built on first use, so it does not depend on the order in which static objects are set up, and
// kept until the program ends. A listener with a shorter life has to end its own subscription.
engine::Subject<PickUp*>& BallController::PickUpCollectedSubject() {
    static engine::Subject<PickUp*> subject;
    return subject;
}
engine::Subject<engine::Transform*>& BallController::CheckPointSubject() {
    static engine::Subject<engine::Transform*> subject;
    return subject;
}
engine::Subject<bool>& BallController::FallenSubject() {
    static engine::Subject<bool> subject;
    return subject;
}
engine::Subject<bool>& BallController::LevelCompleteSubject() {
    static engine::Subject<bool> subject;
    return subject;
}
engine::Subject<bool>& BallController::PortalChangeSubject() {
    static engine::Subject<bool> subject;
    return subject;
}

// Listeners get the receiving side only: they can subscribe but not push values.
engine::Observable<PickUp*> BallController::OnPickUpCollected() {
    return PickUpCollectedSubject().AsObservable();
}
engine::Observable<engine::Transform*> BallController::OnCheckPoint() {
    return CheckPointSubject().AsObservable();
}
engine::Observable<bool> BallController::OnFallen() {
    return FallenSubject().AsObservable();
}
engine::Observable<bool> BallController::OnLevelComplete() {
    return LevelCompleteSubject().AsObservable();
}
engine::Observable<bool> BallController::OnPortalChange() {
    return PortalChangeSubject().AsObservable();
}

void BallController::Awake() {
    // Taken in Awake because OnEnable, which runs after it, passes the token on.
    _token = engine::GetCancellationTokenOnDestroy(this);
    // Every decoration a skin puts on this ball learns its ball at once, not only the first
    // one the enable search finds (a pair of wings has one flapper per wing).
    if (BallGraphics* graphics = ballGraphics.get()) graphics->SetBallController(this);
}

void BallController::OnEnable() {
    // A pooled ball starts each life afresh: nothing of its last run carries over.
    _isSphereCollided = false;
    _isRayCasted = false;
    _fallTime = 0.f;
    _turnSmoothVelocity = 0.f;
    _groundVelocity = engine::Vec3::zero;
    // The token follows the destruction of the ball, not its disabling, so a search begun here may
    // finish on a ball that has been switched off meanwhile.
    FindDecorationAsync(_token).Forget();
}

void BallController::OnDisable() {
    // A ball parked in the pool must not wake up later and take the camera.
    _activeSource.Cancel();
}

void BallController::OnDestroy() {
    _activeSource.Cancel();
}

engine::Task BallController::FindDecorationAsync(engine::CancellationToken token) {
    // The skin is put on after the spawn, so look once it has had a frame to arrive.
    co_await engine::Task::NextFrame(token);
    BaseBallDecoration* decoration = gameObject()->GetComponentInChildren<BaseBallDecoration>();
    // Stored even when null, so a reused ball does not hold on to the decoration of its former
    // skin.
    _ballDecoration = decoration;
    if (decoration) decoration->InitController(this);
}

void BallController::SetBallPhysicActive(bool active) {
    // Remembered apart from the body, because Update uses it to report no ground contact while the
    // ball is frozen.
    _isPhysicActive = active;
    if (engine::Rigidbody* body = ballBody.get()) body->SetIsKinematic(!active);
}

void BallController::ActiveBall() {
    // Stopping the earlier run keeps two overlapping calls from each ending the stun at their own
    // time. A new source is needed since a cancelled one stays cancelled.
    _activeSource.Cancel();
    _activeSource = engine::CancellationTokenSource();
    ActiveBallAsync(_activeSource.Token()).Forget();
}

// The camera is set to follow before the ball can move, and _isDead is cleared last, so falls
// count again only once physics is back. Cancelling during the delay skips all of that: the ball
// stays frozen and, if it was dead, dead.
engine::Task BallController::ActiveBallAsync(engine::CancellationToken token) {
    SetBallPhysicActive(false);
    co_await engine::Task::Delay(stunDuration, token);
    if (BallInput* input = ballInput.get()) input->InitCameraFollow();
    SetBallPhysicActive(true);
    _isDead = false;
}

void BallController::InitGraphic(const BallGraphicProperty* graphic) {
    if (BallGraphics* graphics = ballGraphics.get()) graphics->InitGraphic(graphic);
}

void BallController::ClearDecorate() {
    if (BallGraphics* graphics = ballGraphics.get()) graphics->ClearDecorate();
}

void BallController::InitCamera(engine::VirtualCamera* camera) {
    if (BallInput* input = ballInput.get()) input->InitCamera(camera);
}

void BallController::ResetRotation(engine::Transform* checkPoint) {
    if (checkPoint) {
        const engine::Quaternion rotation = checkPoint->rotation();
        // With a body present the rotation goes through it, so that physics and transform agree.
        if (engine::Rigidbody* body = ballBody.get())
            body->SetRotation(rotation);
        else
            transform()->SetRotation(rotation);
    }
    // These are local rotations and are reset even without a check point, which clears the heading
    // and roll left from play.
    if (engine::Transform* root = ballRoot.get()) root->SetLocalRotation(engine::Quat::identity);
    if (engine::Transform* graphic = rotateGraphic.get())
        graphic->SetLocalRotation(engine::Quat::Euler(-90.f, 0.f, 0.f));
}

float BallController::BallSpeed() const {
    return engine::Magnitude(GetVelocity());
}

engine::Vector3 BallController::GetVelocity() const {
    const engine::Rigidbody* body = ballBody.get();
    return body ? body->velocity() : engine::Vec3::zero;
}

void BallController::FixedUpdate() {
    engine::Rigidbody* body = ballBody.get();
    if (!body) return;
    const engine::Vector3 position = transform()->position();
    // This has to come first: both the ray test and the force factor below use the result of this
    // step.
    _isSphereCollided = engine::Physics::CheckSphere(position, GROUND_CHECK_RADIUS, collisionMask);
    CheckRaycast(position, *body);
    ClampVelocity(*body);
    if (!body->isKinematic()) RotateBall(*body);
    RotateGraphic(*body);

    const float factor = _isSphereCollided ? 1.f : decreaseForceCoefficient;
    // With rollingSpeed 1000 and a 0.02 s step the amplitude is 20 on the ground; a coefficient of
    // 0.5 makes it 10 in the air.
    const float amplitude = factor * rollingSpeed * engine::Time::fixedDeltaTime();
    const BallInput* input = ballInput.get();
    const engine::Vector3 movement = input ? input->InputMovement() : engine::Vec3::zero;
    body->AddForce(movement * amplitude, forceMode);
}

void BallController::CheckRaycast(const engine::Vector3& position, const engine::Rigidbody& body) {
    // A touching or frozen ball counts as having ground below, which saves the ray and keeps
    // DeathManipulate from timing a fall.
    if (_isSphereCollided || body.isKinematic()) {
        _isRayCasted = true;
        return;
    }
    // The ray has no length limit: however high the ball flies, it is not falling to its death
    // while something on the mask lies below.
    _isRayCasted = engine::Physics::Raycast(position, engine::Vec3::down, engine::Mathf::Infinity,
                                            collisionMask);
}

void BallController::ClampVelocity(engine::Rigidbody& body) const {
    const engine::Vector3 velocity = body.velocity();
    // Comparing squares avoids a root. Vertical speed is limited as well, so fallDownVelocity
    // should lie well above -maxSpeed for the fall test to be reached.
    if (engine::SqrMagnitude(velocity) > maxSpeed * maxSpeed)
        body.SetVelocity(engine::ClampMagnitude(velocity, maxSpeed));
}

void BallController::RotateBall(const engine::Rigidbody& body) {
    engine::Transform* root = ballRoot.get();
    if (!root) return;
    const engine::Vector3 velocity = body.velocity();
    const engine::Vector3 heading =
        engine::Normalized(engine::Vector3(velocity.x, 0.f, velocity.z));
    const float targetYaw = std::atan2(heading.x, heading.z) * engine::Mathf::Rad2Deg;
    const float currentYaw = engine::Quat::EulerAngles(root->rotation()).y;
    // DeltaAngle gives the shortest signed turn. From 350 to 10 degrees the goal becomes 370, so
    // SmoothDamp, which knows no wrap, turns 20 degrees onward instead of 340 back.
    const float goal = currentYaw + engine::Mathf::DeltaAngle(currentYaw, targetYaw);
    const float step = engine::Time::fixedDeltaTime();
    // The smoothing time is counted in physics steps: 5 at 0.02 s gives 0.1 s, so a larger
    // rotateInterpolation turns the ball more slowly.
    const float yaw =
        engine::Mathf::SmoothDamp(currentYaw, goal, _turnSmoothVelocity, rotateInterpolation * step,
                                  engine::Mathf::Infinity, step);
    root->SetRotation(engine::Quat::Euler(0.f, yaw, 0.f));
}

void BallController::RotateGraphic(const engine::Rigidbody& body) {
    engine::Transform* graphic = rotateGraphic.get();
    if (!graphic) return;
    // Only motion relative to the ground rolls the model: a ball carried along by a platform at
    // the same velocity does not spin.
    engine::Vector3 relative = body.velocity() - _groundVelocity;
    relative.y = 0.f;
    // The angle is per physics step, so spin is tuned to the length of that step.
    const float degrees = engine::Magnitude(relative) * spin * GOLDEN_RATIO;
    graphic->Rotate(engine::Vec3::right, degrees, engine::Space::Self);
}

void BallController::Update() {
    // Runs before the report below, so a ball that dies of a fall in this frame already reports no
    // ground contact.
    DeathManipulate();
    _onMoveGroundSound.OnNext(_isSphereCollided && _isPhysicActive);
}

void BallController::DeathManipulate() {
    const engine::Rigidbody* body = ballBody.get();
    // The limit is compared with a signed speed: at -10, a ball at -12 is falling and one at -8 is
    // not. When any condition fails the timer restarts, so short drops do not add up.
    const bool falling = !_isDead && !_isRayCasted && body && body->velocity().y < fallDownVelocity;
    if (!falling) {
        _fallTime = 0.f;
        return;
    }
    _fallTime += engine::Time::deltaTime();
    if (_fallTime > fallDuration) Die(true);
}

void BallController::Die(bool raiseFall) {
    // One death is reported once, even if the ball enters a dead zone after a fall has already
    // killed it.
    if (_isDead) return;
    _isDead = true;
    _fallTime = 0.f;
    // A dead zone keeps the ball's physics on and plays no fall sound; it only reports.
    if (raiseFall) SetBallPhysicActive(false);
    // The ball's state is settled before listeners run, so one that calls ActiveBall in reply is
    // not undone afterwards.
    FallenSubject().OnNext(false);
    if (raiseFall) _onFall.OnNext(false);
}

void BallController::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* go = other->gameObject();
    if (go->CompareTag(PICK_UP_TAG)) {
        PickUp* pickUp = go->GetComponent<PickUp>();
        if (!pickUp) return;
        // Switched off before the event, so the same pick-up cannot be collected twice.
        other->SetEnabled(false);
        // The pick-up is still used below, so listeners must not destroy it.
        PickUpCollectedSubject().OnNext(pickUp);
        pickUp->DoJumpEffect(ballRoot.get());
        engine::Transform* at = pickUp->transform();
        PlayEffect(coinHitEffect.get(), at->position(), at->rotation(), 1.f);
    } else if (go->CompareTag(NEXT_LEVEL_TAG)) {
        // Switched off first here too, so rolling back through the gate does not complete the
        // level again.
        other->SetEnabled(false);
        LevelCompleteSubject().OnNext(false);
        _onPassGate.OnNext(false);
    } else if (go->CompareTag(CHECK_POINT_TAG)) {
        // Listeners receive the transform before the check point reacts to the touch.
        CheckPointSubject().OnNext(go->transform());
        if (auto* checkPoint = go->GetComponent<Levels::CheckPoint>())
            checkPoint->ReleaseOnCollide();
    } else if (go->CompareTag(PORTAL_TAG)) {
        // The collider stays on, so every new entry is reported.
        PortalChangeSubject().OnNext(true);
    } else if (go->CompareTag(DEADZONE_TAG)) {
        Die(false);
    }
}

void BallController::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.contactCount() <= 0 || !collision.collider()) return;
    const engine::ContactPoint& contact = collision.GetContact(collision.contactCount() - 1);
    // Only a contact closer than the threshold makes an effect. Written as a negated less-than,
    // the test also rejects a NaN.
    if (!(contact.separation < HIT_SEPARATION)) return;
    const engine::Vector3 point = collision.collider()->ClosestPoint(transform()->position());
    // The size grows with impact speed up to 1: half of HIT_FULL_SIZE_SPEED gives 0.5, twice that
    // speed still 1.
    const float size =
        std::min(engine::Magnitude(collision.relativeVelocity()) / HIT_FULL_SIZE_SPEED, 1.f);
    PlayEffect(collideHitEffect.get(), point, collision.collider()->transform()->rotation(), size);
}

void BallController::OnCollisionStay(const engine::Collision& collision) {
    const engine::Collider* other = collision.collider();
    const engine::Rigidbody* otherBody = collision.rigidbody();
    const bool onMask = other && (collisionMask & (1 << other->gameObject()->layer())) != 0;
    // Ground without a body counts as standing still. With several contacts the last call decides.
    _groundVelocity = onMask && otherBody ? otherBody->velocity() : engine::Vec3::zero;
}

void BallController::OnCollisionExit(const engine::Collision&) {
    // Leaving any collider clears the value; if the ball still rests on moving ground, the next
    // OnCollisionStay sets it again.
    _groundVelocity = engine::Vec3::zero;
}

void BallController::PlayEffect(engine::ParticleSystem* effectTemplate,
                                const engine::Vector3& position, const engine::Quaternion& rotation,
                                float scale) {
    if (!effectTemplate) return;
    engine::ParticleSystem* effect =
        SimplePool::Spawn(effectTemplate, EffectContainer::InstanceTransform(), position, rotation);
    if (!effect) return;
    // Set on every spawn, because a pooled effect may still have the size of an earlier, weaker
    // hit.
    effect->transform()->SetLocalScale(engine::Vector3(scale));
    ParticleEffectUtilities::PlayParticleEffect(effect);
}

}  // namespace Velmaro::Scripts::GameEntities::Player
