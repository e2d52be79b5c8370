/*
 * Drives the shipped player ball by fixed physics steps and direct calls, and checks which streams
 * fire, how often, and what state the ball is left in. Tests take a ball from SpawnBall,
 * FloatingBall or ReadyBall, wait out the stun that follows ActiveBall, attach a StreamLog where
 * reports matter, then set velocities, call OnTriggerEnter or swipe. Five of the streams are
 * static and shared by all balls, so a log lives only as long as its case. Table tests hand the
 * ball back to SimplePool, so later cases can meet a reused one.
 */
#include <cmath>
#include <string>
#include <vector>

#include "BallFixture.h"
#include "framework/pool/EffectContainer.h"
#include "gameplay/database/BallGraphicDatabase.h"
#include "gameplay/levels/CheckPoint.h"
#include "gameplay/levels/PickUp.h"
#include "platform/core/Math.h"
#include "platform/rx/CompositeDisposable.h"

using Velmaro::Scripts::GameEntities::Levels::CheckPoint;

namespace {

// Counts what the ball reports on its eight streams.
struct StreamLog {
    int pickUps = 0, checkPoints = 0, fallen = 0, levelComplete = 0, portal = 0;
    int fall = 0, passGate = 0, groundReports = 0;
    bool lastGround = false;
    PickUp* lastPickUp = nullptr;
    engine::Transform* lastCheckPoint = nullptr;
    engine::CompositeDisposable subscriptions;

    // The first five streams are static and carry reports from whichever ball sends them; the last
    // three belong to the ball passed in, which must not be null. The lambdas keep `this`, so a
    // log must stay where it was built and not be copied or moved.
    explicit StreamLog(Velmaro::Scripts::GameEntities::Player::BallController* ball) {
        using Velmaro::Scripts::GameEntities::Player::BallController;
        subscriptions.Add(BallController::OnPickUpCollected().Subscribe([this](PickUp* const& p) {
            ++pickUps;
            lastPickUp = p;
        }));
        subscriptions.Add(
            BallController::OnCheckPoint().Subscribe([this](engine::Transform* const& t) {
                ++checkPoints;
                lastCheckPoint = t;
            }));
        subscriptions.Add(BallController::OnFallen().Subscribe([this](const bool&) { ++fallen; }));
        subscriptions.Add(
            BallController::OnLevelComplete().Subscribe([this](const bool&) { ++levelComplete; }));
        subscriptions.Add(
            BallController::OnPortalChange().Subscribe([this](const bool&) { ++portal; }));
        subscriptions.Add(ball->OnFall().Subscribe([this](const bool&) { ++fall; }));
        subscriptions.Add(ball->OnPassGate().Subscribe([this](const bool&) { ++passGate; }));
        subscriptions.Add(ball->OnMoveGroundSound().Subscribe([this](const bool& g) {
            ++groundReports;
            lastGround = g;
        }));
    }
    // Without this the static streams would go on calling lambdas whose log is gone, set off by
    // the next case's ball.
    ~StreamLog() { subscriptions.Dispose(); }
};

class BallControllerTest : public BallTest {
protected:
    // A ball hanging in the air with its physics on, no gravity and no drag, so a test sets
    // its velocity and nothing else changes it.
    BallController* FloatingBall(const engine::Vector3& at = {0.f, 500.f, 0.f}) {
        BallController* ball = SpawnBall(at);
        if (!ball) return nullptr;
        ball->ActiveBall();
        // ActiveBall only starts the stun; physics comes on when it ends. 0.3 s is 18 frames here,
        // and gravity and drag are changed only after that.
        StepSeconds(0.3f);
        ball->ballBody->SetUseGravity(false);
        ball->ballBody->SetDrag(0.f);
        return ball;
    }
    // Carries only the tag and a trigger box, with no PickUp or CheckPoint component, so a case
    // can show what the tag alone does.
    engine::Collider* Trigger(const std::string& tag) {
        engine::GameObject* go = eng().CreateGameObject(tag + "Trigger");
        go->SetTag(tag);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        return box;
    }
    engine::GameObject* Piece(const char* path) {
        auto* tpl = engine::Resources::Get().Load<engine::GameObject>(path);
        return tpl ? engine::Instantiate(tpl) : nullptr;
    }
    static float Yaw(const engine::Transform* t) {
        return engine::Quat::EulerAngles(t->rotation()).y;
    }
};

// ---- Fall detection

struct FallSegment {
    // Fixed steps, not 60ths of a second: 150 of them make the three seconds of the fall limit,
    // 0.02 s each.
    int frames;
    bool groundBelow;
    float verticalVelocity;
    float timeScale;
};

struct FallCase {
    const char* name;
    std::vector<FallSegment> segments;
    int firesAtFrame;  // -1: never
};

// At -10 the ball counts as falling, at -6 it does not. A single frame of ground or of -6 restarts
// the count: 100 + 140 falling frames exceed 150 in total, yet neither stretch reaches it. A pause
// only holds the count: 100 frames before it, 120 paused and 50 after give 270.
TEST_F(BallControllerTest, FallIsDeclaredAfterThreeUnbrokenSecondsOnly) {
    const FallCase cases[] = {
        {"UnbrokenFallCountsOnce", {{400, false, -10.f, 1.f}}, 150},
        {"ShortFallDoesNotCount", {{140, false, -10.f, 1.f}}, -1},
        {"GroundBelowForOneFrameStartsAgain",
         {{100, false, -10.f, 1.f}, {1, true, -10.f, 1.f}, {140, false, -10.f, 1.f}},
         -1},
        {"AtTheThresholdForOneFrameStartsAgain",
         {{100, false, -10.f, 1.f}, {1, false, -6.f, 1.f}, {140, false, -10.f, 1.f}},
         -1},
        {"SinkingSlowlyIsNoFall", {{300, false, -6.f, 1.f}}, -1},
        {"GroundFarBelowIsNoFall", {{300, true, -10.f, 1.f}}, -1},
        {"PauseHoldsTheCount",
         {{100, false, -10.f, 1.f}, {120, false, -10.f, 0.f}, {100, false, -10.f, 1.f}},
         270},
    };
    // Far below, so only the ray can reach it.
    engine::Collider* floor =
        Ground({0.f, -1000.f, 0.f}, {50.f, 1.f, 50.f})->GetComponent<engine::Collider>();
    for (const FallCase& c : cases) {
        SCOPED_TRACE(c.name);
        BallController* ball = FloatingBall();
        ASSERT_NE(ball, nullptr) << LogText();
        StreamLog log(ball);
        int frame = 0, firedAt = -1;
        for (const FallSegment& s : c.segments) {
            floor->SetEnabled(s.groundBelow);
            engine::Time::SetTimeScale(s.timeScale);
            for (int i = 0; i < s.frames; ++i) {
                ball->ballBody->SetVelocity({0.f, s.verticalVelocity, 0.f});
                StepFixed();
                ++frame;
                if (log.fallen > 0 && firedAt < 0) firedAt = frame;
            }
        }
        engine::Time::SetTimeScale(1.f);
        const bool fires = c.firesAtFrame >= 0;
        EXPECT_EQ(log.fallen, fires ? 1 : 0);
        EXPECT_EQ(log.fall, fires ? 1 : 0) << "the ball's own fall stream goes with it";
        EXPECT_EQ(ball->IsDead(), fires);
        EXPECT_EQ(ball->IsPhysicActive(), !fires) << "a fallen ball's physics goes off";
        if (fires) {
            // Adding 0.02 in floats can cross three seconds a step early or late, hence a window
            // of 148 to 152 rather than an exact 150.
            EXPECT_NEAR(firedAt, c.firesAtFrame, 2);
        }
        SimplePool::Despawn(ball->gameObject());
    }
}

// ---- Triggers

enum class Extra { None, PickUpPiece, CheckPointPiece };

struct TriggerCase {
    const char* tag;
    Extra extra;
    int pickUps, checkPoints, fallen, levelComplete, portal, passGate;
    bool colliderOff;
    bool dead;
};

// Tag and component both matter. A "PickUp" tag without the PickUp component reports nothing,
// while a "CheckPoint" tag alone still reports its transform but leaves the collider on. NextLevel
// raises two streams at once, the level's end and the ball's own gate. A collider that goes off
// can't report a second entry.
TEST_F(BallControllerTest, TriggersAreToldApartByTag) {
    const TriggerCase cases[] = {
        {"PickUp", Extra::PickUpPiece, 1, 0, 0, 0, 0, 0, true, false},
        {"PickUp", Extra::None, 0, 0, 0, 0, 0, 0, false, false},
        {"NextLevel", Extra::None, 0, 0, 0, 1, 0, 1, true, false},
        {"CheckPoint", Extra::CheckPointPiece, 0, 1, 0, 0, 0, 0, true, false},
        {"CheckPoint", Extra::None, 0, 1, 0, 0, 0, 0, false, false},
        {"Portal", Extra::None, 0, 0, 0, 0, 1, 0, false, false},
        {"Deadzone", Extra::None, 0, 0, 1, 0, 0, 0, false, true},
        {"Untagged", Extra::None, 0, 0, 0, 0, 0, 0, false, false},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.extra == Extra::None ? " alone" : " with its piece"));
        BallController* ball = FloatingBall({0.f, 20.f, 0.f});
        ASSERT_NE(ball, nullptr) << LogText();
        StreamLog log(ball);
        engine::Collider* trigger = nullptr;
        if (c.extra == Extra::PickUpPiece) {
            engine::GameObject* coin = Piece("templates/pieces/Coin");
            ASSERT_NE(coin, nullptr) << LogText();
            coin->transform()->SetPosition({1.f, 2.f, 3.f});
            trigger = coin->GetComponent<engine::Collider>();
        } else if (c.extra == Extra::CheckPointPiece) {
            engine::GameObject* gate = Piece("templates/pieces/CheckPoint");
            ASSERT_NE(gate, nullptr) << LogText();
            trigger = gate->GetComponent<engine::Collider>();
        } else {
            trigger = Trigger(c.tag);
        }
        ASSERT_NE(trigger, nullptr);
        // The shipped pieces bring their own tag, on the same object as the collider; a mistagged
        // template stops here rather than as a puzzling count below.
        ASSERT_EQ(trigger->gameObject()->tag(), c.tag);
        // Effects from earlier cases may still be children of the container, so the check compares
        // with the count taken just before.
        const int effectsBefore = EffectContainer::InstanceTransform()->childCount();

        // Called by hand, with no overlap in the physics needed, so one entry is exactly one call.
        ball->OnTriggerEnter(trigger);

        EXPECT_EQ(log.pickUps, c.pickUps);
        EXPECT_EQ(log.checkPoints, c.checkPoints);
        EXPECT_EQ(log.fallen, c.fallen);
        EXPECT_EQ(log.levelComplete, c.levelComplete);
        EXPECT_EQ(log.portal, c.portal);
        EXPECT_EQ(log.passGate, c.passGate);
        EXPECT_EQ(log.fall, 0) << "only the fall timer raises the ball's own fall";
        EXPECT_EQ(!trigger->enabled(), c.colliderOff);
        EXPECT_EQ(ball->IsDead(), c.dead);
        EXPECT_TRUE(ball->IsPhysicActive()) << "no trigger turns the physics off";
        if (c.checkPoints) {
            EXPECT_EQ(log.lastCheckPoint, trigger->transform());
        }
        if (c.extra == Extra::CheckPointPiece) {
            EXPECT_TRUE(trigger->GetComponent<CheckPoint>()->IsChecked());
        }
        if (c.pickUps) {
            EXPECT_EQ(log.lastPickUp, trigger->GetComponent<PickUp>());
            EXPECT_EQ(EffectContainer::InstanceTransform()->childCount(), effectsBefore + 1)
                << "the coin sparkle comes from the pool";
        }
        SimplePool::Despawn(ball->gameObject());
        Step();
    }
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "")) << LogText();
}

// ---- One die path

TEST_F(BallControllerTest, OneFallIsReportedOnceWhicheverWayItIsNoticed) {
    engine::VirtualCamera* camera = FollowCamera(0.f);
    BallController* ball = SpawnBall({0.f, 500.f, 0.f});
    ASSERT_NE(ball, nullptr);
    ball->InitCamera(camera);
    ball->ActiveBall();
    StepSeconds(0.4f);
    ASSERT_TRUE(ball->IsPhysicActive());
    StreamLog log(ball);

    // Into a dead zone, then a second one, while the long fall goes on below it.
    ball->OnTriggerEnter(Trigger("Deadzone"));
    // The ball is already dead but still falling: this second zone and then 4.5 s of falling, past
    // the three-second limit, must add no report.
    ball->OnTriggerEnter(Trigger("Deadzone"));
    StepSeconds(4.5f);
    EXPECT_EQ(log.fallen, 1) << "the fall timer must not report it again";
    EXPECT_EQ(log.fall, 0) << "no fall sound for a dead zone";
    EXPECT_TRUE(ball->IsPhysicActive()) << "a dead zone leaves the ball falling";

    // A new life reports its own fall.
    ball->ActiveBall();
    StepSeconds(0.4f);
    EXPECT_FALSE(ball->IsDead());
    ball->OnTriggerEnter(Trigger("Deadzone"));
    EXPECT_EQ(log.fallen, 2);
}

// ---- Activation

TEST_F(BallControllerTest, ABallParkedDuringItsStunStaysAsleep) {
    engine::VirtualCamera* camera = FollowCamera(0.f);
    BallController* ball = SpawnBall();
    ball->InitCamera(camera);
    ball->ActiveBall();
    StepSeconds(0.1f);
    // 0.1 s after ActiveBall is still inside the stun. The pending wake-up must end here, or a
    // ball sitting in the pool would switch on its physics and take the camera.
    SimplePool::Despawn(ball->gameObject());
    StepSeconds(0.5f);
    EXPECT_FALSE(ball->IsPhysicActive());
    EXPECT_TRUE(ball->ballBody->isKinematic());
    EXPECT_FALSE(camera->follow) << "a parked ball must not take the camera";

    // Back from the pool without an activation it is still asleep.
    ASSERT_EQ(SimplePool::Spawn(BallTemplate()), ball->gameObject());
    StepSeconds(0.5f);
    EXPECT_FALSE(ball->IsPhysicActive());
}

// A second ActiveBall restarts the stun. At 0.3 s the first wait would be over but the second is
// only 0.15 s old, so the ball still sleeps; at 0.45 s the second has run 0.3 s and the ball is
// awake. The stun must therefore last more than 0.15 s and at most 0.3 s.
TEST_F(BallControllerTest, TheNewestActivationSetsTheClock) {
    engine::VirtualCamera* camera = FollowCamera(0.f);
    BallController* ball = SpawnBall();
    ball->InitCamera(camera);
    ball->ActiveBall();
    StepSeconds(0.15f);
    ball->ActiveBall();
    StepSeconds(0.15f);
    EXPECT_FALSE(ball->IsPhysicActive()) << "the first wait was replaced";
    StepSeconds(0.15f);
    EXPECT_TRUE(ball->IsPhysicActive());
    // The wake-up also hands over the camera: it follows the input's look point but looks at the
    // ball itself.
    EXPECT_EQ(camera->follow.get(), ball->ballInput->cameraLookPoint.get());
    EXPECT_EQ(camera->lookAt.get(), ball->transform());
}

// Enabling the ball starts a wait that looks for its decoration later. Destroying the ball at
// once, before a frame has run, must end that wait too; the three frames give a leftover one time
// to log an error.
TEST_F(BallControllerTest, TheEnableWaitEndsWithTheBall) {
    BallController* ball = SpawnBall();
    ASSERT_NE(ball, nullptr);
    engine::DestroyImmediate(ball->gameObject());
    Step(3);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "")) << LogText();

    // A live ball finds the decoration its skin put on, a frame after it was enabled.
    const auto* skins = engine::Resources::Get()
                            .Load<Velmaro::Scripts::GameEntities::Database::BallGraphicDatabase>(
                                "database/BallGraphicDatabase");
    ASSERT_NE(skins, nullptr);
    const BallGraphicProperty* winged = nullptr;
    for (int i = 0; i < skins->Size(); ++i)
        if (skins->GetBallGraphic(i)->DecorateStaticObject()) winged = skins->GetBallGraphic(i);
    ASSERT_NE(winged, nullptr);
    BallController* live = SpawnBall();
    live->InitGraphic(winged);
    EXPECT_EQ(live->BallDecoration(), nullptr);
    Step(2);
    ASSERT_NE(live->BallDecoration(), nullptr);
    EXPECT_EQ(live->BallDecoration()->ballController.get(), live);
}

// 60 frames of 0.02 s give 1.2 s of falling: enough to leave a mark, short of the three seconds
// that would kill the ball. The values are read straight after the respawn with no frame between,
// so the reset must happen during despawn or spawn, not in a later update.
TEST_F(BallControllerTest, APooledBallStartsEachLifeAfresh) {
    BallController* ball = FloatingBall();
    for (int i = 0; i < 60; ++i) {
        ball->ballBody->SetVelocity({0.f, -10.f, 0.f});
        StepFixed();
    }
    ASSERT_GT(ball->FallTime(), 1.f);
    SimplePool::Despawn(ball->gameObject());
    ASSERT_EQ(SimplePool::Spawn(BallTemplate()), ball->gameObject());
    EXPECT_EQ(ball->FallTime(), 0.f);
    EXPECT_FALSE(ball->IsSphereCollided());
    EXPECT_FALSE(ball->IsRayCasted());
}

// ---- Heading, roll and speed

struct HeadingCase {
    float startYaw;
    float headingYaw;  // NAN: at rest
    float expectedYaw;
};

// DeltaAngle gives the signed short way. From 350 to 10 it is +20, not -340; from 200 to 10 it is
// +170, so the root turns up through 360. A ball at rest turns back to yaw 0, here from 40.
TEST_F(BallControllerTest, HeadingTurnsTheShortWayRound) {
    const HeadingCase cases[] = {
        {350.f, 10.f, 10.f}, {10.f, 350.f, 350.f}, {200.f, 10.f, 10.f},
        {90.f, 0.f, 0.f},    {40.f, NAN, 0.f},
    };
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.startYaw << " to " << c.headingYaw);
        BallController* ball = FloatingBall();
        ball->ballRoot->SetRotation(engine::Quat::Euler(0.f, c.startYaw, 0.f));
        const float rad = c.headingYaw * engine::Mathf::Deg2Rad;
        // Yaw runs from +z towards +x, so the sine goes to x and the cosine to z: yaw 10 at speed
        // 5 is about (0.87, 0, 4.92).
        const engine::Vector3 velocity =
            std::isnan(c.headingYaw) ? engine::Vector3(0.f)
                                     : engine::Vector3(std::sin(rad), 0.f, std::cos(rad)) * 5.f;
        const float wanted = engine::Mathf::DeltaAngle(c.startYaw, c.expectedYaw);
        for (int i = 0; i < 250; ++i) {
            ball->ballBody->SetVelocity(velocity);
            StepFixed();
            const float turned = engine::Mathf::DeltaAngle(c.startYaw, Yaw(ball->ballRoot.get()));
            // Never the long way: every step stays between the start and the target.
            ASSERT_GE(turned * wanted, -1e-3f) << "step " << i;
            ASSERT_LE(std::fabs(turned), std::fabs(wanted) + 0.5f) << "step " << i;
        }
        EXPECT_NEAR(engine::Mathf::DeltaAngle(Yaw(ball->ballRoot.get()), c.expectedYaw), 0.f, 1.f);
        const engine::Vector3 tilt = engine::Quat::EulerAngles(ball->ballRoot->rotation());
        EXPECT_NEAR(engine::Mathf::DeltaAngle(0.f, tilt.x), 0.f, 1e-3f);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(0.f, tilt.z), 0.f, 1e-3f);
        SimplePool::Despawn(ball->gameObject());
    }
}

// The roll depends on speed across the ground only. (3, 7, 4) has length 5 without its y and about
// 8.6 with it, so counting the vertical part would miss the expected angle by far.
TEST_F(BallControllerTest, RollsItsGraphicBySpeedAndCapsItsSpeed) {
    BallController* ball = FloatingBall();
    ball->ballBody->SetVelocity({3.f, 7.f, 4.f});  // 5 across the ground
    const engine::Quaternion before = ball->rotateGraphic->localRotation();
    StepFixed();
    const engine::Quaternion after = ball->rotateGraphic->localRotation();
    EXPECT_NEAR(engine::Quat::Angle(before, after), 5.f * BallController::GOLDEN_RATIO, 0.05f);
    // About its own x axis only.
    const engine::Quaternion turn = engine::Quat::Inverse(before) * after;
    // Inverse(before) * after puts the turn in the graphic's own frame; the sign is dropped
    // because rolling either way is a turn about x.
    EXPECT_NEAR(std::fabs(glm::normalize(glm::axis(turn)).x), 1.f, 1e-3f);

    ball->ballBody->SetVelocity({0.f, 0.f, 400.f});
    StepFixed();
    EXPECT_LE(ball->BallSpeed(), ball->maxSpeed + 0.01f);
    EXPECT_GT(ball->BallSpeed(), ball->maxSpeed * 0.95f) << "capped, not stopped";
}

// Two runs with the same swipe and camera, first on the slab, then 30 above it with gravity off so
// the ball stays up. Drag is off and the speed zeroed, so the final speed is what the swipe gave.
TEST_F(BallControllerTest, SteeringIsAFifthAsStrongInTheAir) {
    Ground({0.f, 0.f, 0.f}, {40.f, 1.f, 40.f});
    engine::VirtualCamera* camera = FollowCamera(0.f);
    float gained[2] = {0.f, 0.f};
    for (int air = 0; air < 2; ++air) {
        BallController* ball = ReadyBall(camera, {0.f, air ? 30.f : 0.5f, 0.f});
        ASSERT_TRUE(ball);
        ball->ballBody->SetUseGravity(!air);
        ball->ballBody->SetDrag(0.f);
        ball->ballBody->SetVelocity(engine::Vector3(0.f));
        Swipe(ScreenCentre(), {0.f, engine::Screen::height() * 0.3f}, 12);
        gained[air] = ball->BallSpeed();
        EXPECT_EQ(ball->IsSphereCollided(), !air);
        SimplePool::Despawn(ball->gameObject());
    }
    // Guards the division, and fails early when the swipe did not get the ball going.
    ASSERT_GT(gained[0], 1.f);
    // The ground's friction takes a little from the grounded push.
    EXPECT_NEAR(gained[1] / gained[0], 0.2f, 0.04f);
}

}  // namespace
