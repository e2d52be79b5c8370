/*
 * Starts the level test scene on the headless host and checks what the driver has put in it, then
 * how a fall turns into a respawn. Both tests advance the engine by hand with Step, so each wait
 * is a fixed number of frames. Driver settings have to be in place before the first of those
 * frames: the first test writes them itself, the second goes through OpenLevel.
 */
#include <cmath>
#include <string>

#include "LevelSetFixture.h"
#include "platform/physics/Rigidbody.h"

namespace {

class LevelSceneManagerTest : public LevelSetTest {};

// What the level test scene stands up before its first frame, for each driver setting.
TEST_F(LevelSceneManagerTest, BuildsTheLevelOrTheFloorOrNothing) {
    struct Case {
        const char* name;
        bool manual;
        const char* level;
        bool floor, built, ball;
    };
    // BareFloor names a valid level and still expects none built, so the manual flag alone
    // decides. With the flag set, an unmatched or empty name leaves no floor, level or ball.
    const Case cases[] = {
        {"ShippedLevel", true, "Level 4", false, true, true},
        {"UnknownLevel", true, "Level 99", false, false, false},
        {"NoName", true, "", false, false, false},
        {"BareFloor", false, "Level 4", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(engine::SceneManager::StartWith(
            engine::SceneManager::GetBuildIndexByName(SCENE), error))
            << error;
        driver = engine::FindObjectOfType<LevelSceneManager>();
        ASSERT_NE(driver, nullptr);
        driver->isManualBuildWorld = c.manual;
        driver->levelName = c.level;
        // Thirty frames cover both the build and the stun, after which the ball must be under
        // physics.
        Step(30);
        EXPECT_EQ(driver->groundFloor->activeSelf(), c.floor);
        BaseLevel* level = engine::FindObjectOfType<BaseLevel>();
        EXPECT_EQ(level != nullptr, c.built);
        BallController* ball = CurrentBall();
        ASSERT_EQ(ball != nullptr, c.ball);
        // The two cases without a ball end here, since the checks below dereference it.
        if (!ball) continue;
        EXPECT_TRUE(ball->IsPhysicActive()) << "activated after its stun";
        engine::Transform* expected =
            level ? level->firstCheckPoint.get() : driver->ballSpawnerPoint.get();
        const engine::Vector3 d = ball->transform()->position() - expected->position();
        // Height is left out of the distance, so only the horizontal offset counts.
        EXPECT_LT(std::hypot(d.x, d.z), 0.5f) << "spawned on the start point";
        EXPECT_EQ(ball->transform()->parent(), driver->ballControllerContainer.get());
    }
}

// A ball knocked off the course falls into the dead zone: one fall each time, however many
// times, and a fresh ball stands on the checkpoint about a second later.
TEST_F(LevelSceneManagerTest, EveryFallRaisesOneFallenAndRespawnsOnTheCheckPoint) {
    BaseLevel* level = OpenLevel("Level 3");
    ASSERT_NE(level, nullptr) << LogText();
    Step(30);
    int fallen = 0;
    subscriptions.push_back(BallController::OnFallen().Subscribe([&](const bool&) { ++fallen; }));
    for (int drop = 1; drop <= 3; ++drop) {
        SCOPED_TRACE(drop);
        BallController* ball = CurrentBall();
        ASSERT_NE(ball, nullptr);
        ASSERT_TRUE(ball->IsPhysicActive());
        engine::Rigidbody* body = ball->ballBody.get();
        // Thirty units to the side puts the ball beyond the course, and zero velocity makes it
        // drop from there.
        body->SetPosition(level->firstCheckPoint->position() + engine::Vector3(30.f, 2.f, 0.f));
        body->SetVelocity(engine::Vec3::zero);
        int frames = 0;
        // The frame cap turns a missed fall into a failed assertion instead of an endless loop.
        while (fallen < drop && frames++ < 600)
            Step();
        ASSERT_EQ(fallen, drop) << "the dead zone caught it";
        Step(50);
        EXPECT_EQ(fallen, drop) << "not yet respawned, and no second fall";
        Step(40);
        BallController* fresh = CurrentBall();
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, ball) << "a new ball, the fallen one back in the pool";
        // The old pointer can still be read because the fallen ball is pooled, not destroyed.
        EXPECT_FALSE(ball->gameObject()->activeInHierarchy());
        const engine::Vector3 d =
            fresh->transform()->position() - level->firstCheckPoint->position();
        EXPECT_LT(std::hypot(d.x, d.z), 0.5f);
        // The next pass asserts active physics at once, so the new ball gets its stun time here.
        Step(30);
        EXPECT_EQ(fallen, drop);
    }
}

}  // namespace
