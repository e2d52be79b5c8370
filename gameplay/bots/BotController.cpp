/*
 * Steers a ball from node to node. InitWayPath fills the node list, and Start records the body's
 * drag and begins a delay that disabling the bot cancels. After the delay, each FixedUpdate caps
 * the speed, picks a target, pushes, turns and rolls. ChooseTarget leaves the target position,
 * force and speed limit in members that Push hands to BotSteering, so it has to run first. The
 * collision callbacks maintain the ground-contact flag that Push also passes on.
 */
#include "gameplay/bots/BotController.h"

#include "gameplay/bots/BotSteering.h"

#include <cmath>

#include "gameplay/entities/BallGraphics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

void BotController::Reflect(engine::TypeBuilder<BotController>& t) {
    t.Field("ballGraphics", &BotController::ballGraphics)
        .Field("botBody", &BotController::botBody)
        .Field("force", &BotController::force)
        .Field("maxSpeed", &BotController::maxSpeed)
        .Field("decreasePercentage", &BotController::decreasePercentage)
        .Field("waypointParent", &BotController::waypointParent)
        .Field("collisionLayer", &BotController::collisionLayer)
        .Field("forceMode", &BotController::forceMode)
        .Field("movementType", &BotController::movementType)
        .Field("drag", &BotController::drag)
        .Field("dragInterpolation", &BotController::dragInterpolation)
        .Field("root", &BotController::root)
        .Field("rollablePart", &BotController::rollablePart)
        .Field("rotateInterpolation", &BotController::rotateInterpolation)
        .Field("IsActive", &BotController::IsActive);
}

void BotController::InitWayPath(engine::Transform* container) {
    waypoints.clear();
    if (!container) return;
    waypoints.reserve(container->children().size());
    // A child without a WaypointNode still takes a slot, as an empty reference, so indexes match
    // the child order and users of the list must expect null.
    for (engine::Transform* child : container->children())
        waypoints.emplace_back(child->gameObject()->GetComponent<WaypointNode>());
}

void BotController::InitGraphics(const BallGraphicProperty* graphic) {
    if (auto* graphics = ballGraphics.get()) graphics->InitGraphic(graphic);
}

void BotController::ReleaseBall() {
    if (auto* graphics = ballGraphics.get()) graphics->ClearDecorate();
}

void BotController::OnEnable() {
    // A cancelled source stays cancelled, so each enable needs a new one before Start hands its
    // token to the delay.
    _source = engine::CancellationTokenSource();
    _token = _source.Token();
}

void BotController::OnDisable() {
    _source.Cancel();
}

void BotController::Start() {
    if (const engine::Rigidbody* body = botBody.get()) _currentDrag = body->drag();
    // Without a parent set, nodes from an earlier InitWayPath call are kept.
    if (engine::Transform* container = waypointParent.get()) InitWayPath(container);
    // The bot's own force serves until ChooseTarget finds a node and takes over that node's force.
    _movingForce = force;
    StartAsync(_token).Forget();
}

engine::Task BotController::StartAsync(engine::CancellationToken token) {
    // Overrides whatever value the reflected field was given.
    IsActive = false;
    // A cancelled wait ends the routine here, so a bot disabled meanwhile stays inactive.
    co_await engine::Task::Delay(START_DELAY, token);
    IsActive = true;
}

void BotController::FixedUpdate() {
    if (!IsActive) return;
    engine::Rigidbody* body = botBody.get();
    if (!body) return;
    ClampSpeed(*body);
    ChooseTarget(*body);
    Push(*body);
    RotateRoot(*body);
    RollPart(*body);
}

void BotController::ClampSpeed(engine::Rigidbody& body) const {
    const engine::Vector3 velocity = body.velocity();
    // Keeps the direction and counts vertical speed too: with maxSpeed 24, a velocity of (30, 0,
    // 40) has length 50 and becomes (14.4, 0, 19.2).
    if (engine::Magnitude(velocity) >= maxSpeed)
        body.SetVelocity(engine::Normalized(velocity) * maxSpeed);
}

void BotController::ChooseTarget(engine::Rigidbody& body) {
    const engine::Vector3 position = transform()->position();
    if (!_currentWaypoint) {
        _currentWaypoint = movementType == BotMovementType::Random ? DrawRandomWaypoint()
                                                                   : ClosestWaypoint(position);
        // No nodes: keep pushing towards the last target.
        if (!_currentWaypoint) return;
    }
    const WaypointNode* node = _currentWaypoint.get();
    _movingForce = node->Force;
    // Set before the reach test, so in the step that reaches a node the push still aims at that
    // node; the next one becomes the target a step later.
    targetPosition = node->transform()->position();
    if (engine::Distance(position, targetPosition) > node->MinDistanceToReachWayPoint) return;

    // The node just reached limits the speed of the leg that follows, whereas force and jump come
    // from the next node. Zero or less means no limit of its own.
    _maxVelocity = node->MaxSpeed > 0.f ? node->MaxSpeed : UNLIMITED_VELOCITY;
    WaypointNode* next = movementType == BotMovementType::Random ? DrawRandomWaypoint()
                                                                 : node->GetRandomNextWaypoint();
    _currentWaypoint = next;
    // A dead end: the closest-node search finds the end node again next step.
    if (!next) return;
    _movingForce = next->Force;
    // Replaces the whole velocity, so horizontal speed is lost at take-off. With a 0.02 s step, a
    // HeightJump of 500 gives 10 units per second upwards.
    if (next->Decision == BotDecision::Jump)
        body.SetVelocity(engine::Vec3::up * engine::Time::fixedDeltaTime() * next->HeightJump);
}

// Scans the whole list and returns null when it is empty or holds only empty references.
WaypointNode* BotController::ClosestWaypoint(const engine::Vector3& position) const {
    WaypointNode* best = nullptr;
    float bestDistance = engine::Mathf::Infinity;
    for (const engine::Ref<WaypointNode>& ref : waypoints) {
        WaypointNode* node = ref.get();
        if (!node) continue;
        const float distance = engine::Distance(position, node->transform()->position());
        // Strictly closer only, so the first of equally close nodes wins.
        if (!best || distance < bestDistance) {
            best = node;
            bestDistance = distance;
        }
    }
    return best;
}

WaypointNode* BotController::DrawRandomWaypoint() {
    const int count = static_cast<int>(waypoints.size());
    if (count == 0) return nullptr;
    // The result is used as an index, so this relies on the upper bound being exclusive. With four
    // nodes and a stored index of 2, drawing 2 again gives node 3 and leaves 2 stored. A single
    // node is simply returned again, as (0 + 1) % 1 is 0.
    int index = engine::Random::Range(0, count);
    // A repeat is bumped to the next node; the stored index stays the last unbumped draw.
    if (index == _currentRandomWaypointIndex)
        index = (index + 1) % count;
    else
        _currentRandomWaypointIndex = index;
    return waypoints[static_cast<size_t>(index)].get();
}

// The braced values are matched by position, so their order must follow the fields of the
// parameter struct.
void BotController::Push(engine::Rigidbody& body) {
    BotSteering::PushToward(body, transform()->position(), targetPosition, _isCollided,
                            {_movingForce, _maxVelocity, _currentDrag, drag, dragInterpolation,
                             decreasePercentage, forceMode});
}

void BotController::RotateRoot(const engine::Rigidbody& body) {
    BotSteering::TurnToVelocity(root.get(), body, _angleVelocity, rotateInterpolation);
}

void BotController::RollPart(const engine::Rigidbody& body) {
    BotSteering::Roll(rollablePart.get(), body);
}

bool BotController::IsGround(const engine::Collision& collision) const {
    return BotSteering::OnLayers(collision, collisionLayer);
}

void BotController::OnCollisionEnter(const engine::Collision& collision) {
    if (IsGround(collision)) _isCollided = true;
}

// Leaving one ground collider clears the flag even if another is still touched; the stay callback
// for that other one sets it again.
void BotController::OnCollisionStay(const engine::Collision& collision) {
    if (IsGround(collision)) _isCollided = true;
}

void BotController::OnCollisionExit(const engine::Collision& collision) {
    if (IsGround(collision)) _isCollided = false;
}
