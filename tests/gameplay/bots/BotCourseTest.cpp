/*
 * Runs the shipped bot template as a whole, spawned through the pool, instead of a bot assembled
 * piece by piece. A shared helper loads and spawns it, and each test then drives it by stepping
 * simulated time and reads the controller's state. One test follows a full run over three linked
 * nodes, one interrupts the start wait, and one puts a decorated skin on and takes it off. The
 * results depend on shipped data: the template, the names list and the skins.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "BotFixture.h"
#include "gameplay/database/BallGraphicDatabase.h"
#include "gameplay/database/NamesDatabase.h"
#include "gameplay/entities/BallGraphics.h"
#include "platform/core/Math.h"
#include "platform/data/Resources.h"

namespace {

using Velmaro::Scripts::GameEntities::Database::NamesDatabase;

class BotCourseTest : public BotTest {
protected:
    static constexpr const char* BOT_TEMPLATE = "templates/balls/BotBall";

    // Gives null when the template does not load, the pool hands out nothing or the object has no
    // BotController, so callers must assert before using the result.
    BotController* SpawnBot(const engine::Vector3& at) {
        auto* tpl = engine::Resources::Get().Load<engine::GameObject>(BOT_TEMPLATE);
        if (!tpl) return nullptr;
        engine::GameObject* go = SimplePool::Spawn(tpl, at, engine::Quat::identity);
        return go ? go->GetComponent<BotController>() : nullptr;
    }
};

// The shipped bot, spawned from the pool and handed a short graph on the ground, waits its two
// seconds, then rolls A -> B -> C and stays at the end.
TEST_F(BotCourseTest, RollsAlongAShortWaypointGraph) {
    Ground({0.f, 0.f, 15.f}, {40.f, 1.f, 60.f});
    engine::Transform* container = Container();
    // After the position come the push force, the speed limit and the reach: A pushes with 600,
    // limits to 8 and counts as reached within 1.5.
    WaypointNode* a = Node(container, {0.f, 0.5f, 5.f}, 600.f, 8.f, 1.5f);
    WaypointNode* b = Node(container, {0.f, 0.5f, 14.f}, 600.f, 8.f, 1.5f);
    WaypointNode* c = Node(container, {2.f, 0.5f, 24.f}, 600.f, 6.f, 1.5f);
    a->nextPoints.emplace_back(b);
    b->nextPoints.emplace_back(c);

    BotController* bot = SpawnBot({0.f, 0.5f, 0.f});
    ASSERT_NE(bot, nullptr) << LogText();
    EXPECT_EQ(bot->gameObject()->tag(), "Enemy");
    bot->InitWayPath(container);
    ASSERT_EQ(bot->waypoints.size(), 3u);

    // Named from the shipped words.
    auto* names = engine::Resources::Get().Load<NamesDatabase>("database/NamesDatabase");
    ASSERT_NE(names, nullptr);
    EXPECT_NE(
        std::find(names->splitedWordsList.begin(), names->splitedWordsList.end(), bot->BallName),
        names->splitedWordsList.end())
        << bot->BallName;

    // Stops half a second short of the two-second wait; the rest of the wait runs inside the loop
    // below.
    StepSeconds(1.5f);
    EXPECT_FALSE(bot->IsActive);
    EXPECT_LT(engine::Distance(bot->transform()->position(), {0.f, 0.5f, 0.f}), 0.1f)
        << "it waits before it steers";

    std::vector<WaypointNode*> visited;
    const engine::Quaternion rollStart = bot->rollablePart->localRotation();
    bool grounded = false;
    for (int i = 0; i < 600; ++i) {
        StepFixed();
        grounded = grounded || bot->IsCollided();
        WaypointNode* node = bot->CurrentWaypoint();
        // Keeps changes only and skips the null seen once the end node is dropped, so A, A, B,
        // null, C is stored as A, B, C.
        if (node && (visited.empty() || visited.back() != node)) visited.push_back(node);
    }
    EXPECT_TRUE(bot->IsActive);
    EXPECT_TRUE(grounded);
    ASSERT_GE(visited.size(), 3u);
    EXPECT_EQ(visited[0], a);
    EXPECT_EQ(visited[1], b);
    EXPECT_EQ(visited[2], c);
    EXPECT_LT(engine::Distance(bot->transform()->position(), c->transform()->position()), 3.f)
        << "it stays at the end of its path";
    // C alone has limit 6, and a limit becomes the throttle only on reaching its node, so this
    // shows C was reached and not merely headed for.
    EXPECT_FLOAT_EQ(bot->MaxVelocity(), 6.f);
    EXPECT_NE(bot->rollablePart->localRotation(), rollStart) << "the rolling part spun";
    const engine::Vector3 euler = engine::Quat::EulerAngles(bot->root->rotation());
    // A tiny negative pitch can read as just under 360: 359.9995 becomes 0.0005 here and passes.
    EXPECT_NEAR(std::min(euler.x, 360.f - euler.x), 0.f, 1e-3f);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "")) << LogText();
}

// Disabled during its wait (parked by its level), the bot never steers, even once enabled again.
TEST_F(BotCourseTest, ABotDisabledDuringItsWaitStaysIdle) {
    BotController* bot = SpawnBot({0.f, 0.5f, 0.f});
    ASSERT_NE(bot, nullptr) << LogText();
    StepSeconds(1.f);
    bot->gameObject()->SetActive(false);
    StepSeconds(0.5f);
    bot->gameObject()->SetActive(true);
    // Brings the total to 4.5 seconds, and 3 since re-enabling, so even a wait begun afresh would
    // have run out.
    StepSeconds(3.f);
    EXPECT_FALSE(bot->IsActive);
}

// The bot dresses in a skin through its skin applier and takes the decorations off again.
TEST_F(BotCourseTest, WearsASkinAndTakesItsDecorationsOff) {
    BotController* bot = SpawnBot({0.f, 0.5f, 0.f});
    ASSERT_NE(bot, nullptr) << LogText();
    auto* graphics = bot->ballGraphics.get();
    ASSERT_NE(graphics, nullptr);
    const auto* database = graphics->graphicDatabase.get();
    ASSERT_NE(database, nullptr);
    const BallGraphicProperty* decorated = nullptr;
    for (int i = 0; i < database->Size() && !decorated; ++i) {
        const BallGraphicProperty* skin = database->GetBallGraphic(i);
        if (skin && (skin->decorateStaticObject || skin->decorateRollableObject)) decorated = skin;
    }
    if (!decorated) GTEST_SKIP() << "no decorated skin ships";
    bot->InitGraphics(decorated);
    EXPECT_EQ(graphics->rollableMesh->sharedMesh.get(), decorated->RollablePart());
    // A skin may carry just one of the two decorations, so either is enough.
    EXPECT_TRUE(graphics->staticDecorateObject || graphics->dynamicDecorateObject);
    bot->ReleaseBall();
    // A frame passes before the check, which leaves room for removal that takes effect only at the
    // end of a frame.
    Step();
    EXPECT_FALSE(graphics->staticDecorateObject || graphics->dynamicDecorateObject);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "")) << LogText();
}

}  // namespace
