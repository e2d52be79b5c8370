/*
 * Checks easing curves, tweens and sequences against values worked out by hand. The EaseTest cases
 * call the curve function directly, while the TweenTest cases build tweens on a running engine,
 * often through FloatTo, and let Step advance them. A frame lasts 1/60 s, so Step(30) is half a
 * second, and the frame counts in the tests follow from that. Values in flight are compared with a
 * tolerance, but a finished tween has to land on its end value exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TweenTest : public EngineFixture {
protected:
    // A float that tweens write into.
    Tween FloatTo(float& v, float end, float duration, Object* target = nullptr) {
        // Both lambdas hold v by reference, so the caller's float has to stay alive for as long as
        // the engine steps the tween.
        return Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, end, duration,
                                 target);
    }
};

}  // namespace

TEST(EaseTest, EveryEaseHitsItsEndPointsExactly) {
    // Walks the enum by number, so it relies on InOutBounce having the highest value; an ease
    // placed after it would go untested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_EQ(EvaluateEase(e, 0.f), 0.f) << i;
        EXPECT_EQ(EvaluateEase(e, 1.f), 1.f) << i;
        // Times outside 0 to 1 are clamped, even for curves that overshoot between their end
        // points.
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0.f) << i;
        EXPECT_EQ(EvaluateEase(e, 1.5f), 1.f) << i;
    }
}

TEST(EaseTest, MidpointsOfTheStandardCurves) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Expected values come from the curve formulas: OutQuint at 0.5 is 1 - 0.5^5 = 0.96875.
    // InOutQuad is sampled at 0.25, giving 2 * 0.25^2 = 0.125, because its midpoint would be 0.5
    // just like Linear.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},    {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InSine, 0.5f, 0.29289f},
        {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 0.13397f},    {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutCubic, 0.5f, 0.5f},    {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease);
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.f);  // overshoots below the start
}

TEST_F(TweenTest, ToTweenTakesItsStartWhenItFirstPlaysAndEndsExactly) {
    float v = 0.f;
    FloatTo(v, 10.f, 1.f).SetEase(Ease::Linear);
    v = 4.f;  // changed before the tween's first frame
    Step(30);
    // Halfway from 4 to 10 is 7; a start value taken at creation would give 5 instead.
    EXPECT_NEAR(v, 7.f, 1e-3f);
    Step(30);
    EXPECT_EQ(v, 10.f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotRealtimeOnes) {
    float scaled = 0.f, real = 0.f;
    FloatTo(scaled, 1.f, 0.5f);
    FloatTo(real, 1.f, 0.5f).SetUpdate(true);
    eng().timeScale = 0.f;
    // One second is twice the duration, so the realtime tween has finished while the scaled one
    // has not moved.
    Step(60);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_EQ(real, 1.f);
}

TEST_F(TweenTest, DelayLoopsAndCallbacks) {
    float v = 0.f;
    int completes = 0, steps = 0;
    FloatTo(v, 1.f, 0.5f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // Frames 1 to 30 are the delay, 31 to 60 the way out and 61 to 90 the way back. The delay runs
    // once, not before each loop, or v would still be 1 at frame 75.
    Step(29);
    EXPECT_EQ(v, 0.f);  // still in the delay
    Step(1);
    Step(30);
    EXPECT_NEAR(v, 1.f, 1e-4f);
    Step(15);
    EXPECT_NEAR(v, 0.5f, 1e-3f);  // on its way back
    Step(60);
    EXPECT_EQ(v, 0.f);
    // Each of the two loops counts as a step, but completion is reported once, after the last.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, InfiniteRestartLoopsNeverComplete) {
    float v = 0.f;
    bool done = false;
    Tween t =
        FloatTo(v, 1.f, 0.5f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { done = true; });
    Step(45);  // 0.75 s: a quarter into the second loop... half of it
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    // Ten more seconds cover twenty further loops.
    Step(600);
    EXPECT_FALSE(done);
    EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, KillWithAndWithoutCompletingAndHandlesStayHarmless) {
    float a = 0.f, b = 0.f;
    int aDone = 0, bDone = 0;
    Tween ta = FloatTo(a, 1.f, 1.f).OnComplete([&] { ++aDone; });
    Tween tb = FloatTo(b, 1.f, 1.f).OnComplete([&] { ++bDone; });
    Step(10);
    // A plain Kill leaves the value where it was and skips OnComplete; Kill(true) jumps to the end
    // value and fires it, without waiting for a frame.
    ta.Kill();
    tb.Kill(true);
    EXPECT_LT(a, 1.f);
    EXPECT_EQ(b, 1.f);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    float before = a;
    // The handle now refers to a dead tween. These calls must neither revive it nor fire
    // OnComplete, and the 60 frames after them would show any movement.
    ta.Restart();
    ta.Kill(true);
    ta.SetEase(Ease::InBack).Pause();
    Step(60);
    EXPECT_EQ(a, before);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, CompletedTweenWithoutAutoKillCanBeRestartedWithItsDelay) {
    float v = 0.f;
    int completes = 0;
    Tween t =
        FloatTo(v, 1.f, 0.5f).SetAutoKill(false).SetDelay(0.25f).OnComplete([&] { ++completes; });
    // Delay plus duration is 0.75 s, or 45 frames, so the tween is finished here and stays active
    // only because auto-kill is off.
    Step(60);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    t.Restart();
    EXPECT_EQ(v, 0.f);  // back at the start value
    Step(10);
    EXPECT_EQ(v, 0.f);  // the delay runs again
    Step(50);
    EXPECT_EQ(v, 1.f);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, RewindThenPlayForwardReplaysFromTheStart) {
    float v = 0.f;
    Tween t = FloatTo(v, 1.f, 0.5f).SetAutoKill(false).SetEase(Ease::Linear);
    Step(15);
    t.Rewind();
    EXPECT_EQ(v, 0.f);
    // These 30 frames would finish the tween if Rewind had left it playing.
    Step(30);
    EXPECT_EQ(v, 0.f);  // rewound tweens are paused
    t.PlayForward();
    Step(15);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
}

TEST_F(TweenTest, TweensOfADestroyedTargetAreKilledAndKillByTargetFindsThem) {
    GameObject* go = eng().CreateGameObject("coin");
    Tween move = Tweens::LocalMove(go->transform(), Vector3(0, 0, 10), 1.f);
    float v = 0.f;
    // Tied to the object only by the target argument, since its setter writes a local float; the
    // next tween has no target and must survive.
    Tween fade = FloatTo(v, 1.f, 1.f, go);
    Tween other = FloatTo(v, 1.f, 1.f);
    Step(5);
    Destroy(go);
    Step(2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(other.IsActive());

    GameObject* go2 = eng().CreateGameObject("pick");
    Tweens::Scale(go2->transform(), 2.f, 1.f);
    Tweens::Move(go2->transform(), Vector3(1, 1, 1), 1.f);
    EXPECT_TRUE(Tweens::IsTweening(go2->transform()));
    // Returns how many tweens it killed. Completing them writes the final scale at once, with no
    // Step in between.
    EXPECT_EQ(Tweens::Kill(go2->transform(), true), 2);
    EXPECT_EQ(go2->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(Tweens::IsTweening(go2->transform()));
}

TEST_F(TweenTest, VirtualIntTweenHandsEachStepToItsCallback) {
    std::vector<int> seen;
    Tweens::Virtual<int>(0, 10, 0.5f, [&](const int& v) {
        seen.push_back(v);
    }).SetEase(Ease::Linear);
    Step(40);
    // Has to be an assertion that stops the test, because back() on an empty vector is undefined.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 10);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_LE(seen[i - 1], seen[i]);
}

TEST_F(TweenTest, SequenceLaysTweensAndCallbacksOnOneTimeline) {
    // The floating text: rise and grow together, then fade; callbacks at set times.
    float y = 0.f, scale = 1.f, alpha = 1.f;
    std::vector<std::string> log;
    auto at = [&](const char* what) {
        log.push_back(std::string(what) + "@" + std::to_string(eng().frameCount()));
    };
    Sequence s = Tweens::NewSequence();
    // Append starts at the current end and Join starts beside the tween before it, so y and scale
    // share 0 to 0.5 s. The interval lasts to 0.75 s, where "gap" fires, and alpha fills the rest
    // up to 1 s. InsertCallback takes a time on the timeline, whatever was appended before.
    s.Append(FloatTo(y, 100.f, 0.5f).SetEase(Ease::Linear))
        .Join(FloatTo(scale, 2.f, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback([&] { at("gap"); })
        .Append(FloatTo(alpha, 0.f, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0.f, [&] { at("start"); })
        .OnComplete([&] { at("done"); });
    EXPECT_EQ(s.Duration(), 1.f);
    Step(15);
    EXPECT_NEAR(y, 50.f, 0.1f);
    EXPECT_NEAR(scale, 1.5f, 0.01f);
    EXPECT_EQ(alpha, 1.f);
    Step(45);
    EXPECT_EQ(y, 100.f);
    EXPECT_EQ(alpha, 0.f);
    // A callback at time 0 fires in the first frame that advances the sequence, and 0.75 s falls
    // on frame 45.
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "gap@45", "done@60"}));
}

TEST_F(TweenTest, SequenceRewindRestoresStartValuesAndRestartFiresCallbacksAgain) {
    float y = 0.f, alpha = 1.f;
    int starts = 0, completes = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(FloatTo(y, 10.f, 0.5f))
        .Append(FloatTo(alpha, 0.f, 0.5f))
        .InsertCallback(0.f, [&] { ++starts; })
        .SetAutoKill(false)
        .OnComplete([&] {
            ++completes;
            // Rewinding from inside the completion callback has to restore both floats and leave
            // the sequence paused; with auto-kill off it can still be restarted.
            s.Rewind();
        });
    Step(60);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(y, 0.f);
    EXPECT_EQ(alpha, 1.f);
    s.Restart();
    Step(30);
    EXPECT_EQ(y, 10.f);
    EXPECT_NEAR(alpha, 1.f, 1e-4f);
    Step(30);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(completes, 2);
    s.Kill();
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceEaseMapsItsOwnTimeline) {
    float v = 0.f;
    Sequence s = Tweens::NewSequence();
    s.Append(FloatTo(v, 1.f, 1.f).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
    Step(30);
    // At half time InQuad gives 0.5^2 = 0.25 of the timeline, and the linear child is placed
    // there.
    EXPECT_NEAR(v, 0.25f, 1e-3f);
}

TEST_F(TweenTest, TweenMadeInsideAFrameStartsOnTheNextOne) {
    float v = 0.f;
    int hook = eng().AddHook(Phase::AfterUpdate, [&] {
        // The frame check makes a single tween, one frame long, so a start in the same frame would
        // already show as 1 after the first Step.
        if (eng().frameCount() == 1) FloatTo(v, 1.f, 1.f / 60.f);
    });
    Step(1);
    EXPECT_EQ(v, 0.f);
    Step(1);
    EXPECT_EQ(v, 1.f);
    // The hook refers to the local v, so it is removed before v goes away.
    eng().RemoveHook(hook);
}
