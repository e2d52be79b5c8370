/*
 * Turns the waiting view a little each frame for as long as IsWaiting is set. Awake starts the
 * per-frame subscription once, and RotateWaitingView checks the flag on each call, so waiting can
 * be stopped and resumed without subscribing again.
 */
#include "gameplay/manager/FootballPitchLevel.h"

#include "gameplay/manager/DummyCollider.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/rx/Observables.h"

namespace Velmaro::Scripts::GameEntities::Levels {

void FootballPitchLevel::Reflect(engine::TypeBuilder<FootballPitchLevel>& t) {
    t.Field("footBallSpawnPoint", &FootballPitchLevel::footBallSpawnPoint)
        .Field("opponentSpawnPoint", &FootballPitchLevel::opponentSpawnPoint)
        .Field("playerSpawnPoint", &FootballPitchLevel::playerSpawnPoint)
        .Field("ballContainer", &FootballPitchLevel::ballContainer)
        .Field("minHorizontalPoint", &FootballPitchLevel::minHorizontalPoint)
        .Field("maxHorizontalPoint", &FootballPitchLevel::maxHorizontalPoint)
        .Field("minVerticalPoint", &FootballPitchLevel::minVerticalPoint)
        .Field("maxVerticalPoint", &FootballPitchLevel::maxVerticalPoint)
        .Field("waitingOpponentLookPoint", &FootballPitchLevel::waitingOpponentLookPoint)
        .Field("rotateSpeed", &FootballPitchLevel::rotateSpeed)
        .Field("IsWaiting", &FootballPitchLevel::IsWaiting)
        .Field("CheckFootballFall", &FootballPitchLevel::CheckFootballFall);
}

void FootballPitchLevel::Awake() {
    BaseLevel::Awake();
    // The lambda captures a raw this, so AddTo ties the subscription to the component's lifetime.
    engine::Observables::EveryUpdate(this)
        .Subscribe([this](const int64_t&) { RotateWaitingView(); })
        .AddTo(this);
}

void FootballPitchLevel::RotateWaitingView() {
    if (!IsWaiting) return;
    engine::Transform* look = waitingOpponentLookPoint.get();
    if (!look) return;
    // Scaled by frame time to keep the turn independent of frame rate: at speed 10, a 0.02 s frame
    // adds 0.2 around Y.
    look->Rotate(engine::Vector3(0.f, rotateSpeed * engine::Time::deltaTime(), 0.f));
}

}  // namespace Velmaro::Scripts::GameEntities::Levels
