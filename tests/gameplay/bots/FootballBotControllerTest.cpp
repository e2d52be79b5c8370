#include <cmath>
#include <vector>

#include "BotFixture.h"
#include "gameplay/bots/FootballBotController.h"
#include "platform/core/Math.h"
#include "platform/data/Resources.h"

namespace {

constexpr float STEP = engine::Time::FIXED_DELTA_TIME;

class FootballBotControllerTest : public BotTest {
protected:
    void TearDown() override {
        FootballBotController::OnCloseTarget.Clear();
        BotTest::TearDown();
    }

    // A weightless, drag-free football bot; Start has not run.
    FootballBotController* MakeBot(const engine::Vector3& at, bool gravity = false) {
        auto* bot = MakeBotBall<FootballBotController>("FootballBot", at, 0.f, gravity);
        bot->collisionMask = engine::LayerMask::GetMask({"Ground"});
        return bot;
    }

    // A seed whose first uniform draw lies in [lo, hi].
    static uint64_t SeedValueIn(float lo, float hi) {
        for (uint64_t seed = 1; seed < 100000; ++seed) {
            engine::Random::InitState(seed);
            const float v = engine::Random::value();
            if (v >= lo && v <= hi) return seed;
        }
        ADD_FAILURE() << "no seed draws in the wanted range";
        return 0;
    }
    static float FirstValue(uint64_t seed) {
        engine::Random::InitState(seed);
        return engine::Random::value();
    }
};

const engine::Vector3 BALL{10.f, 0.f, 0.f};
const engine::Vector3 NEAR_BALL{0.f, 0.f, 10.f};

engine::Vector3 Answer(bool wantsBall) {
    return wantsBall ? BALL : NEAR_BALL;
}

// ---- Target choice

struct ChoiceCase {
    const char* name;
    float probability;
    float drawLo, drawHi;  // range of the draw
    bool atProbability;    // the draw is exactly the probability
    bool expectedBall;
};

// A draw at or above `probability` chases the ball itself, one below a point near it.
TEST_F(FootballBotControllerTest, DrawChoosesBallOrPointNearIt) {
    const ChoiceCase cases[] = {
        {"HighDrawChasesTheBall", 0.4f, 0.6f, 1.f, false, true},
        {"LowDrawGoesNearIt", 0.4f, 0.f, 0.3f, false, false},
        {"DrawAtProbabilityChasesTheBall", 0.f, 0.2f, 0.8f, true, true},
        {"ZeroProbabilityAlwaysBall", 0.f, 0.f, 0.05f, false, true},
        {"ProbabilityAboveOneNeverBall", 1.1f, 0.95f, 1.f, false, false},
    };
    FootballBotController::OnCloseTarget.Add(&Answer);
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        FootballBotController* bot = MakeBot({0.f, 0.f, 0.f});
        StepFixed();
        ASSERT_EQ(bot->targetPosition, BALL) << "the first target is the ball";
        const uint64_t seed = SeedValueIn(c.drawLo, c.drawHi);
        bot->probability = c.atProbability ? FirstValue(seed) : c.probability;
        bot->timeStepToUpdate = 0.f;  // retarget on the next frame
        bot->IsActive = true;
        engine::Random::InitState(seed);
        bot->Update();
        EXPECT_EQ(bot->CanGoToBall(), c.expectedBall);
        EXPECT_EQ(bot->targetPosition, c.expectedBall ? BALL : NEAR_BALL);
        engine::DestroyImmediate(bot->gameObject());
    }
}

// With the default probability about 60 % of the draws chase the ball.
TEST_F(FootballBotControllerTest, DefaultsChaseTheBallInMostDraws) {
    FootballBotController::OnCloseTarget.Add(&Answer);
    FootballBotController* bot = MakeBot({0.f, 0.f, 0.f});
    StepFixed();
    bot->timeStepToUpdate = 0.f;
    bot->IsActive = true;
    engine::Random::InitState(7);
    int ball = 0;
    for (int i = 0; i < 2000; ++i) {
        bot->Update();
        if (bot->CanGoToBall()) ++ball;
    }
    EXPECT_NEAR(ball / 2000.f, 0.6f, 0.05f);
}

// ---- The target event

struct EventCase {
    const char* name;
    std::vector<engine::Vector3> balls;  // one handler per entry, in subscription order
    int removed;                         // index of a handler removed again, or -1
    engine::Vector3 expected;
};

// The bot asks with true before its first frame; the last subscribed handler's answer counts,
// and with none left it keeps where it stands.
TEST_F(FootballBotControllerTest, FirstTargetComesFromTheLastHandler) {
    const EventCase cases[] = {
        {"NoHandlerKeepsItsPlace", {}, -1, {1.f, 0.f, 2.f}},
        {"OneHandler", {{5.f, 0.f, 5.f}}, -1, {5.f, 0.f, 5.f}},
        {"LastOfTwoWins", {{5.f, 0.f, 5.f}, {-3.f, 0.f, 8.f}}, -1, {-3.f, 0.f, 8.f}},
        {"LastRemovedEarlierWins", {{5.f, 0.f, 5.f}, {-3.f, 0.f, 8.f}}, 1, {5.f, 0.f, 5.f}},
        {"OnlyHandlerRemoved", {{5.f, 0.f, 5.f}}, 0, {1.f, 0.f, 2.f}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> ids;
        std::vector<int> asked;
        std::vector<bool> args;
        for (size_t i = 0; i < c.balls.size(); ++i) {
            const engine::Vector3 at = c.balls[i];
            ids.push_back(FootballBotController::OnCloseTarget.Add([&args, at](bool wantsBall) {
                args.push_back(wantsBall);
                return at;
            }));
        }
        if (c.removed >= 0)
            FootballBotController::OnCloseTarget.Remove(ids[static_cast<size_t>(c.removed)]);
        FootballBotController* bot = MakeBot({1.f, 0.f, 2.f});
        StepFixed();
        EXPECT_EQ(bot->targetPosition, c.expected);
        for (bool a : args)
            EXPECT_TRUE(a) << "the first ask wants the ball";
        EXPECT_FLOAT_EQ(bot->MovingForce(), 3000.f);
        engine::DestroyImmediate(bot->gameObject());
        FootballBotController::OnCloseTarget.Clear();
    }
}

// Retargeting without a handler keeps the current target rather than the origin.
TEST_F(FootballBotControllerTest, RetargetWithoutHandlerKeepsTheTarget) {
    FootballBotController* bot = MakeBot({4.f, 0.f, 4.f});
    StepFixed();
    bot->targetPosition = {20.f, 0.f, 0.f};
    bot->timeStepToUpdate = 0.f;
    bot->IsActive = true;
    bot->Update();
    EXPECT_EQ(bot->targetPosition, engine::Vector3(20.f, 0.f, 0.f));
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "")) << LogText();
}

// ---- Retargeting

struct RetargetCase {
    const char* name;
    engine::Vector3 target;  // what every handler call answers
    float timeScale;
    float seconds;
    int expectedCalls;  // after the first ask
};

// Regular retargets come every 3.5 scaled seconds; a reached target (within 2, inclusive) is
// replaced every frame.
TEST_F(FootballBotControllerTest, RetargetsOnTimeAndWhenClose) {
    const RetargetCase cases[] = {
        {"FarTargetJustBeforeTheTimer", {0.f, 0.f, 50.f}, 1.f, 3.4f, 0},
        {"FarTargetAtTheTimer", {0.f, 0.f, 50.f}, 1.f, 3.52f, 1},
        {"FarTargetTwoTimers", {0.f, 0.f, 50.f}, 1.f, 7.1f, 2},
        {"HalfSpeedTimeHalvesTheRetargets", {0.f, 0.f, 50.f}, 0.5f, 7.1f, 1},
        {"StandingAtTheBall", {0.f, 0.f, 0.f}, 1.f, 1.f, 50},
        {"ExactlyAtMinDistance", {0.f, 0.f, 2.f}, 1.f, 1.f, 50},
        {"JustOutsideMinDistance", {0.f, 0.f, 2.01f}, 1.f, 1.f, 0},
    };
    for (const RetargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        const engine::Vector3 at = c.target;
        FootballBotController::OnCloseTarget.Add([&calls, at](bool) {
            ++calls;
            return at;
        });
        FootballBotController* bot = MakeBot({0.f, 0.f, 0.f});
        // Push nothing, so the bot stays where it is.
        bot->rollingForce = 0.f;
        StepFixed();
        ASSERT_EQ(calls, 1);
        calls = 0;
        bot->IsActive = true;
        engine::Time::SetTimeScale(c.timeScale);
        const int frames = static_cast<int>(c.seconds / STEP + 0.5f);
        for (int i = 0; i < frames; ++i)
            eng().Frame(STEP);
        engine::Time::SetTimeScale(1.f);
        EXPECT_EQ(calls, c.expectedCalls);
        engine::DestroyImmediate(bot->gameObject());
        FootballBotController::OnCloseTarget.Clear();
    }
}

// Inactive, the bot neither moves nor retargets, though it asked for its first target.
TEST_F(FootballBotControllerTest, InactiveBotStaysAndKeepsItsFirstTarget) {
    int calls = 0;
    FootballBotController::OnCloseTarget.Add([&calls](bool) {
        ++calls;
        return engine::Vector3(0.f, 0.f, 0.5f);  // within reach: an active bot would retarget
    });
    FootballBotController* bot = MakeBot({0.f, 0.f, 0.f});
    StepSeconds(5.f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bot->targetPosition, engine::Vector3(0.f, 0.f, 0.5f));
    EXPECT_FLOAT_EQ(bot->DelayTime(), 0.f);
    EXPECT_EQ(bot->botBody->velocity(), engine::Vec3::zero);
    EXPECT_EQ(bot->transform()->position(), engine::Vec3::zero);
}

// ---- The physics step

struct PushCase {
    const char* name;
    bool grounded;
    engine::Vector3 offset;  // target relative to the bot
    float expectedPush;
};

// The push of rollingForce points at the target, scaled by the step, and in the air by
// decreasePercentage.
TEST_F(FootballBotControllerTest, PushesTowardsTheTarget) {
    const PushCase cases[] = {
        {"OnGroundAhead", true, {0.f, 0.f, 10.f}, 3000.f * STEP},
        {"InAirAhead", false, {0.f, 0.f, 10.f}, 3000.f * 0.4f * STEP},
        {"OnGroundDiagonal", true, {6.f, 0.f, 8.f}, 3000.f * STEP},
        {"OnTheTarget", false, {0.f, 0.f, 0.f}, 0.f},
    };
    Ground({0.f, 0.f, 0.f}, {40.f, 1.f, 40.f});
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        FootballBotController* bot = MakeBot({0.f, c.grounded ? 0.5f : 50.f, 0.f}, c.grounded);
        bot->forceMode = engine::ForceMode::VelocityChange;
        StepFixed(5);
        ASSERT_EQ(bot->IsCollided(), c.grounded);
        bot->IsActive = true;
        bot->botBody->SetVelocity(engine::Vec3::zero);
        bot->targetPosition = bot->transform()->position() + c.offset;
        bot->FixedUpdate();
        const engine::Vector3 v = bot->botBody->velocity();
        EXPECT_NEAR(engine::Magnitude(v), c.expectedPush, 1e-3f);
        if (c.expectedPush > 0.f) {
            EXPECT_GT(glm::dot(engine::Normalized(v), engine::Normalized(c.offset)), 0.9999f);
            EXPECT_FLOAT_EQ(bot->botBody->drag(), 0.f) << "pushing uses a drag of 0";
        } else {
            EXPECT_NEAR(bot->botBody->drag(), 2.f * 0.2f, 1e-5f) << "the drag eases towards 2";
        }
        engine::DestroyImmediate(bot->gameObject());
    }
}

// The speed is cut to maxSpeed when it exceeds it; above the throttle (30) the push stops.
TEST_F(FootballBotControllerTest, CapsSpeedAndThrottles) {
    struct {
        const char* name;
        float maxSpeed;
        engine::Vector3 velocity;
        float expectedSpeed;
        float expectedDrag;
    } cases[] = {
        {"CappedTo24", 24.f, {0.f, 0.f, 50.f}, 24.f, 0.f},
        {"BelowTheCap", 24.f, {0.f, 0.f, 5.f}, 5.f, 0.f},
        {"NoCapAboveTheThrottle", 100.f, {0.f, 0.f, 40.f}, 40.f, 0.4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FootballBotController* bot = MakeBot({0.f, 0.f, 0.f});
        bot->forceMode = engine::ForceMode::VelocityChange;
        StepFixed();
        bot->IsActive = true;
        bot->maxSpeed = c.maxSpeed;
        // A target across the travel, so only the cap changes the speed along z.
        bot->targetPosition = {100.f, 0.f, 0.f};
        bot->botBody->SetVelocity(c.velocity);
        bot->FixedUpdate();
        EXPECT_NEAR(bot->botBody->velocity().z, c.expectedSpeed, 1e-4f);
        EXPECT_NEAR(bot->botBody->drag(), c.expectedDrag, 1e-5f);
        engine::DestroyImmediate(bot->gameObject());
    }
}

// ---- On the headless host

// The shipped football bot chases a rolling football: its speed stays under the cap, its drag
// stays 0, and it reaches the ball.
TEST_F(FootballBotControllerTest, ShippedBotChasesTheFootball) {
    Ground({0.f, 0.f, 0.f}, {80.f, 1.f, 80.f});
    engine::GameObject* ballGo = eng().CreateGameObject("Football");
    ballGo->transform()->SetPosition({12.f, 0.5f, 18.f});
    auto* ballBody = ballGo->AddComponent<engine::Rigidbody>();
    ballBody->SetUseGravity(false);
    ballGo->AddComponent<engine::SphereCollider>();
    engine::Transform* ball = ballGo->transform();
    FootballBotController::OnCloseTarget.Add([ball](bool) { return ball->position(); });

    auto* tpl = engine::Resources::Get().Load<engine::GameObject>("templates/balls/FootballBot");
    ASSERT_NE(tpl, nullptr) << LogText();
    engine::GameObject* go = SimplePool::Spawn(tpl, {0.f, 0.5f, 0.f}, engine::Quat::identity);
    ASSERT_NE(go, nullptr);
    auto* bot = go->GetComponent<FootballBotController>();
    ASSERT_NE(bot, nullptr);
    EXPECT_TRUE(bot->IsActive);
    EXPECT_FLOAT_EQ(bot->rollingForce, 3000.f);
    EXPECT_FLOAT_EQ(bot->probability, 0.4f);

    bool reached = false;
    bool grounded = false;
    for (int i = 0; i < 500 && !reached; ++i) {
        StepFixed();
        grounded = grounded || bot->IsCollided();
        EXPECT_LE(engine::Magnitude(bot->botBody->velocity()), 30.f);
        // The spawn frame's step may run before the bot's first frame.
        if (i > 0) {
            EXPECT_FLOAT_EQ(bot->botBody->drag(), 0.f);
        }
        reached = engine::Distance(go->transform()->position(), ball->position()) < 1.5f;
    }
    EXPECT_TRUE(grounded);
    EXPECT_TRUE(reached) << "bot at " << go->transform()->position().x << ", "
                         << go->transform()->position().z;
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "")) << LogText();
}

// The skin forwards are safe without a skin applier.
TEST_F(FootballBotControllerTest, SkinForwardsWithoutApplier) {
    FootballBotController* bot = MakeBot({0.f, 0.f, 0.f});
    bot->InitGraphic(nullptr);
    bot->ReleaseBall();
    SUCCEED();
}

}  // namespace
