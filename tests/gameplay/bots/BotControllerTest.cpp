#include <cmath>
#include <vector>

#include "BotFixture.h"
#include "platform/core/Math.h"

namespace {

constexpr float STEP = engine::Time::FIXED_DELTA_TIME;

class BotControllerTest : public BotTest {};

// ---- Waypoint choice

struct ChoiceCase {
    const char* name;
    std::vector<engine::Vector3> nodes;
    engine::Vector3 bot;
    int expected;
};

// A fresh bot heads for the closest node; of equally close nodes the first in container order.
TEST_F(BotControllerTest, HeadsForTheClosestNodeFirst) {
    const ChoiceCase cases[] = {
        {"OnlyNode", {{10.f, 0.f, 0.f}}, {0.f, 0.f, 0.f}, 0},
        {"NearerSecond", {{10.f, 0.f, 0.f}, {0.f, 0.f, 5.f}}, {0.f, 0.f, 0.f}, 1},
        {"NearerFirst", {{3.f, 0.f, 0.f}, {0.f, 0.f, 5.f}, {-9.f, 0.f, 0.f}}, {0.f, 0.f, 0.f}, 0},
        {"TieGoesToTheEarlier", {{0.f, 0.f, 8.f}, {8.f, 0.f, 0.f}, {-8.f, 0.f, 0.f}}, {}, 0},
        {"TieBehindACloserOne", {{9.f, 0.f, 0.f}, {0.f, 0.f, 4.f}, {4.f, 0.f, 0.f}}, {}, 1},
        {"AllAbove", {{0.f, 20.f, 0.f}, {0.f, 6.f, 6.f}}, {0.f, 0.f, 0.f}, 1},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform* container = Container();
        std::vector<WaypointNode*> nodes;
        for (size_t i = 0; i < c.nodes.size(); ++i)
            nodes.push_back(Node(container, c.nodes[i], 100.f + static_cast<float>(i)));
        BotController* bot = ActiveBot(c.bot);
        bot->InitWayPath(container);
        bot->FixedUpdate();
        ASSERT_EQ(bot->CurrentWaypoint(), nodes[static_cast<size_t>(c.expected)]);
        EXPECT_EQ(bot->targetPosition, c.nodes[static_cast<size_t>(c.expected)]);
        EXPECT_FLOAT_EQ(bot->MovingForce(), nodes[static_cast<size_t>(c.expected)]->Force);
        engine::DestroyImmediate(bot->gameObject());
        engine::DestroyImmediate(container->gameObject());
    }
}

// Beside A with A -> B: it heads for A, then for B; B's force applies the moment A is reached,
// and A's speed limit becomes the throttle.
TEST_F(BotControllerTest, ReachingANodeHandsOverToItsSuccessor) {
    engine::Transform* container = Container();
    WaypointNode* a = Node(container, {0.f, 0.f, 3.f}, 100.f, 7.f, 1.f);
    WaypointNode* b = Node(container, {0.f, 0.f, 20.f}, 250.f, 12.f, 1.f);
    a->nextPoints.emplace_back(b);
    BotController* bot = ActiveBot({0.f, 0.f, 0.f});
    bot->InitWayPath(container);

    bot->FixedUpdate();
    EXPECT_EQ(bot->CurrentWaypoint(), a);
    EXPECT_FLOAT_EQ(bot->MovingForce(), 100.f);
    EXPECT_FLOAT_EQ(bot->MaxVelocity(), 30.f) << "untouched until a node is reached";

    // Exactly on the edge of A's reach counts as reached.
    bot->botBody->SetPosition({0.f, 0.f, 2.f});
    bot->FixedUpdate();
    EXPECT_EQ(bot->CurrentWaypoint(), b);
    EXPECT_FLOAT_EQ(bot->MovingForce(), 250.f);
    EXPECT_FLOAT_EQ(bot->MaxVelocity(), 7.f);
    EXPECT_EQ(bot->targetPosition, engine::Vector3(0.f, 0.f, 3.f)) << "B is aimed at next step";

    bot->FixedUpdate();
    EXPECT_EQ(bot->targetPosition, engine::Vector3(0.f, 0.f, 20.f));
}

struct ReachCase {
    const char* name;
    float maxSpeed;
    BotDecision decision;
    float heightJump;
    float expectedThrottle;
    engine::Vector3 expectedVelocity;
};

// The reached node's limit (or 1000 for none) becomes the throttle; a jump node replaces the
// velocity with a straight launch, dropping the horizontal speed.
TEST_F(BotControllerTest, DecisionsAndLimitsOfTheReachedNode) {
    const ReachCase cases[] = {
        {"RunKeepsVelocity", 9.f, BotDecision::Run, 500.f, 9.f, {3.f, 0.f, 4.f}},
        {"ZeroLimitIsUnlimited", 0.f, BotDecision::Run, 0.f, 1000.f, {3.f, 0.f, 4.f}},
        {"NegativeLimitIsUnlimited", -5.f, BotDecision::Run, 0.f, 1000.f, {3.f, 0.f, 4.f}},
        {"JumpLaunchesStraightUp", 9.f, BotDecision::Jump, 500.f, 9.f, {0.f, 500.f * STEP, 0.f}},
        {"FlatJump", 9.f, BotDecision::Jump, 0.f, 9.f, {0.f, 0.f, 0.f}},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform* container = Container();
        WaypointNode* a = Node(container, {0.f, 0.f, 0.5f}, 100.f, c.maxSpeed, 1.f);
        WaypointNode* b = Node(container, {0.f, 0.f, 30.f}, 100.f, 10.f, 1.f);
        b->Decision = c.decision;
        b->HeightJump = c.heightJump;
        a->nextPoints.emplace_back(b);
        BotController* bot = ActiveBot({0.f, 0.f, 0.f});
        bot->InitWayPath(container);
        bot->botBody->SetVelocity({3.f, 0.f, 4.f});
        bot->FixedUpdate();
        EXPECT_EQ(bot->CurrentWaypoint(), b);
        EXPECT_FLOAT_EQ(bot->MaxVelocity(), c.expectedThrottle);
        const engine::Vector3 v = bot->botBody->velocity();
        EXPECT_NEAR(v.x, c.expectedVelocity.x, 1e-5f);
        EXPECT_NEAR(v.y, c.expectedVelocity.y, 1e-5f);
        EXPECT_NEAR(v.z, c.expectedVelocity.z, 1e-5f);
        engine::DestroyImmediate(bot->gameObject());
        engine::DestroyImmediate(container->gameObject());
    }
}

// At a dead end the bot drops its node, keeps its force and throttle, does not jump, and next
// step finds the end node again: it stays at the end of its path.
TEST_F(BotControllerTest, StaysAtTheEndOfItsPath) {
    engine::Transform* container = Container();
    WaypointNode* start = Node(container, {0.f, 0.f, 10.f}, 100.f, 10.f, 1.f);
    WaypointNode* end = Node(container, {0.f, 0.f, 0.5f}, 180.f, 6.f, 1.f);
    end->Decision = BotDecision::Jump;
    end->HeightJump = 800.f;
    start->nextPoints.emplace_back(end);
    BotController* bot = ActiveBot({0.f, 0.f, 0.f});
    bot->InitWayPath(container);
    bot->FixedUpdate();
    EXPECT_EQ(bot->CurrentWaypoint(), nullptr);
    EXPECT_FLOAT_EQ(bot->MovingForce(), 180.f);
    EXPECT_FLOAT_EQ(bot->MaxVelocity(), 6.f);
    EXPECT_EQ(bot->botBody->velocity(), engine::Vec3::zero) << "reaching the end is no jump";
    bot->FixedUpdate();
    EXPECT_EQ(bot->CurrentWaypoint(), nullptr) << "the end node is taken and reached again";
    EXPECT_EQ(bot->targetPosition, end->transform()->position());
}

// Without nodes there is no target choice: the push goes on towards the last target, the
// origin before any node, with the start force.
TEST_F(BotControllerTest, WithoutNodesPushesTowardsTheOrigin) {
    BotController* bot = MakeBot({0.f, 0.f, -10.f});
    bot->forceMode = engine::ForceMode::VelocityChange;
    bot->force = 50.f;
    StepFixed();
    bot->IsActive = true;
    for (BotMovementType type : {BotMovementType::Waypoints, BotMovementType::Random}) {
        bot->movementType = type;
        bot->botBody->SetVelocity(engine::Vec3::zero);
        bot->FixedUpdate();
        EXPECT_EQ(bot->CurrentWaypoint(), nullptr);
        EXPECT_EQ(bot->CurrentRandomWaypointIndex(), -1);
        const engine::Vector3 v = bot->botBody->velocity();
        EXPECT_NEAR(v.z, 50.f * 0.4f * STEP, 1e-5f) << "the start force, in the air";
        EXPECT_NEAR(v.x, 0.f, 1e-6f);
    }
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "")) << LogText();
}

// ---- Movement types

struct MovementCase {
    const char* name;
    BotMovementType type;
    std::vector<int> draws;        // random draws in [0, 3)
    std::vector<int> targets;      // node aimed at on each step
    std::vector<int> lastIndices;  // stored random index after each step
};

// Waypoints follows successors; Random draws from all nodes, bumping a repeat to the next one
// without storing it, so the same node can come twice in a row after a bump.
TEST_F(BotControllerTest, MovementTypesChooseTheirNodes) {
    const MovementCase cases[] = {
        {"WaypointsFollowTheGraph", BotMovementType::Waypoints, {}, {0, 2, 1}, {-1, -1, -1}},
        {"RandomDrawsOneOneTwo", BotMovementType::Random, {1, 1, 2, 0}, {1, 2, 2}, {1, 2, 0}},
        {"RandomDrawsZeroTwoZero", BotMovementType::Random, {0, 2, 0, 0}, {0, 2, 0}, {2, 0, 0}},
        {"RandomBumpWrapsAround", BotMovementType::Random, {2, 2, 1, 1}, {2, 0, 1}, {2, 1, 1}},
    };
    for (const MovementCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform* container = Container();
        // Every node is within reach, so each step reaches the one it aims at.
        std::vector<WaypointNode*> nodes;
        for (int i = 0; i < 3; ++i)
            nodes.push_back(
                Node(container, {static_cast<float>(i) * 2.f, 0.f, 1.f}, 100.f, 10.f, 100.f));
        nodes[0]->nextPoints.emplace_back(nodes[2]);
        nodes[2]->nextPoints.emplace_back(nodes[1]);
        nodes[1]->nextPoints.emplace_back(nodes[0]);
        BotController* bot = ActiveBot({0.f, 0.f, 0.f});
        bot->movementType = c.type;
        bot->InitWayPath(container);
        if (!c.draws.empty()) engine::Random::InitState(SeedDrawing(3, c.draws));
        for (size_t step = 0; step < c.targets.size(); ++step) {
            SCOPED_TRACE(step);
            bot->FixedUpdate();
            EXPECT_EQ(bot->targetPosition,
                      nodes[static_cast<size_t>(c.targets[step])]->transform()->position());
            EXPECT_EQ(bot->CurrentRandomWaypointIndex(), c.lastIndices[step]);
        }
        engine::DestroyImmediate(bot->gameObject());
        engine::DestroyImmediate(container->gameObject());
    }
}

// One node in Random mode: the bump wraps onto the same node rather than off the list.
TEST_F(BotControllerTest, RandomModeWithOneNodeKeepsToIt) {
    engine::Transform* container = Container();
    WaypointNode* only = Node(container, {0.f, 0.f, 1.f}, 100.f, 10.f, 100.f);
    BotController* bot = ActiveBot({0.f, 0.f, 0.f});
    bot->movementType = BotMovementType::Random;
    bot->InitWayPath(container);
    for (int i = 0; i < 4; ++i) {
        bot->FixedUpdate();
        EXPECT_EQ(bot->CurrentWaypoint(), only);
        EXPECT_EQ(bot->CurrentRandomWaypointIndex(), 0);
    }
}

// ---- The physics step

struct PushCase {
    const char* name;
    bool grounded;
    engine::Vector3 offset;  // target relative to the bot
    float expectedPush;
};

// The push points at the target, is scaled by the step, and by decreasePercentage in the air.
TEST_F(BotControllerTest, PushesTowardsTheTarget) {
    const PushCase cases[] = {
        {"OnGroundAhead", true, {0.f, 0.f, 10.f}, 200.f * STEP},
        {"InAirAhead", false, {0.f, 0.f, 10.f}, 200.f * 0.4f * STEP},
        {"OnGroundDiagonal", true, {6.f, 0.f, 8.f}, 200.f * STEP},
        {"InAirUp", false, {0.f, 5.f, 0.f}, 200.f * 0.4f * STEP},
        {"OnTheTarget", false, {0.f, 0.f, 0.f}, 0.f},
    };
    Ground({0.f, 0.f, 0.f}, {40.f, 1.f, 40.f});
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Resting on the ground under its weight, or floating well above it.
        BotController* bot = MakeBot({0.f, c.grounded ? 0.5f : 50.f, 0.f}, 0.f, c.grounded);
        bot->forceMode = engine::ForceMode::VelocityChange;
        StepFixed(5);
        ASSERT_EQ(bot->IsCollided(), c.grounded);
        bot->IsActive = true;
        bot->botBody->SetVelocity(engine::Vec3::zero);
        const engine::Vector3 from = bot->transform()->position();
        engine::Transform* container = Container();
        Node(container, from + c.offset, 200.f, 10.f, 0.f);
        bot->InitWayPath(container);
        bot->FixedUpdate();
        const engine::Vector3 v = bot->botBody->velocity();
        EXPECT_NEAR(engine::Magnitude(v), c.expectedPush, 1e-4f);
        if (c.expectedPush > 0.f) {
            EXPECT_GT(glm::dot(engine::Normalized(v), engine::Normalized(c.offset)), 0.9999f);
        }
        engine::DestroyImmediate(bot->gameObject());
        engine::DestroyImmediate(container->gameObject());
    }
}

struct GroundCase {
    const char* name;
    const char* layer;
    bool expected;
};

// Only contact with collisionLayer counts as ground, and it ends when the contact does.
TEST_F(BotControllerTest, TouchingGroundIsContactWithTheCollisionLayers) {
    const GroundCase cases[] = {
        {"Ground", "Ground", true},
        {"Trap", "Trap", false},
        {"Default", "Default", false},
    };
    for (const GroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* ground = Ground({0.f, 0.f, 0.f}, {10.f, 1.f, 10.f}, c.layer);
        BotController* bot = MakeBot({0.f, 0.5f, 0.f}, 0.f, true);
        StepFixed(5);
        EXPECT_EQ(bot->IsCollided(), c.expected);
        bot->botBody->SetUseGravity(false);
        bot->botBody->SetVelocity(engine::Vec3::zero);
        bot->botBody->SetPosition({0.f, 30.f, 0.f});
        StepFixed(3);
        EXPECT_FALSE(bot->IsCollided());
        engine::DestroyImmediate(bot->gameObject());
        engine::DestroyImmediate(ground);
    }
}

// The body's speed is cut to maxSpeed at the start of each step, direction kept.
TEST_F(BotControllerTest, CapsItsSpeedAtMaxSpeed) {
    struct {
        engine::Vector3 velocity;
        float expected;
    } cases[] = {{{0.f, 0.f, 50.f}, 24.f},
                 {{30.f, 0.f, 40.f}, 24.f},
                 {{0.f, 24.f, 0.f}, 24.f},
                 {{3.f, 0.f, 4.f}, 5.f}};
    // No push, so only the cap changes the velocity.
    BotController* bot = MakeBot({0.f, 0.f, 0.f});
    bot->force = 0.f;
    StepFixed();
    bot->IsActive = true;
    for (const auto& c : cases) {
        bot->botBody->SetVelocity(c.velocity);
        bot->FixedUpdate();
        const engine::Vector3 v = bot->botBody->velocity();
        EXPECT_NEAR(engine::Magnitude(v), c.expected, 1e-4f);
        EXPECT_GT(glm::dot(engine::Normalized(v), engine::Normalized(c.velocity)), 0.9999f);
    }
}

// Above the throttle the push stops and the drag eases towards `drag`; below it the body's own
// drag is back at once.
TEST_F(BotControllerTest, ThrottleStopsThePushAndEasesTheDrag) {
    engine::Transform* container = Container();
    WaypointNode* slow = Node(container, {0.f, 0.f, 0.f}, 100.f, 5.f, 1.f);
    WaypointNode* far = Node(container, {0.f, 0.f, 100.f}, 100.f, 5.f, 1.f);
    slow->nextPoints.emplace_back(far);
    BotController* bot = ActiveBot({0.f, 0.f, 0.f}, 0.35f);
    EXPECT_FLOAT_EQ(bot->CurrentDrag(), 0.35f);
    bot->forceMode = engine::ForceMode::VelocityChange;
    bot->InitWayPath(container);
    bot->FixedUpdate();
    ASSERT_EQ(bot->CurrentWaypoint(), far);
    ASSERT_FLOAT_EQ(bot->MaxVelocity(), 5.f);

    // Sitting on the first node, it had no direction to push in: the easing began already.
    float expectedDrag = bot->botBody->drag();
    EXPECT_NEAR(expectedDrag, 0.35f + (2.f - 0.35f) * 0.2f, 1e-5f);
    for (int i = 0; i < 3; ++i) {
        bot->botBody->SetVelocity({0.f, 0.f, 8.f});
        bot->FixedUpdate();
        expectedDrag += (2.f - expectedDrag) * 0.2f;
        EXPECT_NEAR(bot->botBody->drag(), expectedDrag, 1e-5f);
        EXPECT_NEAR(bot->botBody->velocity().z, 8.f, 1e-5f) << "no push above the throttle";
    }
    bot->botBody->SetVelocity({0.f, 0.f, 4.f});
    bot->FixedUpdate();
    EXPECT_FLOAT_EQ(bot->botBody->drag(), 0.35f);
    EXPECT_GT(bot->botBody->velocity().z, 4.f);
}

// The root turns towards the horizontal travel with pitch and roll flat; the rolling part spins
// about its own x axis by the speed in degrees.
TEST_F(BotControllerTest, TurnsItsRootAndRollsItsPart) {
    BotController* bot = MakeBot({0.f, 0.f, 0.f});
    bot->force = 0.f;
    StepFixed();
    bot->IsActive = true;
    bot->root->SetRotation(engine::Quat::Euler(15.f, 0.f, 10.f));
    bot->botBody->SetVelocity({5.f, 0.f, 0.f});
    bot->FixedUpdate();
    engine::Vector3 euler = engine::Quat::EulerAngles(bot->root->rotation());
    EXPECT_NEAR(euler.x, 0.f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.f, 1e-3f);
    EXPECT_GT(euler.y, 0.f);
    EXPECT_LT(euler.y, 90.f);
    const float angle = glm::degrees(glm::angle(bot->rollablePart->localRotation()));
    EXPECT_NEAR(angle, 5.f, 1e-3f);
    for (int i = 0; i < 60; ++i) {
        bot->botBody->SetVelocity({5.f, 0.f, 0.f});
        bot->FixedUpdate();
    }
    euler = engine::Quat::EulerAngles(bot->root->rotation());
    EXPECT_NEAR(euler.y, 90.f, 0.5f);

    // Too slow across the ground to have a heading: the root is left as it is.
    const engine::Quaternion before = bot->root->rotation();
    bot->botBody->SetVelocity({0.01f, 3.f, 0.01f});
    bot->FixedUpdate();
    EXPECT_EQ(bot->root->rotation(), before);
}

// ---- Lifecycle

struct StartCase {
    const char* name;
    float disableAt;  // < 0: never
    float enableAt;   // < 0: never
    bool activeAtOneNine;
    bool activeAtFour;
};

// Two scaled seconds after its first frame the bot steers, unless it was disabled meanwhile:
// then it stays idle, even when enabled again.
TEST_F(BotControllerTest, StartsSteeringTwoSecondsInUnlessDisabled) {
    const StartCase cases[] = {
        {"Undisturbed", -1.f, -1.f, false, true},
        {"DisabledAtOneSecond", 1.f, -1.f, false, false},
        {"DisabledAndBackAgain", 1.f, 1.5f, false, false},
        {"DisabledAfterStarting", 3.f, 3.5f, false, true},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        BotController* bot = MakeBot({0.f, 0.f, 0.f});
        bot->IsActive = true;
        StepFixed();
        EXPECT_FALSE(bot->IsActive) << "the start routine switches it off first";
        float t = STEP;
        auto runTo = [&](float until) {
            for (; t + 1e-4f < until; t += STEP) {
                if (c.disableAt >= 0.f && std::fabs(t - c.disableAt) < 1e-4f)
                    bot->gameObject()->SetActive(false);
                if (c.enableAt >= 0.f && std::fabs(t - c.enableAt) < 1e-4f)
                    bot->gameObject()->SetActive(true);
                StepFixed();
            }
        };
        runTo(1.9f);
        EXPECT_EQ(bot->IsActive, c.activeAtOneNine);
        runTo(4.f);
        EXPECT_EQ(bot->IsActive, c.activeAtFour);
        engine::DestroyImmediate(bot->gameObject());
    }
}

// The start wait counts scaled time: paused, the bot waits on.
TEST_F(BotControllerTest, StartWaitStandsStillWhilePaused) {
    BotController* bot = MakeBot({0.f, 0.f, 0.f});
    StepFixed();
    engine::Time::SetTimeScale(0.f);
    StepSeconds(3.f);
    EXPECT_FALSE(bot->IsActive);
    engine::Time::SetTimeScale(1.f);
    StepSeconds(2.1f);
    EXPECT_TRUE(bot->IsActive);
}

// Its own container is read before the first frame; a later InitWayPath replaces the list.
TEST_F(BotControllerTest, ReadsItsOwnContainerBeforeTheFirstFrame) {
    engine::Transform* own = Container("Own");
    WaypointNode* a = Node(own, {0.f, 0.f, 5.f});
    WaypointNode* b = Node(own, {0.f, 0.f, 1.f});
    engine::Transform* other = Container("Other");
    WaypointNode* c = Node(other, {4.f, 0.f, 0.f});
    BotController* bot = MakeBot({0.f, 0.f, 0.f}, 0.6f);
    bot->waypointParent = own;
    bot->force = 33.f;
    EXPECT_TRUE(bot->waypoints.empty());
    StepFixed();
    ASSERT_EQ(bot->waypoints.size(), 2u);
    EXPECT_EQ(bot->waypoints[0].get(), a);
    EXPECT_EQ(bot->waypoints[1].get(), b);
    EXPECT_FLOAT_EQ(bot->MovingForce(), 33.f);
    EXPECT_FLOAT_EQ(bot->CurrentDrag(), 0.6f);
    bot->InitWayPath(other);
    ASSERT_EQ(bot->waypoints.size(), 1u);
    EXPECT_EQ(bot->waypoints[0].get(), c);
}

}  // namespace
