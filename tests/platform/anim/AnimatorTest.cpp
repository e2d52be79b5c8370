/*
 * Exercises the animator with a small controller built in code: five states, seven transitions and
 * one parameter of each type. The fixture puts an event receiver and the animator on one object
 * but never steps, so a test can still change clips, curves or transitions before the first frame.
 * A test then sets parameters or calls Play, steps whole frames and looks at the current state,
 * the receiver's count, the captured log or the properties that the clip drove. Transition rules
 * and curve evaluation are checked by tables of cases, the rest by single tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/anim/AnimatedPropertyRegistry.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Counts the animation events it receives; can deactivate its object as a pooled pick-up does.
class EventReceiver : public Component {
public:
    int calls = 0;
    bool deactivate = false;
    void DespawnSelf() {
        ++calls;
        if (deactivate) gameObject()->SetActive(false);
    }
    static void Reflect(TypeBuilder<EventReceiver>& t) {
        t.Method("DespawnSelf", &EventReceiver::DespawnSelf);
    }
};

// Stands in for a UI component whose alpha the UI module makes animatable.
class FadeGroup : public Component {
public:
    float alpha = 1.f;
};

// Gives a clip without curves or events, which the tests add as they need them. The caller owns
// the clip; controller states get only its raw pointer.
std::unique_ptr<AnimationClip> MakeClip(const std::string& name, float length, bool loop) {
    auto c = std::make_unique<AnimationClip>();
    c->SetName(name);
    c->length = length;
    c->loop = loop;
    return c;
}

// The threshold can be left out for If and IfNot, which test a bool or trigger and compare with no
// number.
AnimatorCondition Cond(const char* p, AnimatorConditionMode m, float threshold = 0.f) {
    return {p, m, threshold};
}

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterType<EventReceiver>("EventReceiver");
        RegisterType<FadeGroup>("FadeGroup");
        // Curves reach this property as "FadeGroup.alpha", the two names joined by a dot. The
        // accessors cast without a check, so they rely on being handed a component of the type
        // registered here.
        AnimatedPropertyRegistry::RegisterFloat(
            "FadeGroup", "alpha", [](Component* c) { return static_cast<FadeGroup*>(c)->alpha; },
            [](Component* c, float v) { static_cast<FadeGroup*>(c)->alpha = v; });

        idle = MakeClip("Idle", 1.f, true);
        jump = MakeClip("Jump", 0.5f, false);
        ctrl.SetName("Coin");
        ctrl.parameters = {{"CoinJump", AnimatorControllerParameterType::Bool},
                           {"Attack", AnimatorControllerParameterType::Trigger},
                           {"Level", AnimatorControllerParameterType::Int},
                           {"Speed", AnimatorControllerParameterType::Float}};
        // Three states have no clip. Such a state is timed as though it lasted one second: Attack,
        // with an exit time of 0.5, is left after about half a second.
        ctrl.states = {{"Idle", idle.get(), 1.f},
                       {"Jump", jump.get(), 1.f},
                       {"Attack", nullptr, 1.f},
                       {"Open", nullptr, 1.f},
                       {"Slow", nullptr, 1.f}};
        using M = AnimatorConditionMode;
        // Each row gives source, target, whether an exit time applies, that exit time as a
        // fraction of the state's length, a further flag, and the conditions. Jump returns to Idle
        // at exit time 1 with no condition, so it leaves when its 0.5 s clip ends. The any-state
        // row stands last, yet it is tried before the rows of the current state.
        ctrl.transitions = {
            {"Idle", "Jump", false, 1.f, false, {Cond("CoinJump", M::If)}},
            {"Jump", "Idle", true, 1.f, false, {}},
            {"Idle", "Open", false, 1.f, false, {Cond("Level", M::Greater, 2)}},
            {"Idle", "Slow", false, 1.f, false, {Cond("Speed", M::Less, -0.5f)}},
            {"Open", "Idle", false, 1.f, false, {Cond("Level", M::Equals, 0)}},
            {"Attack", "Idle", true, 0.5f, false, {}},
            {AnimatorStateTransition::ANY_STATE,
             "Attack",
             false,
             1.f,
             false,
             {Cond("Attack", M::If)}},
        };
        go = eng().CreateGameObject("Coin");
        receiver = go->AddComponent<EventReceiver>();
        anim = go->AddComponent<Animator>();
        anim->controller = &ctrl;
    }
    // Turns seconds into whole frames at 60 a second. The added half rounds to the nearest frame:
    // 0.55 s gives 33 steps, even if the float product comes out slightly below 33 and would
    // otherwise be cut to 32.
    void Seconds(float s) { Step(static_cast<int>(s * 60.f + 0.5f)); }

    // The states and the animator are given plain addresses of these clips and of the controller,
    // so the fixture has to keep them alive for as long as the object is stepped.
    std::unique_ptr<AnimationClip> idle, jump;
    AnimatorController ctrl;
    GameObject* go = nullptr;
    EventReceiver* receiver = nullptr;
    Animator* anim = nullptr;
};

// One row of the transition table: act runs once before the first frame, then the given time is
// simulated, and the animator must end in the expected state.
struct TransitionCase {
    const char* name;
    std::function<void(Animator&)> act;
    float seconds;
    const char* expected;
};

// Joins the prepared controller with a table row, so each row starts from a new fixture and
// nothing set by one row carries over to the next.
class AnimatorTransitionTest : public AnimatorTest,
                               public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(AnimatorTransitionTest, EndsInTheExpectedState) {
    const TransitionCase& c = GetParam();
    c.act(*anim);
    Seconds(c.seconds);
    EXPECT_TRUE(anim->IsInState(c.expected))
        << c.name << ": hash " << anim->GetCurrentStateInfo().nameHash;
}

// At namespace scope, so that the table's lambdas can read it without a capture. The row that uses
// it goes through the hash overload of SetBool, while other rows pass the name.
const int COIN_JUMP = Animator::StringToHash("CoinJump");

// GoogleTest builds test names from the name field, so it must be unique and hold only letters,
// digits and underscores. In the consumed-trigger row, 0.55 s is 33 frames while Attack is left
// after about 30; a trigger still set would lead from Idle straight back into Attack. The row with
// Level 2 pins the strict comparison, as 2 is not greater than 2.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorTransitionTest,
    ::testing::Values(
        TransitionCase{"StartsInTheDefaultState", [](Animator&) {}, 0.5f, "Idle"},
        TransitionCase{"BoolTakesTheTransitionInTheSameFrame",
                       [](Animator& a) { a.SetBool(COIN_JUMP, true); }, 1.f / 60.f, "Jump"},
        TransitionCase{"ExitTimeReturnsWhenTheClipEnds",
                       [](Animator& a) {
                           // The bool is cleared again because it would otherwise start a new jump
                           // as soon as the animator is back in Idle. The 0.6 s are 36 frames,
                           // enough for the 30 frames of the clip.
                           a.SetBool("CoinJump", true);
                           a.Play("Jump");
                           a.SetBool("CoinJump", false);
                       },
                       0.6f, "Idle"},
        TransitionCase{"ExitTimeNotYetReached", [](Animator& a) { a.Play("Jump"); }, 0.4f, "Jump"},
        TransitionCase{"AnimatorSpeedShortensTheWait",
                       [](Animator& a) {
                           // At double speed the 0.5 s clip ends after 0.25 s, so 0.3 s is enough.
                           // At normal speed the animator would still be in Jump.
                           a.speed = 2.f;
                           a.Play("Jump");
                       },
                       0.3f, "Idle"},
        TransitionCase{"SpeedZeroHoldsTheState",
                       [](Animator& a) {
                           // With speed 0 the state's time stands still, so the exit time is not
                           // reached even after four times the clip's length.
                           a.speed = 0.f;
                           a.Play("Jump");
                       },
                       2.f, "Jump"},
        TransitionCase{"TriggerFromAnyState",
                       [](Animator& a) {
                           // Leaves the default state first, to show that the transition applies
                           // from another state too. Jump is far from its exit time, so one frame
                           // can lead only to Attack.
                           a.Play("Jump");
                           a.SetTrigger("Attack");
                       },
                       1.f / 60.f, "Attack"},
        TransitionCase{"ResetTriggerCancelsIt",
                       [](Animator& a) {
                           // Both calls come before the first frame, so the animator never sees
                           // the trigger set when it looks at its transitions.
                           a.SetTrigger("Attack");
                           a.ResetTrigger("Attack");
                       },
                       0.2f, "Idle"},
        TransitionCase{"ConsumedTriggerDoesNotRestartTheState",
                       [](Animator& a) { a.SetTrigger("Attack"); }, 0.55f, "Idle"},
        TransitionCase{"IntAtThresholdIsNotGreater", [](Animator& a) { a.SetInteger("Level", 2); },
                       0.1f, "Idle"},
        TransitionCase{"IntAboveThreshold", [](Animator& a) { a.SetInteger("Level", 3); }, 0.1f,
                       "Open"},
        TransitionCase{"FloatBelowThreshold", [](Animator& a) { a.SetFloat("Speed", -1.f); }, 0.1f,
                       "Slow"},
        TransitionCase{"UnknownParameterChangesNothing",
                       [](Animator& a) { a.SetBool("KeyJump", true); }, 0.1f, "Idle"}),
    [](const ::testing::TestParamInfo<TransitionCase>& i) { return std::string(i.param.name); });

TEST_F(AnimatorTest, TriggerIsUsedUpByItsTransition) {
    anim->SetTrigger("Attack");
    // GetBool also reads a trigger: true while it is pending, false once a transition has used it.
    EXPECT_TRUE(anim->GetBool("Attack"));
    Step();
    EXPECT_TRUE(anim->IsInState("Attack"));
    EXPECT_FALSE(anim->GetBool("Attack"));
}

TEST_F(AnimatorTest, OneTransitionPerFrame) {
    anim->SetBool("CoinJump", true);
    anim->SetTrigger("Attack");  // any-state first: Attack wins, Jump is not taken on the way
    Step();
    EXPECT_TRUE(anim->IsInState("Attack"));
}

TEST_F(AnimatorTest, DisablingStartsOverWithDefaults) {
    anim->SetInteger("Level", 3);
    Step();
    ASSERT_TRUE(anim->IsInState("Open"));
    go->SetActive(false);
    go->SetActive(true);
    // Checked without a step in between, so the reset has to come from the deactivation or
    // activation itself, not from the next frame. The parameter must go back as well: with Level
    // still at 3 the next frame would lead to Open again.
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_EQ(anim->GetInteger("Level"), 0);
}

TEST_F(AnimatorTest, UpdateModeChoosesTheClock) {
    Time::SetTimeScale(0.f);
    anim->Play("Jump");
    // Twice the clip's length passes in frames, but scaled time stands still, so Jump does not
    // reach its end. After the switch to unscaled time, 0.6 s carries it past the 0.5 s clip.
    Seconds(1.f);
    EXPECT_TRUE(anim->IsInState("Jump"));
    anim->updateMode = AnimatorUpdateMode::UnscaledTime;
    Seconds(0.6f);
    EXPECT_TRUE(anim->IsInState("Idle"));
    Time::SetTimeScale(1.f);
}

TEST_F(AnimatorTest, MisuseIsWarnedOnceAndHarmless) {
    // Ten bad calls, five with an unknown name and five with the wrong type, may give one warning
    // in total, not one for each parameter or each kind of mistake.
    for (int i = 0; i < 5; ++i) {
        anim->SetBool("Missing", true);
        anim->SetBool("Level", true);  // an int
        Step();
    }
    int warnings = 0;
    for (auto& [level, line] : logs)
        warnings += level == LogLevel::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    // Created after the count, because it logs a warning of its own. Without a controller there is
    // no current state, which shows as a name hash of 0.
    auto* bare = eng().CreateGameObject("Bare")->AddComponent<Animator>();
    bare->SetTrigger("Attack");
    bare->Play("Idle");
    Step();
    EXPECT_TRUE(Logged(LogLevel::Warning, "'Bare': no controller"));
    EXPECT_EQ(bare->GetCurrentStateInfo().nameHash, 0);
}

TEST_F(AnimatorTest, BadTransitionsAreDroppedWithOneLineEach) {
    AnimatorController bad;
    bad.SetName("Broken");
    bad.parameters = {{"On", AnimatorControllerParameterType::Bool}};
    bad.states = {{"A", nullptr, 1.f}, {"B", nullptr, 1.f}};
    bad.defaultState = "Nowhere";
    using M = AnimatorConditionMode;
    // In order: an unknown target state, an unknown parameter, a numeric comparison on a bool, a
    // transition with neither condition nor exit time, and a valid one. The first four give an
    // error line each, and the missing default state gives the fifth.
    bad.transitions = {{"A", "C", false, 1.f, false, {Cond("On", M::If)}},
                       {"A", "B", false, 1.f, false, {Cond("Off", M::If)}},
                       {"A", "B", false, 1.f, false, {Cond("On", M::Greater, 1)}},
                       {"A", "B", false, 1.f, false, {}},
                       {"A", "B", false, 1.f, false, {Cond("On", M::IfNot)}}};
    // Compile is not called first: the accessor compiles on demand. Reading the default state
    // afterwards must not log the errors again, or the count below would exceed five. An unknown
    // default falls back to the first state, index 0.
    EXPECT_EQ(bad.compiledTransitions().size(), 1u);
    EXPECT_EQ(bad.defaultStateIndex(), 0);
    int errors = 0;
    for (auto& [level, line] : logs)
        errors += level == LogLevel::Error && line.find("'Broken'") != std::string::npos;
    EXPECT_EQ(errors, 5);
}

TEST(AnimatorHashTest, HashesAreStableAndDistinct) {
    // Works only while the hash can be computed at compile time, so this line also guards that
    // property.
    static_assert(Animator::StringToHash("CoinJump") == Animator::StringToHash("CoinJump"));
    EXPECT_NE(Animator::StringToHash("CoinJump"), Animator::StringToHash("KeyJump"));
    EXPECT_NE(Animator::StringToHash("Attack"), Animator::StringToHash("Active"));
}

// ---- Events

TEST_F(AnimatorTest, EventAtTheEndOfAOneShotClipFiresExactlyOnce) {
    // The event lies exactly at the clip's end, where the held state's time stays for the
    // remaining 2.5 s. Testing only whether that time has reached 0.5 would fire it again on each
    // of those frames.
    jump->events = {{0.5f, "DespawnSelf"}};
    anim->Play("Jump");
    ctrl.transitions.clear();  // stay in Jump, held at its end
    Seconds(3.f);
    EXPECT_EQ(receiver->calls, 1);
}

TEST_F(AnimatorTest, EventsOnFrameBoundariesAndAtTheStartFireOnce) {
    // 0.1 s is six frames of 1/60 s: the event lands on a frame edge give or take rounding.
    jump->events = {{0.f, "DespawnSelf"}, {0.1f, "DespawnSelf"}, {0.25f, "DespawnSelf"}};
    ctrl.transitions.clear();
    anim->Play("Jump");
    Seconds(1.f);
    // One call for each event. If the interval checked per frame left out its start on the first
    // frame, the event at 0 would be lost; if it included both ends on later frames, an event on a
    // frame edge would fire twice.
    EXPECT_EQ(receiver->calls, 3);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventEveryPass) {
    // Idle is the default state and loops, so no Play is needed. A pass takes 15 frames and the
    // event comes at 0.1, 0.35, 0.6 and 0.85 s.
    idle->length = 0.25f;
    idle->events = {{0.1f, "DespawnSelf"}};
    Seconds(1.f);  // four passes
    EXPECT_EQ(receiver->calls, 4);
}

TEST_F(AnimatorTest, EventThatDespawnsItsObjectRunsOnceAndStopsTheAnimator) {
    // The second event is due later in the same clip. Once the first has deactivated the object,
    // it must not fire.
    jump->events = {{0.2f, "DespawnSelf"}, {0.3f, "DespawnSelf"}};
    receiver->deactivate = true;
    anim->SetBool("CoinJump", true);
    Seconds(1.f);
    EXPECT_EQ(receiver->calls, 1);
    EXPECT_FALSE(go->activeSelf());
    // Taken from the pool again: a fresh start from the default state.
    go->SetActive(true);
    EXPECT_TRUE(anim->IsInState("Idle"));
    // Deactivation put the parameter back to its default, so it has to be set again. The total
    // goes from 1 to 2, as the event at 0.3 s is cut off in this run too.
    anim->SetBool("CoinJump", true);
    Seconds(1.f);
    EXPECT_EQ(receiver->calls, 2);
}

TEST_F(AnimatorTest, EventThatDestroysItsObjectIsSafe) {
    // Has no Reflect function, so its method is entered in the type's method table by hand below.
    class Destroyer : public Component {
    public:
        // Destroys the object at once, while the animator on that object is still in the middle of
        // calling the event. The animator must not use its own members or go on to the second
        // event after the call returns.
        void Boom() { DestroyImmediate(gameObject()); }
    };
    RegisterType<Destroyer>("Destroyer").methods["Boom"] = [](Object* o) {
        static_cast<Destroyer*>(o)->Boom();
    };
    go->AddComponent<Destroyer>();
    jump->events = {{0.1f, "Boom"}, {0.2f, "DespawnSelf"}};
    anim->Play("Jump");
    Seconds(1.f);  // must not touch the dead animator or receiver
    EXPECT_EQ(eng().Find("Coin"), nullptr);
}

TEST_F(AnimatorTest, EventWithoutReceiverIsWarnedAtBind) {
    jump->events = {{0.1f, "Nobody"}};
    anim->Play("Jump");
    Seconds(0.5f);
    EXPECT_TRUE(Logged(LogLevel::Warning, "event 'Nobody' has no receiver"));
}

// ---- Curves

TEST_F(AnimatorTest, ClipDrivesTransformActivationAndRegisteredProperties) {
    // Builds Coin > Body > Flag. Curve paths start at the animator's object, so Flag is
    // "Body/Flag" and the empty path means Coin itself. The hierarchy is complete before Play, so
    // the paths can be resolved.
    auto* child = eng().CreateGameObject("Body");
    child->transform()->SetParent(go->transform(), false);
    child->transform()->SetLocalPosition({5.f, 0.f, 7.f});
    auto* fade = child->AddComponent<FadeGroup>();
    auto* flag = eng().CreateGameObject("Flag");
    flag->transform()->SetParent(child->transform(), false);

    jump->curves = {
        {"Body", "localPosition.y", {{0.f, 0.f}, {0.5f, 2.f}}, CurveInterpolation::Linear},
        {"Body", "localEulerAngles.y", {{0.f, 0.f}, {0.5f, 90.f}}, CurveInterpolation::Linear},
        {"Body", "FadeGroup.alpha", {{0.f, 1.f}, {0.5f, 0.f}}, CurveInterpolation::Linear},
        {"Body/Flag", "active", {{0.f, 1.f}, {0.25f, 0.f}}, CurveInterpolation::Constant},
        {"", "localScale.x", {{0.f, 1.f}, {0.5f, 3.f}}, CurveInterpolation::Smooth},
    };
    ctrl.transitions.clear();
    anim->Play("Jump");
    // At 0.2 s of 0.5 s the linear curves are 40% through: y is 2 * 0.4 = 0.8 and alpha is 1 - 0.4
    // = 0.6. The y value moves by about 0.067 a frame, more than its tolerance, so a clip running
    // one frame late would fail. Flag stays active because a constant curve keeps its value until
    // the next key, at 0.25 s.
    Seconds(0.2f);
    EXPECT_NEAR(child->transform()->localPosition().y, 0.8f, 0.05f);
    EXPECT_FLOAT_EQ(child->transform()->localPosition().x, 5.f);  // unkeyed axes stay
    EXPECT_FLOAT_EQ(child->transform()->localPosition().z, 7.f);
    EXPECT_NEAR(fade->alpha, 0.6f, 0.03f);
    EXPECT_TRUE(flag->activeSelf());
    Seconds(0.4f);  // past the end: held at the last keys
    EXPECT_FLOAT_EQ(child->transform()->localPosition().y, 2.f);
    EXPECT_NEAR(child->transform()->localEulerAngles().y, 90.f, 0.01f);
    EXPECT_FLOAT_EQ(fade->alpha, 0.f);
    EXPECT_FALSE(flag->activeSelf());
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 3.f);
}

TEST_F(AnimatorTest, UnbindableCurvesAreWarnedAndSkipped) {
    // Three curves fail in different ways: no such child, a registered property whose component is
    // not on the object, and a property nobody registered. The last curve is valid; its single key
    // applies from the first frame.
    jump->curves = {{"Missing", "localPosition.x", {{0.f, 1.f}}, CurveInterpolation::Linear},
                    {"", "FadeGroup.alpha", {{0.f, 0.f}}, CurveInterpolation::Linear},
                    {"", "Glow.power", {{0.f, 0.f}}, CurveInterpolation::Linear},
                    {"", "localPosition.y", {{0.f, 4.f}}, CurveInterpolation::Linear}};
    anim->Play("Jump");
    Step();
    EXPECT_TRUE(Logged(LogLevel::Warning, "no child 'Missing'"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "has no FadeGroup on 'Coin'"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "'Glow.power' is not an animatable property"));
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 4.f);  // the good curve still plays
}

struct CurveCase {
    CurveInterpolation mode;
    float t;
    float expected;
};

class ClipCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(ClipCurveTest, Evaluates) {
    // Rises from 0 to 10 and falls back to 0, one second each way.
    ClipCurve c{"", "x", {{0.f, 0.f}, {1.f, 10.f}, {2.f, 0.f}}, GetParam().mode};
    EXPECT_NEAR(c.Evaluate(GetParam().t), GetParam().expected, 1e-4f);
}

// Before the first key and after the last, the nearest key's value holds, hence 0 at -1 and at 9.
// Linear at 1.75 is three quarters down the second span: 10 - 10 * 0.75 = 2.5. Constant jumps only
// on reaching a key, so 0.99 still gives 0. Smooth agrees with linear halfway between these keys.
INSTANTIATE_TEST_SUITE_P(Table, ClipCurveTest,
                         ::testing::Values(CurveCase{CurveInterpolation::Linear, -1.f, 0.f},
                                           CurveCase{CurveInterpolation::Linear, 0.5f, 5.f},
                                           CurveCase{CurveInterpolation::Linear, 1.f, 10.f},
                                           CurveCase{CurveInterpolation::Linear, 1.75f, 2.5f},
                                           CurveCase{CurveInterpolation::Linear, 9.f, 0.f},
                                           CurveCase{CurveInterpolation::Constant, 0.99f, 0.f},
                                           CurveCase{CurveInterpolation::Constant, 1.5f, 10.f},
                                           CurveCase{CurveInterpolation::Smooth, 1.f,
                                                     10.f},  // passes through keys
                                           CurveCase{CurveInterpolation::Smooth, 0.5f, 5.f}));

TEST_F(AnimatorTest, OutOfOrderKeysAreSortedWithAWarning) {
    jump->curves = {{"", "localPosition.x", {{0.5f, 2.f}, {0.f, 0.f}}, CurveInterpolation::Linear}};
    // By the time Length returns, the keys are in order and the warning is logged. Evaluate then
    // sees 0 at 0 s and 2 at 0.5 s, which gives 1 at 0.25 s.
    EXPECT_FLOAT_EQ(jump->Length(), 0.5f);
    EXPECT_TRUE(Logged(LogLevel::Warning, "out of order"));
    EXPECT_FLOAT_EQ(jump->curves[0].Evaluate(0.25f), 1.f);
}

}  // namespace
