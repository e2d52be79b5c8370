/*
 * Drives a spawned ball with injected touches or forced velocities and checks what its input
 * component returns and how the follow camera reacts. The table tests share one loop: build a
 * camera, ready a ball with it, step the engine, read the result, then despawn the ball, destroy
 * the camera and step again, so that a case starts without the objects of the one before. Touches
 * and the GameManager instance are shared through the engine, which is why a finger is lifted
 * again and a manager destroyed before the next case looks at them.
 */
#include <cmath>

#include "BallFixture.h"
#include "gameplay/manager/GameManager.h"
#include "platform/core/Math.h"

using Velmaro::Scripts::Manager::GameManager;

namespace {

class BallInputTest : public BallTest {
protected:
    // IsControllable is written after PlaceInScene, so nothing that runs during placement can
    // overwrite the value the case asked for.
    GameManager* MakeGameManager(bool controllable) {
        engine::GameObject* go = eng().CreateGameObject("GameManager", true);
        auto* gm = go->AddComponent<GameManager>();
        eng().PlaceInScene(go, nullptr);
        gm->IsControllable = controllable;
        return gm;
    }
    // Puts the finger down, then moves it by delta in the next frame; the steering of that
    // frame is returned.
    engine::Vector3 DragOnce(BallInput* input, engine::Vector2 delta) {
        // Down and move need a step each, because the frame in which a touch begins gives no push.
        // The steering is read before the lift, since a lifted finger reads as zero again, and the
        // last step lets the lift take effect so that the next call starts with no finger down.
        engine::Input::InjectTouchDown(0, ScreenCentre());
        Step();
        engine::Input::InjectTouchMove(0, ScreenCentre() + delta);
        Step();
        const engine::Vector3 steering = input->InputMovement();
        engine::Input::InjectTouchUp(0, ScreenCentre() + delta);
        Step();
        return steering;
    }
};

// controllable has an effect only when gameManager is true; steers is the expected outcome.
// Without a manager the ball steers even over the UI, so the two blocking conditions count only
// once a manager exists.
struct GateCase {
    const char* name;
    bool gameManager;
    bool controllable;
    bool overUi;
    bool steers;
};

TEST_F(BallInputTest, SteeringIsReadOnlyWhenControllableAndOffTheUi) {
    const GateCase cases[] = {
        {"NoGameManagerAlwaysSteers", false, false, false, true},
        {"NoGameManagerEvenOverUi", false, false, true, true},
        {"ControllableOffTheUi", true, true, false, true},
        {"NotControllable", true, false, false, false},
        {"FingerOverUi", true, true, true, false},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager* gm = c.gameManager ? MakeGameManager(c.controllable) : nullptr;
        // Checked for null as well: it shows that the manager of the case before has unregistered,
        // which would otherwise decide this case too.
        ASSERT_EQ(GameManager::Instance(), gm);
        const bool overUi = c.overUi;
        // The test is kept by the input system and called during later steps, so it captures its
        // own copy of the flag. It gives the same answer for whichever finger is asked about.
        engine::Input::SetPointerOverUiTest([overUi](int) { return overUi; });
        engine::VirtualCamera* camera = FollowCamera(0.f);
        BallController* ball = ReadyBall(camera);
        ASSERT_NE(ball, nullptr);

        // While held back, a drag leaves the ball coasting: no push at all.
        const engine::Vector3 steering = DragOnce(ball->ballInput.get(), {0.f, 100.f});
        EXPECT_EQ(engine::Magnitude(steering) > 0.f, c.steers);
        if (!c.steers) {
            EXPECT_EQ(steering, engine::Vec3::zero);
        }

        // The ball goes first, while the camera and manager it was readied with still exist. The
        // step afterwards runs before the next case checks GameManager::Instance().
        SimplePool::Despawn(ball->gameObject());
        engine::Destroy(camera->gameObject());
        if (gm) engine::Destroy(gm->gameObject());
        Step();
    }
}

struct DragCase {
    const char* name;
    float cameraYaw;
    engine::Vector2 screens;  // the move in screen fractions; NAN x: finger held still
    engine::Vector3 steering;
};

// Steering is the drag as a fraction of the screen, turned by the camera's yaw and capped at
// length 1. A drag of 0.2 widths to the right gives x = 0.2; a full diagonal (1, 1) has length
// 1.414 and is scaled to 0.70711 on both axes. At yaw 90 forward is +x, so 0.1 up gives (0.1, 0,
// 0).
TEST_F(BallInputTest, TheDragBecomesACameraRelativePush) {
    const DragCase cases[] = {
        {"UpIsForward", 0.f, {0.f, 0.1f}, {0.f, 0.f, 0.1f}},
        {"RightIsRight", 0.f, {0.2f, 0.f}, {0.2f, 0.f, 0.f}},
        {"FullDiagonalIsCappedAtOne", 0.f, {1.f, 1.f}, {0.70711f, 0.f, 0.70711f}},
        {"HeldStillIsNoPush", 0.f, {NAN, 0.f}, {0.f, 0.f, 0.f}},
        {"CameraFacingEast", 90.f, {0.f, 0.1f}, {0.1f, 0.f, 0.f}},
        {"CameraFacingSouthRight", 180.f, {0.1f, 0.f}, {-0.1f, 0.f, 0.f}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::VirtualCamera* camera = FollowCamera(c.cameraYaw);
        BallController* ball = ReadyBall(camera);
        BallInput* input = ball->ballInput.get();
        // NAN marks the held finger and has to be found with isnan, as it never compares equal to
        // itself. Width and height are scaled separately, so the expected fractions hold for a
        // window of another size.
        const engine::Vector2 pixels =
            std::isnan(c.screens.x) ? engine::Vector2(0.f)
                                    : engine::Vector2(c.screens.x * engine::Screen::width(),
                                                      c.screens.y * engine::Screen::height());
        const engine::Vector3 steering = DragOnce(input, pixels);
        EXPECT_NEAR(steering.x, c.steering.x, 1e-4f);
        EXPECT_EQ(steering.y, 0.f);
        EXPECT_NEAR(steering.z, c.steering.z, 1e-4f);
        // The steering frame follows the camera's flat heading.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(engine::Quat::EulerAngles(worldPointer->rotation()).y,
                                              c.cameraYaw),
                    0.f, 1e-3f);
        SimplePool::Despawn(ball->gameObject());
        engine::Destroy(camera->gameObject());
        Step();
    }
    // The first frame of a touch (began) and a lifted finger push nothing either.
    engine::VirtualCamera* camera = FollowCamera(0.f);
    BallController* ball = ReadyBall(camera);
    engine::Input::InjectTouchDown(0, ScreenCentre());
    Step();
    EXPECT_EQ(ball->ballInput->InputMovement(), engine::Vec3::zero);
    engine::Input::InjectTouchUp(0, ScreenCentre());
    Step(2);
    EXPECT_EQ(ball->ballInput->InputMovement(), engine::Vec3::zero);
}

// The height depends on the direction of travel, not on speed: a full fall gives 7.5, a full climb
// half of that downwards. The dive moves at 7.07 with a downward share of 0.70711, so it expects
// 5.30; scaling by speed would give another value.
struct LookCase {
    const char* name;
    engine::Vector3 velocity;
    bool kinematic;
    float lookHeight;
};

TEST_F(BallInputTest, TheLookPointRisesWithAFallAndSinksWithAClimb) {
    const LookCase cases[] = {
        {"FallingStraightDown", {0.f, -10.f, 0.f}, false, 7.5f},
        {"ThrownStraightUp", {0.f, 10.f, 0.f}, false, -3.75f},
        {"RollingLevel", {6.f, 0.f, 0.f}, false, 0.f},
        {"DivingAtFortyFive", {0.f, -5.f, 5.f}, false, 7.5f * 0.70711f},
        {"PhysicsOff", {0.f, -10.f, 0.f}, true, 0.f},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::VirtualCamera* camera = FollowCamera(0.f);
        BallController* ball = ReadyBall(camera, {0.f, 300.f, 0.f});
        // Without gravity and drag the velocity written before a step is the one the look point
        // reacts to.
        ball->ballBody->SetUseGravity(false);
        ball->ballBody->SetDrag(0.f);
        engine::Transform* look = ball->ballInput->cameraLookPoint.get();
        for (int i = 0; i < 180; ++i) {
            ball->ballBody->SetVelocity(c.velocity);
            // Physics goes off halfway, when the look point has already risen, so the case proves
            // that it sinks back to zero and not merely that it never moved.
            if (c.kinematic && i == 90) ball->SetBallPhysicActive(false);
            Step();
        }
        EXPECT_NEAR(look->localPosition().y, c.lookHeight, 0.05f);
        EXPECT_EQ(look->localPosition().x, 0.f);
        EXPECT_EQ(look->localPosition().z, 0.f);
        SimplePool::Despawn(ball->gameObject());
        // The pointer is still readable here because despawning parks the ball in its pool and
        // does not destroy it.
        EXPECT_EQ(look->localPosition(), engine::Vec3::zero) << "parked with its look point home";
        engine::Destroy(camera->gameObject());
        Step();
    }
}

// At yaw 0 the camera looks along +z, so a negative z velocity comes towards it. The binding locks
// only when the ball is grounded, heading for the camera and quick enough: -3 locks, -0.5 does
// not.
struct BindingCase {
    const char* name;
    bool grounded;
    engine::Vector3 velocity;
    engine::Transposer::BindingMode mode;
    float damping;  // where the forward damping settles
};

TEST_F(BallInputTest, TheCameraBodyFollowsTheBallsSpeedAndDirection) {
    using Mode = engine::Transposer::BindingMode;
    const BindingCase cases[] = {
        {"TowardTheCameraOnTheGround", true, {0.f, 0.f, -3.f}, Mode::LockToTargetWithWorldUp, 0.5f},
        {"TooSlowToSwing", true, {0.f, 0.f, -0.5f}, Mode::SimpleFollowWithWorldUp, 0.5f},
        {"TowardTheCameraInTheAir", false, {0.f, 0.f, -3.f}, Mode::SimpleFollowWithWorldUp, 0.5f},
        {"AwayFromTheCamera", true, {0.f, 0.f, 3.f}, Mode::SimpleFollowWithWorldUp, 0.5f},
        {"FastAway", true, {0.f, 0.f, 20.f}, Mode::SimpleFollowWithWorldUp, 1.f},
    };
    Ground({0.f, 0.f, 0.f}, {400.f, 1.f, 400.f});
    for (const BindingCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::VirtualCamera* camera = FollowCamera(0.f);
        auto* body = camera->GetBody<engine::Transposer>();
        BallController* ball = ReadyBall(camera, {0.f, c.grounded ? 0.5f : 50.f, 0.f});
        ball->ballBody->SetUseGravity(c.grounded);
        for (int i = 0; i < 150; ++i) {
            ball->ballBody->SetVelocity(c.velocity);
            Step();
            // Put back after the step, so a case at speed 20 stays over the ground and an airborne
            // one stays at 50, while the velocity the camera reads is unchanged.
            ball->transform()->SetPosition({0.f, c.grounded ? 0.5f : 50.f, 0.f});
        }
        EXPECT_EQ(ball->IsSphereCollided(), c.grounded);
        EXPECT_EQ(body->bindingMode, c.mode);
        EXPECT_NEAR(body->zDamping, c.damping, 0.05f);
        EXPECT_NEAR(body->yDamping, 0.5f, 0.05f) << "no fast vertical motion";
        SimplePool::Despawn(ball->gameObject());
        engine::Destroy(camera->gameObject());
        Step();
    }
}

TEST_F(BallInputTest, CameraCallsWithoutACameraAreIgnored) {
    BallController* ball = SpawnBall();
    BallInput* input = ball->ballInput.get();
    input->InitCamera(nullptr);
    input->InitCameraFollow();
    EXPECT_FALSE(input->followerCamera);
    engine::VirtualCamera* camera = FollowCamera(0.f);
    input->InitCamera(camera);
    EXPECT_EQ(input->followerCamera.get(), camera);
    EXPECT_FALSE(camera->follow) << "targets are bound only at the end of the activation";
    input->InitCameraFollow();
    // The camera is placed from the look point but aimed at the ball, so a rising or sinking look
    // point moves the camera without changing what it looks at.
    EXPECT_EQ(camera->follow.get(), input->cameraLookPoint.get());
    EXPECT_EQ(camera->lookAt.get(), ball->transform());
    EXPECT_EQ(input->worldPointer.get(), worldPointer) << "found by name at creation";
}

}  // namespace
