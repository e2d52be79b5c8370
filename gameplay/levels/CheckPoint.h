#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"

namespace Velmaro::Scripts::Manager {
enum class GameplayMode : int;
}

namespace Velmaro::Scripts::GameEntities::Levels {

// Where the camera waits while a new ball is made at a checkpoint: behind it along its own
// heading, so a view on a turned stretch looks down the course (and a drag up rolls along it)
// rather than along the world's z.
engine::Vector3 BehindCheckPoint(const engine::Transform& checkPoint);

// A respawn point of a level. Until the ball passes it, it offers the next spare ball as a
// preview ball, or a ticket while the spare balls are full.
class CheckPoint : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<CheckPoint>& t);

    engine::Ref<engine::Transform> ballPreviewPoint;
    engine::Ref<engine::Transform> ticketPoint;
    engine::Ref<engine::Transform> previewPoint;
    engine::Ref<engine::ParticleSystem> smallFlyingEffect;
    engine::Ref<engine::ParticleSystem> flyingOnBallEffect;
    engine::Ref<engine::ParticleSystem> checkedParticleEffect;

    // previewObject: the template of the skin's preview ball.
    void SpawnPoint(engine::GameObject* previewObject);
    void ReleasePreviewBall();
    void SwitchPreviewMode(bool isFullLife);
    // The ball calls it on entering the trigger, right after publishing the checkpoint.
    void ReleaseOnCollide();

    bool IsChecked() const { return _isChecked; }
    engine::GameObject* PreviewBall() const { return _previewBall.get(); }

    void Awake() override;
    void Start() override;

private:
    void SetPreviewPointActive(Manager::GameplayMode mode);

    bool _isChecked = false;
    engine::Ref<engine::GameObject> _previewBall;
};

}  // namespace Velmaro::Scripts::GameEntities::Levels
