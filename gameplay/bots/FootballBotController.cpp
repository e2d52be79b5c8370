/*
 * Moves a football bot towards targetPosition, which Update renews and FixedUpdate steers to. New
 * targets come from the shared OnCloseTarget event, on a timer or on arrival. The collision
 * callbacks keep the grounded flag that decides how strong the push is.
 */
#include "gameplay/bots/FootballBotController.h"

#include "gameplay/bots/BotSteering.h"

#include <cmath>

#include "gameplay/entities/BallGraphics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

engine::FuncEvent<engine::Vector3, bool> FootballBotController::OnCloseTarget;

void FootballBotController::Reflect(engine::TypeBuilder<FootballBotController>& t) {
    t.Field("ballGraphics", &FootballBotController::ballGraphics)
        .Field("botBody", &FootballBotController::botBody)
        .Field("rollingForce", &FootballBotController::rollingForce)
        .Field("minDistance", &FootballBotController::minDistance)
        .Field("decreasePercentage", &FootballBotController::decreasePercentage)
        .Field("maxSpeed", &FootballBotController::maxSpeed)
        .Field("forceMode", &FootballBotController::forceMode)
        .Field("collisionMask", &FootballBotController::collisionMask)
        .Field("root", &FootballBotController::root)
        .Field("rollablePart", &FootballBotController::rollablePart)
        .Field("rotateInterpolation", &FootballBotController::rotateInterpolation)
        .Field("timeStepToUpdate", &FootballBotController::timeStepToUpdate)
        .Field("probability", &FootballBotController::probability)
        .Field("drag", &FootballBotController::drag)
        .Field("dragInterpolation", &FootballBotController::dragInterpolation)
        .Field("IsActive", &FootballBotController::IsActive);
}

void FootballBotController::InitGraphic(const BallGraphicProperty* graphic) {
    if (auto* graphics = ballGraphics.get()) graphics->InitGraphic(graphic);
}

void FootballBotController::ReleaseBall() {
    if (auto* graphics = ballGraphics.get()) graphics->ClearDecorate();
}

void FootballBotController::Start() {
    // Without a battle to ask, the bot holds its place instead of rolling to the origin.
    targetPosition = transform()->position();
    // With no handler attached this leaves the position set above untouched.
    AskForTarget(true);
    // The force is zero before this copy, so earlier physics steps add no push. Later changes to
    // rollingForce do not reach it.
    _movingForce = rollingForce;
}

void FootballBotController::Update() {
    // IsActive starts false; until it is set the bot neither counts time nor moves itself, though
    // collisions still update the grounded flag.
    if (!IsActive) return;
    _delayTime += engine::Time::deltaTime();
    if (_delayTime >= timeStepToUpdate) {
        _delayTime = 0.f;
        Retarget();
    }
    // Arrival leaves the timer running, so a timed change may follow soon after.
    if (engine::Distance(transform()->position(), targetPosition) <= minDistance) Retarget();
}

void FootballBotController::Retarget() {
    // The probability is that of not going for the ball: at 0.4 a draw of 0.3 asks for a point
    // near it and 0.7 for the ball itself, which wins about six times in ten.
    _canGoToBall = engine::Random::value() >= probability;
    AskForTarget(_canGoToBall);
}

void FootballBotController::AskForTarget(bool wantsBall) {
    if (OnCloseTarget.Empty()) return;
    targetPosition = OnCloseTarget(wantsBall);
}

void FootballBotController::FixedUpdate() {
    if (!IsActive) return;
    engine::Rigidbody* body = botBody.get();
    if (!body) return;
    // Clamping comes first so that push, heading and roll work from a speed within maxSpeed.
    // Raising maxSpeed above _maxVelocity, 30, would bring the push's own throttle into play.
    ClampSpeed(*body);
    Push(*body);
    RotateRoot(*body);
    RollPart(*body);
}

void FootballBotController::ClampSpeed(engine::Rigidbody& body) const {
    const engine::Vector3 velocity = body.velocity();
    // Vertical speed counts too, so fast falls are also slowed: at the default 24, (0, -30, 0)
    // becomes (0, -24, 0).
    if (engine::Magnitude(velocity) > maxSpeed)
        body.SetVelocity(engine::Normalized(velocity) * maxSpeed);
}

void FootballBotController::Push(engine::Rigidbody& body) {
    // The braces fill the struct by position; swapping two floats would still compile, so keep the
    // order of its declaration.
    BotSteering::PushToward(body, transform()->position(), targetPosition, _isCollided,
                            {_movingForce, _maxVelocity, _currentDrag, drag, dragInterpolation,
                             decreasePercentage, forceMode});
}

void FootballBotController::RotateRoot(const engine::Rigidbody& body) {
    BotSteering::TurnToVelocity(root.get(), body, _angleVelocity, rotateInterpolation);
}

void FootballBotController::RollPart(const engine::Rigidbody& body) {
    BotSteering::Roll(rollablePart.get(), body);
}

bool FootballBotController::IsGround(const engine::Collision& collision) const {
    return BotSteering::OnLayers(collision, collisionMask);
}

void FootballBotController::OnCollisionEnter(const engine::Collision& collision) {
    if (IsGround(collision)) _isCollided = true;
}

void FootballBotController::OnCollisionStay(const engine::Collision& collision) {
    // Exit clears the flag without counting contacts, so a bot that leaves one ground collider
    // while resting on another is marked grounded again here.
    if (IsGround(collision)) _isCollided = true;
}

void FootballBotController::OnCollisionExit(const engine::Collision& collision) {
    if (IsGround(collision)) _isCollided = false;
}
