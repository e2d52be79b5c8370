#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision.h"

namespace Velmaro::Scripts::GameEntities {

namespace Player {
class BallController;
}

// The player ball's sounds: a rolling loop whose volume follows the ball's speed on the ground,
// the fall and finish-gate sounds from the ball's own streams, and impacts with a buzz for hard
// hits.
class BallSound : public engine::Component {
public:
    static constexpr float HARD_HIT_SCALE = 0.7f;
    static constexpr int64_t HARD_HIT_VIBRATE_MS = 70;
    static constexpr const char* METAL_PIPE_TAG = "MetalPipe";

    static void Reflect(engine::TypeBuilder<BallSound>& t);

    engine::Ref<Player::BallController> ballController;
    engine::Ref<engine::AudioSource> rollingOnGroundSoundSource;
    float rollingThreashold = 25.f;
    float maxVolume = 0.4f;
    engine::Ref<engine::AudioClip> ballSmallCollisionClip;
    engine::Ref<engine::AudioClip> hitMetalPipeClip;
    engine::Ref<engine::AudioClip> fallSound;
    engine::Ref<engine::AudioClip> passGateClip;
    float collisionSeparateDistance = -0.01f;
    float maxCollisionThreashold = 15.f;

    // Handler of the ball's per-frame ground report.
    void AdjustRollGroundVolume(bool grounded);

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    static void PlaySound(engine::AudioClip* clip, float volumeScale);

    float _rollGroundSoundVelocity = 0.f;
};

}  // namespace Velmaro::Scripts::GameEntities
