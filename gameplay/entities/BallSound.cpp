/*
 * Plays the ball's sounds from two sources: the ball's event streams, subscribed to in Awake, and
 * the collision callback on this component. Ground reports drive the volume of a looping source
 * directly, while falls, gates and impacts go out as one-shot effects through the music
 * controller.
 */
#include "gameplay/entities/BallSound.h"

#include <algorithm>
#include <string>

#include "framework/audio/MusicController.h"
#include "framework/audio/VibrateTrigger.h"
#include "gameplay/entities/BallController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/rx/Disposable.h"

namespace Velmaro::Scripts::GameEntities {

namespace {
// Built once from the constant, so the collision handler has a ready string to compare against.
const std::string METAL_PIPE = BallSound::METAL_PIPE_TAG;
}

void BallSound::Reflect(engine::TypeBuilder<BallSound>& t) {
    t.Field("ballController", &BallSound::ballController)
        .Field("rollingOnGroundSoundSource", &BallSound::rollingOnGroundSoundSource)
        .Field("rollingThreashold", &BallSound::rollingThreashold)
        .Field("maxVolume", &BallSound::maxVolume)
        .Field("ballSmallCollisionClip", &BallSound::ballSmallCollisionClip)
        .Field("hitMetalPipeClip", &BallSound::hitMetalPipeClip)
        .Field("fallSound", &BallSound::fallSound)
        .Field("passGateClip", &BallSound::passGateClip)
        .Field("collisionSeparateDistance", &BallSound::collisionSeparateDistance)
        .Field("maxCollisionThreashold", &BallSound::maxCollisionThreashold);
}

// The ball must be assigned before Awake runs, since nothing subscribes later. The handlers
// capture this, so AddTo ties each subscription to this component.
void BallSound::Awake() {
    Player::BallController* ball = ballController.get();
    if (!ball) return;
    ball->OnMoveGroundSound()
        .Subscribe([this](const bool& grounded) { AdjustRollGroundVolume(grounded); })
        .AddTo(this);
    ball->OnFall().Subscribe([this](const bool&) { PlaySound(fallSound.get(), 1.f); }).AddTo(this);
    ball->OnPassGate()
        .Subscribe([this](const bool&) { PlaySound(passGateClip.get(), 1.f); })
        .AddTo(this);
}

// Leaving the ground silences the loop at once, while on the ground the volume glides toward its
// target. The target grows with the square of speed: with a threshold of 25, speed 10 gives 100 /
// 625 = 0.16, and the 0.4 cap is reached at about 15.8.
void BallSound::AdjustRollGroundVolume(bool grounded) {
    engine::AudioSource* source = rollingOnGroundSoundSource.get();
    if (!source) return;
    if (!grounded) {
        source->volume = 0.f;
        return;
    }
    const Player::BallController* ball = ballController.get();
    const float speed = ball ? ball->BallSpeed() : 0.f;
    const float target =
        std::min(maxVolume, speed * speed / (rollingThreashold * rollingThreashold));
    const float dt = engine::Time::deltaTime();
    source->volume = engine::Mathf::SmoothDamp(source->volume, target, _rollGroundSoundVelocity, dt,
                                               engine::Mathf::Infinity, dt);
}

// Judges the hit by its last contact alone. Separation is negative when the shapes overlap, so
// with a limit of -0.01 a contact at -0.02 sounds and one at -0.005 is ignored.
void BallSound::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.contactCount() <= 0) return;
    const engine::ContactPoint& contact = collision.GetContact(collision.contactCount() - 1);
    if (!(contact.separation < collisionSeparateDistance)) return;
    const float scale = engine::Mathf::Clamp01(engine::Magnitude(collision.relativeVelocity()) /
                                               maxCollisionThreashold);
    // With full scale at speed 15, the buzz starts at 10.5. Scale also sets the volume, so softer
    // hits are quieter.
    if (scale >= HARD_HIT_SCALE) VibrateTrigger::Vibrate(HARD_HIT_VIBRATE_MS);
    const engine::Collider* other = collision.collider();
    const bool metal = other && other->gameObject()->CompareTag(METAL_PIPE);
    PlaySound(metal ? hitMetalPipeClip.get() : ballSmallCollisionClip.get(), scale);
}

// Without a music controller the sound is simply dropped.
void BallSound::PlaySound(engine::AudioClip* clip, float volumeScale) {
    if (MusicController* music = MusicController::Instance())
        music->PlayOneShot(clip, SourceAudio::SFX, volumeScale);
}

}  // namespace Velmaro::Scripts::GameEntities
