/*
 * Swipes a finger across the screen and checks where the ball ends up, first on a bare slab with
 * the camera at several yaws, then on the showcase level. Both tests take a ball from ReadyBall,
 * which waits out the stun, and drive it with Swipe alone, so the whole path from touch input to
 * rolling is covered.
 */
#include <cmath>

#include "BallFixture.h"
#include "gameplay/levels/BaseLevel.h"
#include "platform/core/Math.h"
#include "platform/rx/Disposable.h"

namespace {

struct CourseCase {
    const char* name;
    float cameraYaw;
    engine::Vector2 drag;      // screen fractions, +y up the screen
    engine::Vector3 expected;  // world direction the ball should take
};

class BallCourseTest : public BallTest {};

// A finger dragged across the screen pushes the ball the same way as seen through the follow
// camera, whichever way the camera faces.
TEST_F(BallCourseTest, RollsTheWayTheFingerDragsAsSeenByTheCamera) {
    // Expected directions come from turning the drag by the camera's yaw. Yaw 225 looks along
    // (-0.7071, 0, -0.7071), so a drag down the screen points the other way, to (0.7071, 0,
    // 0.7071).
    const CourseCase cases[] = {
        {"UpFacingNorth", 0.f, {0.f, 0.3f}, {0.f, 0.f, 1.f}},
        {"RightFacingNorth", 0.f, {0.3f, 0.f}, {1.f, 0.f, 0.f}},
        {"UpFacingEast", 90.f, {0.f, 0.3f}, {1.f, 0.f, 0.f}},
        {"LeftFacingEast", 90.f, {-0.3f, 0.f}, {0.f, 0.f, 1.f}},
        {"DownFacingSouthWest", 225.f, {0.f, -0.3f}, {0.7071f, 0.f, 0.7071f}},
    };
    Ground({0.f, 0.f, 0.f}, {200.f, 1.f, 200.f});
    for (const CourseCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::VirtualCamera* camera = FollowCamera(c.cameraYaw);
        BallController* ball = ReadyBall(camera);
        ASSERT_NE(ball, nullptr) << LogText();
        ASSERT_TRUE(ball->IsPhysicActive());
        const engine::Vector3 start = ball->transform()->position();
        const engine::Vector2 pixels(c.drag.x * engine::Screen::width(),
                                     c.drag.y * engine::Screen::height());
        Swipe(ScreenCentre(), pixels, 12);
        const float speed = ball->BallSpeed();
        StepSeconds(0.5f);
        engine::Vector3 moved = ball->transform()->position() - start;
        // Drops height, so settling on the slab can't tilt the direction compared below.
        moved.y = 0.f;
        EXPECT_GT(speed, 1.f) << "the swipe got the ball going";
        EXPECT_GT(engine::Magnitude(moved), 1.f);
        // A dot product of 0.98 allows about 11 degrees off course.
        EXPECT_GT(glm::dot(engine::Normalized(moved), c.expected), 0.98f)
            << moved.x << ", " << moved.z;
        EXPECT_TRUE(ball->IsSphereCollided()) << "it rolled, it did not jump";
        SimplePool::Despawn(ball->gameObject());
        // Goes before the next case makes its own camera with another yaw.
        engine::Destroy(camera->gameObject());
        Step();
    }
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "")) << LogText();
}

// On the showcase level: from its root point, swipes up the screen roll the ball through the
// first checkpoint's gate and on across the first bridge, without a fall.
TEST_F(BallCourseTest, SwipesCarryTheBallThroughTheShowcaseStart) {
    using Velmaro::Scripts::GameEntities::Levels::BaseLevel;
    auto* tpl = engine::Resources::Get().Load<BaseLevel>("templates/levels/Showcase");
    if (!tpl) GTEST_SKIP() << "no showcase level here";
    BaseLevel* level = engine::Instantiate(tpl);
    ASSERT_NE(level, nullptr) << LogText();
    ASSERT_TRUE(level->RootPoint() && level->FirstCheckPoint());
    Step();

    int checkPoints = 0, fallen = 0;
    engine::Transform* passed = nullptr;
    // Both lambdas write to locals by reference, hence the Dispose calls at the end.
    engine::Disposable a =
        BallController::OnCheckPoint().Subscribe([&](engine::Transform* const& t) {
            ++checkPoints;
            passed = t;
        });
    engine::Disposable b = BallController::OnFallen().Subscribe([&](const bool&) { ++fallen; });

    engine::VirtualCamera* camera = FollowCamera(0.f);
    const engine::Vector3 start = level->RootPoint()->position() + engine::Vector3(0.f, 0.5f, 0.f);
    BallController* ball = ReadyBall(camera, start);
    ASSERT_NE(ball, nullptr);
    // At most six swipes, each with 0.3 s of rolling on; no new one starts once the ball has
    // reached z = 11, so it isn't pushed on needlessly past the bridge.
    for (int i = 0; i < 6 && ball->transform()->position().z < 11.f; ++i) {
        Swipe(ScreenCentre(), {0.f, engine::Screen::height() * 0.25f}, 10);
        StepSeconds(0.3f);
    }
    StepSeconds(0.5f);
    const engine::Vector3 at = ball->transform()->position();
    EXPECT_GT(at.z, 11.f) << "across the first bridge";
    EXPECT_LT(std::fabs(at.x), 2.f) << "straight up the course";
    EXPECT_GT(at.y, 0.f);
    // Exactly one: the gate counts once, and the ball has not set off another.
    EXPECT_EQ(checkPoints, 1);
    EXPECT_EQ(passed, level->FirstCheckPoint()) << "the first checkpoint's own gate";
    EXPECT_EQ(fallen, 0);
    a.Dispose();
    b.Dispose();
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "")) << LogText();
}

}  // namespace
