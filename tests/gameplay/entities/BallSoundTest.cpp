/*
 * Checks the ball's sounds without a sound device, by reading voices and gains from the null audio
 * backend and the volume of the rolling source. The fixture places a MusicController with two
 * sources before a ball is spawned; the tests then force the ball to a known velocity, step, and
 * compare what plays. Velocities are written again before a step wherever contact or damping could
 * change them. The wing test first checks the speed formula alone and then the animators on a live
 * ball.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "BallFixture.h"
#include "framework/audio/MusicController.h"
#include "gameplay/database/BallGraphicDatabase.h"
#include "gameplay/entities/BallSound.h"
#include "gameplay/entities/BallWing.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/sdk/Vibrator.h"

using Velmaro::Scripts::GameEntities::BallSound;
using Velmaro::Scripts::GameEntities::BallWing;

namespace {

class BallSoundTest : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        engine::GameObject* go = eng().CreateGameObject("Music", true);
        auto* music = go->AddComponent<engine::AudioSource>();
        auto* sfx = go->AddComponent<engine::AudioSource>();
        // Both sources are silenced and handed to the controller before PlaceInScene, so placement
        // starts no clip and the controller already has its sources by then.
        music->playOnAwake = sfx->playOnAwake = false;
        auto* controller = go->AddComponent<MusicController>();
        controller->musicSource = music;
        controller->soundEffectSource = sfx;
        eng().PlaceInScene(go, nullptr);
    }
    engine::NullAudioBackend& out() {
        // The cast is unchecked: these tests depend on the audio system running on the null
        // backend.
        return static_cast<engine::NullAudioBackend&>(engine::AudioSystem::Get().backend());
    }
    // Voices of this clip started so far and still playing, with their gains.
    std::vector<float> Playing(const engine::AudioClip* clip) {
        // One entry per voice, so size() tells how often the clip is sounding at once and an empty
        // result means it is not playing.
        std::vector<float> gains;
        for (int v = 0; v < engine::AudioSystem::MAX_VOICES; ++v)
            if (out().Voice(v).playing && out().Voice(v).clip == clip)
                gains.push_back(out().Voice(v).gain);
        return gains;
    }
    BallController* FloatingBall(float height) {
        BallController* ball = ReadyBall(nullptr, {0.f, height, 0.f});
        // With gravity and drag off, a velocity set by a test lasts until something is hit or the
        // test changes it.
        ball->ballBody->SetUseGravity(false);
        ball->ballBody->SetDrag(0.f);
        return ball;
    }
};

TEST_F(BallSoundTest, FallAndGateSoundsPlayOnceAndADeadZoneIsSilent) {
    BallController* ball = FloatingBall(500.f);
    auto* sound = ball->GetComponent<BallSound>();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->fallSound && sound->passGateClip) << "the template brings its clips";

    engine::GameObject* zone = eng().CreateGameObject("Zone");
    zone->SetTag("Deadzone");
    // The handler is called directly, so no physics overlap is needed and the collider's tag alone
    // selects the reaction.
    ball->OnTriggerEnter(zone->AddComponent<engine::BoxCollider>());
    Step();
    EXPECT_TRUE(Playing(sound->fallSound.get()).empty());

    // A fall the ball notices itself.
    ball->ActiveBall();
    StepSeconds(0.4f);
    // The loop ends on the very step in which the ball dies, so the clip is still playing when it
    // is counted; 300 steps only bound the wait. Exactly one voice means the fall was announced
    // once.
    for (int i = 0; i < 300 && !ball->IsDead(); ++i) {
        ball->ballBody->SetVelocity({0.f, -10.f, 0.f});
        StepFixed();
    }
    ASSERT_TRUE(ball->IsDead());
    EXPECT_EQ(Playing(sound->fallSound.get()).size(), 1u);

    engine::GameObject* gate = eng().CreateGameObject("Gate");
    gate->SetTag("NextLevel");
    ball->OnTriggerEnter(gate->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(Playing(sound->passGateClip.get()).size(), 1u);
}

TEST_F(BallSoundTest, RollingVolumeFollowsSpeedOnTheGroundOnly) {
    Ground({0.f, 0.f, 0.f}, {400.f, 1.f, 400.f});
    BallController* ball = ReadyBall(nullptr);
    auto* sound = ball->GetComponent<BallSound>();
    engine::AudioSource* rolling = sound->rollingOnGroundSoundSource.get();
    ASSERT_NE(rolling, nullptr);
    EXPECT_TRUE(rolling->loop);
    EXPECT_TRUE(rolling->isPlaying()) << "the loop plays from the start, only its volume moves";

    // Twenty frames let the volume settle. Speed 10 gives 100 / 625 = 0.16.
    for (int i = 0; i < 20; ++i) {
        ball->ballBody->SetVelocity({0.f, 0.f, 10.f});
        Step();
    }
    EXPECT_NEAR(rolling->volume, 100.f / 625.f, 0.02f) << "speed squared over 25 squared";

    // Off the ground: silent at once.
    ball->ballBody->SetPosition({0.f, 40.f, 0.f});
    Step(2);
    EXPECT_EQ(rolling->volume, 0.f);

    // Physics off on the ground: silent too.
    ball->ballBody->SetPosition({0.f, 0.5f, 0.f});
    StepSeconds(0.3f);
    // The volume has to be audible again first, or the zero expected after switching physics off
    // would prove nothing.
    EXPECT_GT(rolling->volume, 0.f);
    ball->SetBallPhysicActive(false);
    Step();
    EXPECT_EQ(rolling->volume, 0.f);

    // Fast enough, it stops at its cap.
    ball->SetBallPhysicActive(true);
    // Speed 30 would give 900 / 625 = 1.44, so the result has to be the component's maxVolume.
    for (int i = 0; i < 30; ++i) {
        ball->ballBody->SetVelocity({0.f, 0.f, 30.f});
        Step();
    }
    EXPECT_NEAR(rolling->volume, sound->maxVolume, 1e-3f);
}

// Gain is speed / 15, at most 1: 14 gives 0.93 and 6 gives 0.4. The vibration threshold lies
// somewhere between these two speeds.
TEST_F(BallSoundTest, HardHitsBuzzAndSoftOnesOnlySound) {
    struct HitCase {
        float speed;
        bool buzz;
    };
    const HitCase cases[] = {{14.f, true}, {6.f, false}};
    Ground({0.f, 0.f, 0.f}, {40.f, 1.f, 40.f});
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.speed);
        // Records pile up across cases, so without clearing them the soft hit would still see the
        // buzz of the hard one.
        engine::Vibrator::Get().ClearRecords();
        // Hovering just high enough that the next step sinks it 0.04 into the ground.
        const float stepDrop = c.speed * engine::Time::FIXED_DELTA_TIME;
        // A resting ball has its centre at 0.5. One fixed step moves it down by stepDrop, so it
        // ends at 0.46 whatever the speed, and both cases touch the ground equally deep.
        BallController* ball = SpawnBall({0.f, 0.5f + stepDrop - 0.04f, 0.f});
        ball->ballBody->SetUseGravity(false);
        ball->ActiveBall();
        StepSeconds(0.4f);
        auto* sound = ball->GetComponent<BallSound>();
        ball->ballBody->SetVelocity({0.f, -c.speed, 0.f});
        std::vector<float> hits;
        // Stops at the first step with a voice, so the gain read is that of the first impact and
        // not of a later bounce.
        for (int i = 0; i < 3 && hits.empty(); ++i) {
            StepFixed();
            hits = Playing(sound->ballSmallCollisionClip.get());
        }
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_NEAR(hits[0], std::min(c.speed / 15.f, 1.f), 0.02f) << "louder the harder";
        const auto records = engine::Vibrator::Get().Records();
        EXPECT_EQ(records.size(), c.buzz ? 1u : 0u);
        if (!records.empty()) {
            EXPECT_EQ(records[0].milliseconds, 70);
        }
        SimplePool::Despawn(ball->gameObject());
        // Gives the hit clip time to end; a voice still playing would be taken for the next case's
        // hit.
        Step(60);
    }
}

TEST_F(BallSoundTest, WingsFlapFasterTheFasterTheBallGoes) {
    struct FlapCase {
        float ballSpeed;
        float flapSpeed;
    };
    // The values fit 1 + speed / 4, held between 1.25 and 7: speed 12 gives 4, speed 0 would give
    // 1 and is raised to 1.25, speed 40 would give 11 and is held at 7.
    const FlapCase cases[] = {{0.f, 1.25f}, {1.f, 1.25f}, {12.f, 4.f}, {24.f, 7.f}, {40.f, 7.f}};
    for (const FlapCase& c : cases)
        EXPECT_NEAR(BallWing::FlapSpeed(c.ballSpeed), c.flapSpeed, 1e-5f) << c.ballSpeed;

    // On a live ball wearing the winged skin, each wing follows its ball.
    auto* skins = engine::Resources::Get()
                      .Load<Velmaro::Scripts::GameEntities::Database::BallGraphicDatabase>(
                          "database/BallGraphicDatabase");
    const BallGraphicProperty* winged = nullptr;
    // A skin may have no static decoration, so that is tested before its children are searched. If
    // several skins have wings, the last one is used.
    for (int i = 0; i < skins->Size(); ++i)
        if (skins->GetBallGraphic(i)->DecorateStaticObject() &&
            skins->GetBallGraphic(i)->DecorateStaticObject()->GetComponentInChildren<BallWing>(
                true))
            winged = skins->GetBallGraphic(i);
    ASSERT_NE(winged, nullptr) << "a shipped skin has wings";
    BallController* ball = FloatingBall(100.f);
    ball->InitGraphic(winged);
    Step(2);
    // Collected only after InitGraphic and two steps, because the wings come with the skin's
    // decoration.
    std::vector<BallWing*> wings;
    ball->gameObject()->GetComponentsInChildren(wings);
    ASSERT_EQ(wings.size(), 2u);
    for (const FlapCase& c : cases) {
        ball->ballBody->SetVelocity({0.f, 0.f, c.ballSpeed});
        Step();
        for (BallWing* wing : wings) {
            EXPECT_EQ(wing->ballController.get(), ball);
            EXPECT_NEAR(wing->wingAnimator->speed, c.flapSpeed, 0.02f) << c.ballSpeed;
        }
    }
    // The wing really turns on its hinge.
    const engine::Quaternion before = wings[0]->transform()->localRotation();
    Step(5);
    EXPECT_GT(engine::Quat::Angle(before, wings[0]->transform()->localRotation()), 1.f);
    EXPECT_FALSE(Logged(engine::LogLevel::Warning, "")) << LogText();
}

}  // namespace
