#pragma once
#include "gameplay/database/BallGraphicProperty.h"
#include "gameplay/entities/BaseBallController.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rx/FuncEvent.h"

namespace Velmaro::Scripts::GameEntities {
class BallGraphics;
}

// The opponent of the football battle: steers like the waypoint bot, but chases a point it asks
// the battle for, the football itself or a spot near it.
class FootballBotController : public Velmaro::Scripts::GameEntities::BaseBallController {
public:
    // Below this squared horizontal speed the heading is too noisy to follow.

    // Asked for a new target: true wants the ball itself, false a point near it. Shared by all
    // football bots; the last handler's answer counts.
    static engine::FuncEvent<engine::Vector3, bool> OnCloseTarget;

    static void Reflect(engine::TypeBuilder<FootballBotController>& t);

    engine::Ref<Velmaro::Scripts::GameEntities::BallGraphics> ballGraphics;
    engine::Ref<engine::Rigidbody> botBody;
    float rollingForce = 3000.f;
    float minDistance = 2.f;
    float decreasePercentage = 0.4f;
    float maxSpeed = 24.f;
    engine::ForceMode forceMode = engine::ForceMode::Force;
    int collisionMask = 0;
    engine::Ref<engine::Transform> root;
    engine::Ref<engine::Transform> rollablePart;
    float rotateInterpolation = 2.5f;
    float timeStepToUpdate = 3.5f;
    float probability = 0.4f;
    float drag = 2.f;
    float dragInterpolation = 10.f;
    bool IsActive = false;

    engine::Vector3 targetPosition{0.f};

    void InitGraphic(const BallGraphicProperty* graphic);
    void ReleaseBall();

    float MovingForce() const { return _movingForce; }
    float MaxVelocity() const { return _maxVelocity; }
    float CurrentDrag() const { return _currentDrag; }
    bool IsCollided() const { return _isCollided; }
    bool CanGoToBall() const { return _canGoToBall; }
    float DelayTime() const { return _delayTime; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void Retarget();
    // Nobody to ask keeps the current target.
    void AskForTarget(bool wantsBall);
    void ClampSpeed(engine::Rigidbody& body) const;
    void Push(engine::Rigidbody& body);
    void RotateRoot(const engine::Rigidbody& body);
    void RollPart(const engine::Rigidbody& body);
    bool IsGround(const engine::Collision& collision) const;

    float _movingForce = 0.f;
    float _maxVelocity = 30.f;
    float _currentDrag = 0.f;
    bool _isCollided = false;
    bool _canGoToBall = false;
    float _delayTime = 0.f;
    float _angleVelocity = 0.f;
};
