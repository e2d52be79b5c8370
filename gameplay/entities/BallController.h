#pragma once
#include <string>

#include "gameplay/database/BallGraphicProperty.h"
#include "gameplay/entities/BaseBallController.h"
#include "gameplay/entities/BaseBallDecoration.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/CancellationTokenSource.h"
#include "platform/async/Task.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

class PickUp;

namespace engine {
class VirtualCamera;
}

namespace Velmaro::Scripts::GameEntities {
class BallGraphics;
}

namespace Velmaro::Scripts::GameEntities::Player {

class BallInput;

// The player's ball: a rigid-body sphere pushed by a camera-relative force. It tests for ground,
// caps its speed, turns and rolls its visuals, watches for a long fall, recognises the level's
// triggers by tag, and reports all of it on its event streams.
class BallController : public BaseBallController {
public:
    static constexpr float GOLDEN_RATIO = 1.618034f;
    static constexpr float GROUND_CHECK_RADIUS = 0.6f;
    // A hit shows its effect only when the contact sinks deeper than this.
    static constexpr float HIT_SEPARATION = -0.01f;
    // Relative speed that gives the hit effect its full size.
    static constexpr float HIT_FULL_SIZE_SPEED = 15.f;

    static void Reflect(engine::TypeBuilder<BallController>& t);

    engine::Ref<BallInput> ballInput;
    engine::Ref<BallGraphics> ballGraphics;
    engine::Ref<engine::ParticleSystem> coinHitEffect;
    engine::Ref<engine::ParticleSystem> collideHitEffect;
    engine::Ref<engine::Rigidbody> ballBody;
    engine::ForceMode forceMode = engine::ForceMode::Force;
    int collisionMask = 0;
    float rollingSpeed = 10.f;
    float spin = 1.f;
    float maxSpeed = 150.f;
    float rotateInterpolation = 50.f;
    float stunDuration = 0.25f;
    float fallDuration = 3.f;
    float fallDownVelocity = -6.f;
    float decreaseForceCoefficient = 0.2f;
    engine::Ref<engine::Transform> ballRoot;
    engine::Ref<engine::Transform> rotateGraphic;
    engine::Ref<engine::Transform> inventoryCameraPoint;

    // Game-wide streams, shared by every ball; the bools carry no meaning.
    static engine::Observable<PickUp*> OnPickUpCollected();
    static engine::Observable<engine::Transform*> OnCheckPoint();
    static engine::Observable<bool> OnFallen();
    static engine::Observable<bool> OnLevelComplete();
    static engine::Observable<bool> OnPortalChange();
    // This ball's own streams, for its sound.
    engine::Observable<bool> OnMoveGroundSound() const { return _onMoveGroundSound.AsObservable(); }
    engine::Observable<bool> OnFall() const { return _onFall.AsObservable(); }
    engine::Observable<bool> OnPassGate() const { return _onPassGate.AsObservable(); }

    void SetBallPhysicActive(bool active);
    // Stuns the ball for stunDuration, then hands it the camera and turns its physics on.
    void ActiveBall();
    void InitGraphic(const BallGraphicProperty* graphic);
    void ClearDecorate();
    void InitCamera(engine::VirtualCamera* camera);
    void ResetRotation(engine::Transform* checkPoint);
    float BallSpeed() const;
    engine::Vector3 GetVelocity() const;
    bool IsSphereCollided() const { return _isSphereCollided; }
    engine::Transform* GetInventoryCameraPoint() const { return inventoryCameraPoint.get(); }

    bool IsDead() const { return _isDead; }
    bool IsPhysicActive() const { return _isPhysicActive; }
    bool IsRayCasted() const { return _isRayCasted; }
    float FallTime() const { return _fallTime; }
    BaseBallDecoration* BallDecoration() const { return _ballDecoration.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void CheckRaycast(const engine::Vector3& position, const engine::Rigidbody& body);
    void ClampVelocity(engine::Rigidbody& body) const;
    void RotateBall(const engine::Rigidbody& body);
    void RotateGraphic(const engine::Rigidbody& body);
    void DeathManipulate();
    // The one way a ball dies; a second call before the next activation does nothing, so one
    // fall never costs two spare balls.
    void Die(bool raiseFall);
    void PlayEffect(engine::ParticleSystem* effectTemplate, const engine::Vector3& position,
                    const engine::Quaternion& rotation, float scale);
    engine::Task ActiveBallAsync(engine::CancellationToken token);
    engine::Task FindDecorationAsync(engine::CancellationToken token);

    static engine::Subject<PickUp*>& PickUpCollectedSubject();
    static engine::Subject<engine::Transform*>& CheckPointSubject();
    static engine::Subject<bool>& FallenSubject();
    static engine::Subject<bool>& LevelCompleteSubject();
    static engine::Subject<bool>& PortalChangeSubject();

    engine::Subject<bool> _onMoveGroundSound;
    engine::Subject<bool> _onFall;
    engine::Subject<bool> _onPassGate;

    bool _isSphereCollided = false;
    bool _isRayCasted = false;
    bool _isPhysicActive = false;
    bool _isDead = false;
    float _fallTime = 0.f;
    float _turnSmoothVelocity = 0.f;
    engine::Vector3 _groundVelocity{0.f};
    engine::Ref<BaseBallDecoration> _ballDecoration;
    engine::CancellationToken _token;
    // One per activation; a newer activation or a trip to the pool cancels the pending one.
    engine::CancellationTokenSource _activeSource;
};

}  // namespace Velmaro::Scripts::GameEntities::Player
