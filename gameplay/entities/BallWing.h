#pragma once
#include "gameplay/entities/BaseBallDecoration.h"
#include "platform/anim/Animator.h"
#include "platform/core/TypeRegistry.h"

namespace Velmaro::Scripts::GameEntities {

// A wing on a ball's skin: it flaps faster the faster its ball goes.
class BallWing : public BaseBallDecoration {
public:
    static constexpr float BASE_SPEED = 1.f;
    static constexpr float EXTRA_SPEED = 6.f;
    static constexpr float FULL_FLAP_BALL_SPEED = 24.f;

    static void Reflect(engine::TypeBuilder<BallWing>& t) {
        t.Field("wingAnimator", &BallWing::wingAnimator);
    }

    engine::Ref<engine::Animator> wingAnimator;

    // Playback speed of the flap for a ball going this fast.
    static float FlapSpeed(float ballSpeed);

    void Update() override;
};

}  // namespace Velmaro::Scripts::GameEntities
