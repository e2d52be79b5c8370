/*
 * Drives what a checkpoint shows. SpawnPoint and ReleasePreviewBall manage one pooled preview
 * ball, SwitchPreviewMode chooses between that ball and the ticket, and ReleaseOnCollide ends the
 * offer once the ball passes. The _isChecked flag links the last two: after a pass, later mode
 * switches are ignored.
 */
#include "gameplay/levels/CheckPoint.h"

#include "framework/pool/PreviewBallContainer.h"
#include "framework/pool/SimplePool.h"
#include "framework/util/ParticleEffectUtilities.h"
#include "gameplay/manager/GameManager.h"
#include "gameplay/manager/GameplayMode.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/rx/MessageBroker.h"

namespace Velmaro::Scripts::GameEntities::Levels {

namespace {
constexpr float CAMERA_BACK_OFF = 10.f;
}

engine::Vector3 BehindCheckPoint(const engine::Transform& checkPoint) {
    engine::Vector3 ahead = checkPoint.forward();
    // Dropping the vertical part keeps the camera at the checkpoint's height on a slope: a
    // checkpoint at (0, 2, 50) heading along +x gives (-10, 2, 50).
    ahead.y = 0.f;
    // A checkpoint facing straight up or down has almost no horizontal heading left to normalize,
    // so world forward stands in.
    ahead = engine::SqrMagnitude(ahead) > 1e-6f ? engine::Normalized(ahead) : engine::Vec3::forward;
    return checkPoint.position() - CAMERA_BACK_OFF * ahead;
}

namespace {
constexpr auto STANDARD_MODE = Manager::GameplayMode::Standard;

// Tolerates an unset point, so a checkpoint may leave out some of its parts.
void SetActive(const engine::Ref<engine::Transform>& t, bool active) {
    if (engine::Transform* x = t.get()) x->gameObject()->SetActive(active);
}
}  // namespace

void CheckPoint::Reflect(engine::TypeBuilder<CheckPoint>& t) {
    t.Field("ballPreviewPoint", &CheckPoint::ballPreviewPoint)
        .Field("ticketPoint", &CheckPoint::ticketPoint)
        .Field("previewPoint", &CheckPoint::previewPoint)
        .Field("smallFlyingEffect", &CheckPoint::smallFlyingEffect)
        .Field("flyingOnBallEffect", &CheckPoint::flyingOnBallEffect)
        .Field("checkedParticleEffect", &CheckPoint::checkedParticleEffect);
}

void CheckPoint::Awake() {
    engine::MessageBroker::Default()
        .Receive<Manager::GameplayMode>()
        .Subscribe([this](const Manager::GameplayMode& mode) { SetPreviewPointActive(mode); })
        .AddTo(this);
}

void CheckPoint::Start() {
    _isChecked = false;
}

void CheckPoint::SetPreviewPointActive(Manager::GameplayMode mode) {
    SetActive(previewPoint, mode == STANDARD_MODE);
}

void CheckPoint::SpawnPoint(engine::GameObject* previewObject) {
    // The old ball goes back first, even if no new one can be placed, so a checkpoint holds at
    // most one.
    ReleasePreviewBall();
    engine::Transform* holder = ballPreviewPoint.get();
    if (!holder) return;
    engine::GameObject* ball =
        SimplePool::Spawn(previewObject, holder->position(), engine::Quat::identity);
    if (!ball) return;
    _previewBall = ball;
    // As a child of ballPreviewPoint, the ball is shown and hidden together with that point.
    ball->transform()->SetParent(holder, true);
}

void CheckPoint::ReleasePreviewBall() {
    engine::GameObject* ball = _previewBall.get();
    // Cleared before the early return, so a second call finds nothing and cannot despawn the same
    // ball twice.
    _previewBall.Reset();
    if (!ball) return;
    // Moved off the checkpoint before parking, otherwise the pooled ball would be destroyed along
    // with the level.
    ball->transform()->SetParent(PreviewBallContainer::InstanceTransform(), true);
    SimplePool::Despawn(ball);
}

void CheckPoint::SwitchPreviewMode(bool isFullLife) {
    // A passed checkpoint stays dark when the spare-ball count changes later.
    if (_isChecked) return;
    SetActive(ballPreviewPoint, !isFullLife);
    SetActive(ticketPoint, isFullLife);
    if (isFullLife) {
        ParticleEffectUtilities::StopParticleEffect(flyingOnBallEffect.get());
        ParticleEffectUtilities::StopParticleEffect(smallFlyingEffect.get());
    } else {
        ParticleEffectUtilities::PlayParticleEffect(flyingOnBallEffect.get());
        ParticleEffectUtilities::PlayParticleEffect(smallFlyingEffect.get());
    }
}

void CheckPoint::ReleaseOnCollide() {
    auto* trigger = GetComponent<engine::Collider>();
    // Without a collider the checkpoint is not marked as checked and its display stays as it was.
    if (!trigger) return;
    _isChecked = true;
    // With its trigger off, the checkpoint cannot be entered a second time.
    trigger->SetEnabled(false);
    SetActive(ballPreviewPoint, false);
    SetActive(ticketPoint, false);
    ParticleEffectUtilities::PlayParticleEffect(checkedParticleEffect.get());
    ParticleEffectUtilities::StopParticleEffect(flyingOnBallEffect.get());
}

}  // namespace Velmaro::Scripts::GameEntities::Levels
