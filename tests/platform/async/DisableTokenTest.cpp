#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/async/LifetimeTrigger.h"
#include "platform/async/Task.h"
#include "platform/async/TaskScheduler.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Steps every 0.5 s on the token it takes when enabled, as the waypoint bots wait.
class Patrol : public Component {
public:
    void OnEnable() override {
        token = GetCancellationTokenOnDisable(this);
        _run = Loop(token);
    }
    // The counter lives outside, so it can be read after the component is gone.
    Task Loop(CancellationToken t) {
        for (;;) {
            co_await Task::Delay(0.5f, t);
            ++*steps;
        }
    }
    CancellationToken token;
    int* steps = nullptr;
    Task _run;
};

class DisableTokenTest : public EngineFixture {
public:  // the table's actions reach in
    void SetUp() override {
        EngineFixture::SetUp();
        root = eng().CreateGameObject("Level");
        bot = eng().CreateGameObject("Bot");
        bot->transform()->SetParent(root->transform(), false);
        patrol = bot->AddComponent<Patrol>();
        patrol->steps = &steps;
        other = bot->AddComponent<Patrol>();
        other->steps = &otherSteps;
        Step(31);  // one step done
    }
    int steps = 0, otherSteps = 0;
    GameObject* root = nullptr;
    GameObject* bot = nullptr;
    Patrol* patrol = nullptr;
    Patrol* other = nullptr;  // a second component on the same object
};

struct StopCase {
    const char* name;
    std::function<void(DisableTokenTest&)> stop;
    bool firesAtOnce;  // false: with the deferred destroy at the end of the frame
    bool otherStops;   // the sibling component's token fires too
};

class DisableTokenStops : public DisableTokenTest,
                          public ::testing::WithParamInterface<StopCase> {};

TEST_P(DisableTokenStops, FiresAndTheDelayEndsSilently) {
    const StopCase& c = GetParam();
    ASSERT_EQ(steps, 1);
    CancellationToken token = patrol->token;
    CancellationToken otherToken = other->token;
    ASSERT_FALSE(token.IsCancellationRequested());
    c.stop(*this);
    EXPECT_EQ(token.IsCancellationRequested(), c.firesAtOnce);
    Step();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(otherToken.IsCancellationRequested(), c.otherStops);
    Step(120);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(otherSteps, c.otherStops ? 1 : 5);
    EXPECT_TRUE(logs.empty());  // a cancelled wait ends without a word
}

INSTANTIATE_TEST_SUITE_P(
    Table, DisableTokenStops,
    ::testing::Values(
        StopCase{"deactivateObject", [](auto& t) { t.bot->SetActive(false); }, true, true},
        StopCase{"deactivateParent", [](auto& t) { t.root->SetActive(false); }, true, true},
        StopCase{"disableComponent", [](auto& t) { t.patrol->SetEnabled(false); }, true, false},
        StopCase{"destroyComponent", [](auto& t) { Destroy(t.patrol); }, false, false},
        StopCase{"destroyComponentNow", [](auto& t) { DestroyImmediate(t.patrol); }, true, false},
        StopCase{"destroyObject", [](auto& t) { Destroy(t.bot); }, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisableTokenTest, ReEnablingGivesAFreshTokenAndTheOldWaitStaysEnded) {
    CancellationToken first = patrol->token;
    EXPECT_TRUE(patrol->_run.IsCompleted() == false);
    EXPECT_EQ(GetCancellationTokenOnDisable(patrol).state(), first.state());  // one per span
    patrol->SetEnabled(false);
    EXPECT_TRUE(first.IsCancellationRequested());
    // Asked while disabled: already fired.
    EXPECT_TRUE(GetCancellationTokenOnDisable(patrol).IsCancellationRequested());
    Step();
    EXPECT_TRUE(patrol->_run.IsCanceled());
    patrol->SetEnabled(true);
    CancellationToken second = patrol->token;
    EXPECT_NE(second.state(), first.state());
    EXPECT_FALSE(second.IsCancellationRequested());
    Step(31);
    EXPECT_EQ(steps, 2);  // only the new loop runs
    // Off and on again within one frame still ends the loop of the first span.
    bot->SetActive(false);
    bot->SetActive(true);
    EXPECT_TRUE(second.IsCancellationRequested());
    EXPECT_FALSE(patrol->token.IsCancellationRequested());
    Step(31);
    EXPECT_EQ(steps, 3);
    // The destroy token is not bound to the enabled span.
    CancellationToken destroy = GetCancellationTokenOnDestroy(patrol);
    bot->SetActive(false);
    EXPECT_FALSE(destroy.IsCancellationRequested());
    EXPECT_TRUE(logs.empty());
}

TEST_F(DisableTokenTest, NoneOrAnInactiveComponentGivesAFiredToken) {
    EXPECT_TRUE(GetCancellationTokenOnDisable(nullptr).IsCancellationRequested());
    GameObject* parked = eng().CreateGameObject("Parked");
    parked->SetActive(false);
    Component* c = parked->AddComponent<Component>();
    EXPECT_TRUE(GetCancellationTokenOnDisable(c).IsCancellationRequested());
}

}  // namespace
