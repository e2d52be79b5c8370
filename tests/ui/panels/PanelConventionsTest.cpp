/*
 * Drives the helpers that panels share (fade, count-up label, ad buttons, timed step) frame by
 * frame and checks which request wins when two overlap, and what is left when the owner is
 * disabled or destroyed midway. The fades run through a component that holds its own fade and
 * counter, the labels through one that disposes its label on destruction. In the button tests the
 * ads client must be running with an ad loaded before the click, or the click could not lead to an
 * ad. Results are read from outside: alpha, active flag, label text, log lines and callback
 * counts.
 */
#include <optional>
#include <string>
#include <vector>

#include "platform/async/LifetimeTrigger.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/GameUiFixture.h"
#include "ui/panels/CountUpLabel.h"
#include "ui/panels/InterstitialButton.h"
#include "ui/panels/PanelFade.h"
#include "ui/panels/RewardedAdButton.h"
#include "ui/panels/TimedStep.h"

using namespace Velmaro::Scripts::UI;

namespace {

// A panel that fades by the house convention and kills its fade when disabled.
class FadingPanel : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> group;
    PanelFade fade;
    // Counts shows that ran to their end; a hide, or a show overtaken by a hide, leaves it alone.
    int shownCount = 0;
    void FadeInOut(bool isFaded) {
        // With isFaded true alpha runs to 0 and the object is deactivated at the end; with false
        // alpha runs to 1. The 0.1 s are about six frames, so the tests' Step(3) lands midway.
        fade.Play(group.get(), isFaded, 0.1f, gameObject(), [this] { ++shownCount; });
    }
    // A kill is not a completion: alpha stays where it is, and a hide in progress does not
    // deactivate the object.
    void OnDisable() override { fade.Kill(); }
};

class PanelConventionsTest : public GameUiFixture {
protected:
    FadingPanel* Panel() {
        engine::RectTransform* rt = Rect("Panel");
        auto* group = rt->gameObject()->AddComponent<engine::CanvasGroup>();
        auto* panel = rt->gameObject()->AddComponent<FadingPanel>();
        panel->group = group;
        return panel;
    }
    float Alpha(FadingPanel* p) { return p->group->alpha; }
};

// ---- Fade

TEST_F(PanelConventionsTest, AShowDuringAHideWinsAndKeepsThePanel) {
    FadingPanel* panel = Panel();
    panel->FadeInOut(true);
    Step(3);
    ASSERT_GT(Alpha(panel), 0.f);
    ASSERT_LT(Alpha(panel), 1.f);
    panel->FadeInOut(false);
    // Five times the length of the fade, so the overtaken hide would also have reached its end by
    // now if it were still running.
    Seconds(0.5f);
    EXPECT_TRUE(panel->gameObject()->activeSelf()) << "the overtaken hide must not deactivate";
    EXPECT_FLOAT_EQ(Alpha(panel), 1.f);
    EXPECT_EQ(panel->shownCount, 1);
}

TEST_F(PanelConventionsTest, AHideDuringAShowWinsAndDeactivates) {
    FadingPanel* panel = Panel();
    // The show needs a distance to cover; from alpha 0 it is still under way after three frames.
    panel->group->alpha = 0.f;
    panel->FadeInOut(false);
    Step(3);
    panel->FadeInOut(true);
    Seconds(0.5f);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(panel), 0.f);
    EXPECT_EQ(panel->shownCount, 0) << "the overtaken show never completes";
}

TEST_F(PanelConventionsTest, DisablingDuringAFadeStopsItWhereItIs) {
    FadingPanel* panel = Panel();
    panel->FadeInOut(true);
    Step(3);
    const float at = Alpha(panel);
    // Disables the component only, not its object. That is why activeSelf can still tell a killed
    // hide from a completed one below.
    panel->SetEnabled(false);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Alpha(panel), at);
    EXPECT_TRUE(panel->gameObject()->activeSelf()) << "a killed hide does not complete";
}

TEST_F(PanelConventionsTest, AHideWithoutAGroupDeactivatesAtOnceAndSaysSo) {
    FadingPanel* panel = Panel();
    // Without a group there is no alpha to tween, so the hide goes straight to deactivation. The
    // checks follow with no frame stepped in between.
    panel->group = nullptr;
    panel->FadeInOut(true);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "has no canvas group"));
}

// ---- Count-up label

class CountOwner : public engine::Component {
public:
    CountUpLabel label;
    // Ends both a running count and the subscription to the number.
    // DestroyingThePanelStopsTheWrites depends on both, as it destroys the panel in mid-count and
    // later changes the number again.
    void OnDestroy() override { label.Dispose(); }
};

class CountUpLabelTest : public GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        // The text is made on an object of its own, not under the panel, so it can still be read
        // after the panel is destroyed.
        text = Label("Coins");
        owner = eng().CreateGameObject("Panel")->AddComponent<CountOwner>();
    }
    void Bind(int start) {
        // Set before binding, so the start value is shown at once instead of being counted to:
        // Bind(40) reads "$40" with no frame stepped.
        number.SetValue(start);
        owner->label.Bind(text, number, 0.3f, engine::Ease::Linear,
                          [](int v) { return "$" + std::to_string(v); });
    }
    // Drops the one-character prefix from the formatter and parses the rest, "$40" to 40.
    int Shown() { return std::stoi(text->text().substr(1)); }

    engine::IntReactiveProperty number{0};
    engine::Text* text = nullptr;
    CountOwner* owner = nullptr;
};

TEST_F(CountUpLabelTest, ShowsTheValueAtBindingAndBindsOnce) {
    Bind(40);
    EXPECT_EQ(text->text(), "$40");
    engine::IntReactiveProperty other{7};
    owner->label.Bind(text, other, 0.3f, engine::Ease::Linear);
    EXPECT_EQ(text->text(), "$40") << "a second binding is ignored";
}

TEST_F(CountUpLabelTest, ASecondChangeCountsOnFromTheFirstTargetAndEndsOnTheNewValue) {
    Bind(0);
    number.SetValue(100);
    Seconds(0.1f);
    ASSERT_GT(Shown(), 0);
    ASSERT_LT(Shown(), 100);
    // The first count is a third done, near 33, when the target moves. The next count starts from
    // 100, so the label jumps there before it climbs to 200.
    number.SetValue(200);
    std::vector<int> seen;
    // Thirty frames are 0.5 s, longer than the 0.3 s count, so the last sample is the final value.
    for (int i = 0; i < 30; ++i) {
        Step();
        seen.push_back(Shown());
    }
    EXPECT_GE(seen.front(), 100) << "counts from the last target, not from the number on screen";
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_EQ(text->text(), "$200");
    EXPECT_FALSE(owner->label.IsCounting());
}

TEST_F(CountUpLabelTest, CountsDownAsWell) {
    Bind(50);
    number.SetValue(20);
    // Half of the 0.3 s linear count from 50 to 20, so the label stands near 35.
    Seconds(0.15f);
    EXPECT_LT(Shown(), 50);
    EXPECT_GT(Shown(), 20);
    Seconds(0.3f);
    EXPECT_EQ(text->text(), "$20");
}

TEST_F(CountUpLabelTest, TheSameValueStartsNothing) {
    Bind(30);
    number.SetValue(30);
    EXPECT_FALSE(owner->label.IsCounting());
    Seconds(0.4f);
    EXPECT_EQ(text->text(), "$30");
}

TEST_F(CountUpLabelTest, DestroyingThePanelStopsTheWrites) {
    Bind(0);
    number.SetValue(100);
    Seconds(0.1f);
    engine::Destroy(owner->gameObject());
    Step();  // gone at the end of the frame
    const std::string at = text->text();
    ASSERT_NE(at, "$100");
    Seconds(0.4f);
    EXPECT_EQ(text->text(), at);
    // The first wait showed that the tween is gone; this change shows that the subscription is
    // gone too.
    number.SetValue(5);
    Seconds(0.4f);
    EXPECT_EQ(text->text(), at);
}

// ---- Rewarded-ad and interstitial buttons

struct RewardedCase {
    const char* name;
    bool passedFirstLevel;
    engine::RewardedOutcome outcome;
    // Destroys the panel right after the click, before a single frame has run.
    bool ownerDestroyed;
    bool granted;
    bool adShown;
    const char* line;  // console line, or empty
};

// GoogleTest finds this overload through the type's namespace and prints the name in a failure
// instead of the raw bytes.
void PrintTo(const RewardedCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardedButtonTest : public GameUiFixture,
                           public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedButtonTest, GrantsByTheRule) {
    const auto& c = GetParam();
    Sdk().ads.rewardedOutcome = c.outcome;
    StartAppOpenServiceOff();
    auto* client = StartClient();
    ASSERT_TRUE(StepUntil([&] { return client->IsRewardedVideoReady(); }));
    MakeManagers(c.passedFirstLevel);
    engine::GameObject* panel = eng().CreateGameObject("Panel");
    auto* owner = panel->AddComponent<CountOwner>();

    int grants = 0;
    bool shown = false;
    RewardedAdButton::Click(owner, "GetMoreKeys", [&] { ++grants; });
    if (c.ownerDestroyed) engine::Destroy(panel);
    for (int i = 0; i < 120; ++i) {
        Step();
        // Latched on each frame, because an ad that opens and closes within the loop would be
        // missed by one look at the end.
        shown = shown || Mediation().IsShowingFullScreenAd();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Lets an ad that is still open finish, for up to 300 frames. The extra 0.3 s gives a late or
    // second grant time to show in the count.
    StepUntil([&] { return !Mediation().IsShowingFullScreenAd(); }, 300);
    StepSeconds(0.3f);

    EXPECT_EQ(grants, c.granted ? 1 : 0);
    EXPECT_EQ(shown, c.adShown);
    if (*c.line) {
        EXPECT_TRUE(Logged(engine::LogLevel::Info, c.line)) << c.line;
    }
}

// The first case grants although its outcome is Skipped: before the first level is passed no ad is
// shown, so the outcome plays no part. The last is the reverse: the ad is watched, but the panel
// that asked for it is gone, so nothing is granted.
const RewardedCase REWARDED_CASES[] = {
    {"BeforeTheFirstLevelWithoutAnAd", false, engine::RewardedOutcome::Skipped, false, true, false,
     ""},
    {"Finished", true, engine::RewardedOutcome::Watched, false, true, true, ""},
    {"Skipped", true, engine::RewardedOutcome::Skipped, false, false, true, "Ads skipped"},
    {"Failed", true, engine::RewardedOutcome::DisplayFailed, false, false, false, "Ads failed"},
    {"PanelGoneBeforeTheAnswer", true, engine::RewardedOutcome::Watched, true, false, true, ""},
};
// The case name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, RewardedButtonTest, ::testing::ValuesIn(REWARDED_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelConventionsTest, TheInterstitialButtonActsAtOnceAndAsksOnlyAfterTheFirstLevel) {
    SetRemote({{"cappingtimeinter", "0"}});
    StartAppOpenServiceOff();
    auto* client = StartClient();
    ASSERT_TRUE(StepUntil([&] { return client->IsInterstitialLoaded(); }));
    MakeManagers(false);

    int acted = 0;
    InterstitialButton::Click("Home", [&] { ++acted; });
    EXPECT_EQ(acted, 1);
    EXPECT_FALSE(Mediation().IsShowingFullScreenAd());

    // Flipped on the live manager, so the same button now gives the other answer. The ad loaded
    // before the first click must still be there for the second.
    gm->HasPassedFirstLevel = true;
    InterstitialButton::Click("Home", [&] { ++acted; });
    EXPECT_EQ(acted, 2) << "acts without waiting for the ad";
    EXPECT_TRUE(Mediation().IsShowingFullScreenAd());
}

// ---- Timed step

TEST_F(PanelConventionsTest, TheTimedStepWaitsScaledTime) {
    engine::GameObject* panel = eng().CreateGameObject("Panel");
    int ran = 0;
    TimedStep::Start(0.5f, engine::GetCancellationTokenOnDestroy(panel->transform()),
                     [&] { ++ran; });
    Seconds(0.4f);
    EXPECT_EQ(ran, 0);
    // At scale 0 the next second adds nothing to the 0.4 s already waited. With the scale back at
    // 1, another 0.2 s makes 0.6 s, past the 0.5 s mark.
    engine::Time::SetTimeScale(0.f);
    Seconds(1.f);
    EXPECT_EQ(ran, 0) << "time scale 0 holds it";
    engine::Time::SetTimeScale(1.f);
    Seconds(0.2f);
    EXPECT_EQ(ran, 1);
}

TEST_F(PanelConventionsTest, TheTimedStepOfADestroyedPanelDoesNothing) {
    engine::GameObject* panel = eng().CreateGameObject("Panel");
    int ran = 0;
    TimedStep::Start(0.5f, engine::GetCancellationTokenOnDestroy(panel->transform()),
                     [&] { ++ran; });
    Seconds(0.2f);
    // Destroyed 0.2 s into a wait of 0.5 s, which cancels the token. The second that follows runs
    // well past the time the step was due.
    engine::Destroy(panel);
    Seconds(1.f);
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));
}

}  // namespace
