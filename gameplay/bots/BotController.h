#pragma once
#include <vector>

#include "gameplay/bots/BotMovementType.h"
#include "gameplay/bots/WaypointNode.h"
#include "gameplay/database/BallGraphicProperty.h"
#include "gameplay/entities/BaseBallController.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/CancellationTokenSource.h"
#include "platform/async/Task.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"

namespace Velmaro::Scripts::GameEntities {
class BallGraphics;
}

// A computer-driven ball: every physics step it pushes towards a node of the level's waypoint
// graph, with that node's force, speed limit and jump.
class BotController : public Velmaro::Scripts::GameEntities::BaseBallController {
public:
    // Throttle limit of a node that sets none, high enough that only maxSpeed holds the bot.
    static constexpr float UNLIMITED_VELOCITY = 1000.f;
    // Scaled seconds a new bot waits before it steers.
    static constexpr float START_DELAY = 2.f;
    // Below this squared horizontal speed the heading is too noisy to follow.

    static void Reflect(engine::TypeBuilder<BotController>& t);

    engine::Ref<Velmaro::Scripts::GameEntities::BallGraphics> ballGraphics;
    engine::Ref<engine::Rigidbody> botBody;
    float force = 10.f;
    float maxSpeed = 24.f;
    float decreasePercentage = 0.4f;
    engine::Ref<engine::Transform> waypointParent;
    int collisionLayer = 0;
    engine::ForceMode forceMode = engine::ForceMode::Force;
    BotMovementType movementType = BotMovementType::Waypoints;
    float drag = 2.f;
    float dragInterpolation = 10.f;
    engine::Ref<engine::Transform> root;
    engine::Ref<engine::Transform> rollablePart;
    float rotateInterpolation = 2.5f;
    bool IsActive = false;

    // The nodes this bot knows, in container order.
    std::vector<engine::Ref<WaypointNode>> waypoints;
    engine::Vector3 targetPosition{0.f};

    // Takes the node of each direct child of the container, in child order.
    void InitWayPath(engine::Transform* container);
    void InitGraphics(const BallGraphicProperty* graphic);
    void ReleaseBall();

    WaypointNode* CurrentWaypoint() const { return _currentWaypoint.get(); }
    int CurrentRandomWaypointIndex() const { return _currentRandomWaypointIndex; }
    float MovingForce() const { return _movingForce; }
    float MaxVelocity() const { return _maxVelocity; }
    float CurrentDrag() const { return _currentDrag; }
    bool IsCollided() const { return _isCollided; }

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    engine::Task StartAsync(engine::CancellationToken token);
    void ClampSpeed(engine::Rigidbody& body) const;
    void ChooseTarget(engine::Rigidbody& body);
    WaypointNode* ClosestWaypoint(const engine::Vector3& position) const;
    WaypointNode* DrawRandomWaypoint();
    void Push(engine::Rigidbody& body);
    void RotateRoot(const engine::Rigidbody& body);
    void RollPart(const engine::Rigidbody& body);
    bool IsGround(const engine::Collision& collision) const;

    engine::Ref<WaypointNode> _currentWaypoint;
    int _currentRandomWaypointIndex = -1;
    float _movingForce = 0.f;
    float _maxVelocity = 30.f;
    float _currentDrag = 0.f;
    bool _isCollided = false;
    float _angleVelocity = 0.f;
    engine::CancellationTokenSource _source;
    engine::CancellationToken _token;
};
