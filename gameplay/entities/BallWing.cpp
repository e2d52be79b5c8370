/*
 * Each update sets the wing animator's playback speed from the current speed of the ball it
 * decorates.
 */
#include "gameplay/entities/BallWing.h"

#include <algorithm>

#include "gameplay/entities/BallController.h"
#include "platform/core/Math.h"

namespace Velmaro::Scripts::GameEntities {

float BallWing::FlapSpeed(float ballSpeed) {
    // At rest the floor of 1 gives 1 + 6 * 1/24 = 1.25, speed 12 gives 4, and 24 or more stays at
    // 7.
    return BASE_SPEED +
           EXTRA_SPEED * engine::Mathf::Clamp01(std::max(ballSpeed, 1.f) / FULL_FLAP_BALL_SPEED);
}

void BallWing::Update() {
    const Player::BallController* ball = ballController.get();
    engine::Animator* animator = wingAnimator.get();
    // Without a ball the wing keeps its animator's own pace.
    if (!ball || !animator) return;
    animator->speed = FlapSpeed(ball->BallSpeed());
}

}  // namespace Velmaro::Scripts::GameEntities
