/*
 * Checks the HUD shown during a level: spare-ball slots, level number, progress bar, ball skin,
 * the no-ball and pause panels, and fading. Each test shows the HUD, calls its methods or taps its
 * buttons, and then reads which objects are active, the time scale or the analytics events sent.
 * The ad tests depend on order: the first-level flag is set, the ad is waited for until loaded,
 * and only then is the button tapped.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "gameplay/database/BallGraphicDatabase.h"
#include "gameplay/entities/BallGraphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/effects/CheckPointBallSpawner.h"
#include "ui/panels/PickUpPanel.h"

namespace {

using Velmaro::Scripts::GameEntities::BallGraphics;

class Hud : public HudFixture {
protected:
    // What the player sees in each slot: 'o' a ball, 'x' a missed mark, '?' both or neither.
    std::string Slots() {
        std::string out;
        for (size_t i = 0; i < hud->ballLifes.size(); ++i) {
            const bool ball = Active(hud->ballLifes[i]);
            // A slot past the end of the marks list counts as having no mark, so with its ball off
            // it reads '?', not 'x'.
            const bool mark = i < hud->missedBalls.size() && Active(hud->missedBalls[i]);
            out += ball && !mark ? 'o' : mark && !ball ? 'x' : '?';
        }
        return out;
    }
    // The count runs over the whole test, so the tests compare it with running totals.
    int LoseEvents() { return static_cast<int>(Sent("level_lose").size()); }
    engine::GameObject* FadeBackground() { return gm->UIManager()->fadeBackground.get(); }
};

TEST_F(Hud, SpareBallSlotsShowOneBallPerSpareBallAndMarksForTheRest) {
    ShowHud();
    ASSERT_EQ(hud->ballLifes.size(), 5u);
    ASSERT_EQ(hud->missedBalls.size(), 5u);
    // Counts outside 0 to 5 act as the nearest end: 6 shows five balls and -7 shows none.
    const struct {
        int life;
        const char* slots;
    } rows[] = {{-1, "xxxxx"}, {0, "xxxxx"}, {1, "oxxxx"}, {2, "ooxxx"}, {3, "oooxx"},
                {4, "oooox"},  {5, "ooooo"}, {6, "ooooo"}, {-7, "xxxxx"}};
    // The rows run on one HUD without a reset, so the last step, from 6 to -7, also proves that an
    // update turns the balls off again.
    for (const auto& row : rows) {
        hud->UpdateBall(row.life);
        EXPECT_EQ(Slots(), row.slots) << "spare balls " << row.life;
    }
}

TEST_F(Hud, ShortOrHoledSlotListsAreReadOnlyWhereTheyHoldSomething) {
    ShowHud();
    // An editor that left fewer marks than icons, and an icon that went missing.
    hud->UpdateBall(0);
    // Kept before the list entry is cleared, so the object can still be checked afterwards. The
    // update to 0 above left it inactive.
    engine::GameObject* third = hud->ballLifes[2].get();
    hud->missedBalls.resize(2);
    hud->ballLifes[2] = nullptr;
    // One spare ball: the first icon is on, the second is off with its mark on, and the fourth is
    // off although no mark exists for it.
    hud->UpdateBall(1);
    EXPECT_TRUE(Active(hud->ballLifes[0]));
    EXPECT_FALSE(Active(hud->ballLifes[1]));
    EXPECT_TRUE(Active(hud->missedBalls[1]));
    EXPECT_FALSE(Active(hud->ballLifes[3]));
    // Five would light the third icon if the HUD could still reach it; the fifth lights up, so the
    // hole does not end the update early.
    hud->UpdateBall(5);
    EXPECT_TRUE(Active(hud->ballLifes[4]));
    EXPECT_FALSE(third->activeSelf()) << "a slot the HUD no longer holds is left alone";

    // The fly-in target by spare-ball count; with one slot left the second slot is absent.
    const auto slot = [&](int i) { return hud->ballLifes[i]->transform(); };
    // Counts 1 and 2 point at the second slot and the other counts tried, negative and too large
    // ones included, at the first.
    const struct {
        int life, slot;
    } rows[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, 0}, {5, 0}, {99, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(hud->GetBallLifePoint(row.life), slot(row.slot)) << "spare balls " << row.life;
    // With the second slot absent, counts 1 and 2 give null instead of falling back to the first
    // slot, while 0 still finds its own.
    hud->ballLifes.resize(1);
    EXPECT_EQ(hud->GetBallLifePoint(0), slot(0));
    EXPECT_EQ(hud->GetBallLifePoint(1), nullptr);
    EXPECT_EQ(hud->GetBallLifePoint(2), nullptr);
    hud->ballLifes.clear();
    EXPECT_EQ(hud->GetBallLifePoint(0), nullptr);
}

TEST_F(Hud, LevelNumberProgressAndSkinReadOuts) {
    ShowHud();
    // The level index starts at zero and the text at one, so index 11 reads "Level 12".
    hud->UpdateLevel(0);
    EXPECT_EQ(hud->levelText->text(), "Level 1");
    hud->UpdateLevel(11);
    EXPECT_EQ(hud->levelText->text(), "Level 12");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Progress is held to 0..1. NaN needs its own rule, because comparisons with it are false and
    // an ordinary clamp would pass it through; here it has to read as an empty bar.
    const struct {
        float in, fill;
    } rows[] = {{0.f, 0.f},   {0.25f, 0.25f}, {1.f, 1.f}, {1.7f, 1.f},
                {-0.4f, 0.f}, {nan, 0.f},     {inf, 1.f}, {-inf, 0.f}};
    for (const auto& row : rows) {
        hud->SetProgress(row.in);
        EXPECT_FLOAT_EQ(hud->progressBar->fillAmount(), row.fill) << row.in;
    }

    // Every slot's ball wears the skin; the flying icons get the record.
    auto* skins = hud->ballGraphicDatabase.get();
    ASSERT_NE(skins, nullptr);
    // The skin at index 1 is used below, so the database needs at least two.
    ASSERT_GE(skins->Size(), 2);
    const BallGraphicProperty* second = skins->GetBallGraphic(1);
    ASSERT_NE(second, nullptr);
    hud->UpdateBallLifeGraphics(1);
    ASSERT_EQ(hud->ballLifesUI.size(), 5u);
    for (const auto& model : hud->ballLifesUI)
        EXPECT_EQ(model->rollableRenderer->sharedMaterial(), second->Material());
    ASSERT_NE(hud->ballSpawner.get(), nullptr);
    EXPECT_EQ(hud->ballSpawner->BallGraphic(), second);

    // A skin index past the list keeps the slots' look and clears the icons' record.
    hud->UpdateBallLifeGraphics(skins->Size());
    for (const auto& model : hud->ballLifesUI)
        EXPECT_EQ(model->rollableRenderer->sharedMaterial(), second->Material());
    EXPECT_EQ(hud->ballSpawner->BallGraphic(), nullptr);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));
}

TEST_F(Hud, NoBallPanelSendsTheLoseOnlyWhenItOpens) {
    ShowHud();
    ASSERT_NE(hud->haveNoBallPanel.get(), nullptr);
    EXPECT_FALSE(Active(hud->haveNoBallPanel));
    // The event belongs to the change from closed to open, so neither closing a closed panel nor
    // opening an open one sends it.
    hud->ShowHaveNoBall(false);
    EXPECT_EQ(LoseEvents(), 0) << "putting a closed panel away loses nothing";
    hud->ShowHaveNoBall(true);
    EXPECT_TRUE(Active(hud->haveNoBallPanel));
    EXPECT_EQ(LoseEvents(), 1);
    hud->ShowHaveNoBall(true);
    EXPECT_EQ(LoseEvents(), 1) << "an open panel is not opened again";
    const auto lose = Sent("level_lose");
    ASSERT_EQ(lose.size(), 1u);
    EXPECT_TRUE(lose[0].dump().find("\"level\"") != std::string::npos) << lose[0].dump();

    // Play again before the first level is passed: no ad, the panel closes, no second lose.
    Tap(hud->playAgainButton.get());
    EXPECT_FALSE(Active(hud->haveNoBallPanel));
    // The tap closed the panel, so this is a real opening and the total goes from 1 to 2.
    hud->ShowHaveNoBall(true);
    EXPECT_EQ(LoseEvents(), 2) << "a new run that ends opens it anew";
    EXPECT_TRUE(Sent("monetize_show_interstitial_normal").empty());
    EXPECT_FALSE(Mediation().IsShowingFullScreenAd());

    // After the first level the interstitial is asked for, and the restart does not wait for it.
    gm->HasPassedFirstLevel = true;
    // The load has to finish before time is moved on, because the cap is counted from it.
    ASSERT_TRUE(
        StepUntil([] { return Singleton<MaxAdsClient>::Instance()->IsInterstitialLoaded(); }));
    ASSERT_TRUE(StepUntil([] { return MaxAdsClient::LastTimeShowed.has_value(); }));
    // A single frame of 21 seconds, which saves stepping through the wait.
    eng().Frame(21.f);  // past the interstitial cap, counted from the load
    Tap(hud->playAgainButton.get());
    const auto shown = Sent("monetize_show_interstitial_normal");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["parameters"]["location"], "PlayAgain");
    // Read straight after the tap, with no wait for the ad to end.
    EXPECT_FALSE(Active(hud->haveNoBallPanel));
}

TEST_F(Hud, RefillGrantsAtOnceBeforeTheFirstLevelAndOnlyForAWatchedAdAfter) {
    ShowHud();
    engine::GameObject* second = gm->UIManager()->secondFadeBackground.get();
    ASSERT_NE(second, nullptr);
    // The second background is switched on by hand, so that the grant has something to put away.
    const auto open = [&] {
        hud->ShowHaveNoBall(true);
        second->SetActive(true);
    };
    open();
    Tap(hud->refillButton.get());
    EXPECT_FALSE(Active(hud->haveNoBallPanel)) << "granted without an ad";
    EXPECT_FALSE(second->activeSelf());

    gm->HasPassedFirstLevel = true;
    // The rewarded ad has to be loaded before the tap, and its outcome chosen before it is shown.
    ASSERT_TRUE(
        StepUntil([] { return Singleton<MaxAdsClient>::Instance()->IsRewardedVideoReady(); }));
    Sdk().ads.rewardedOutcome = engine::RewardedOutcome::Skipped;
    open();
    Tap(hud->refillButton.get());
    // The log line marks the end of the skipped ad; the ten frames after it leave time for a late
    // grant to show up.
    ASSERT_TRUE(StepUntil([&] { return Logged(engine::LogLevel::Info, "Ads skipped"); }));
    Step(10);
    EXPECT_TRUE(Active(hud->haveNoBallPanel)) << "a skipped ad grants nothing";

    Sdk().ads.rewardedOutcome = engine::RewardedOutcome::Watched;
    // Waits for an ad to be ready again after the skipped one. The panel is still open from the
    // skip, so it is not opened a second time.
    ASSERT_TRUE(
        StepUntil([] { return Singleton<MaxAdsClient>::Instance()->IsRewardedVideoReady(); }));
    Tap(hud->refillButton.get());
    // The grant comes some frames after the tap, once the ad has been watched, unlike the
    // immediate one before the first level.
    EXPECT_TRUE(StepUntil([&] { return !Active(hud->haveNoBallPanel); }));
    EXPECT_FALSE(second->activeSelf());
}

TEST_F(Hud, PauseStopsTimeUnderThePausePanelAndContinueResumes) {
    ShowHud();
    ASSERT_NE(hud->pausePanel.get(), nullptr);
    Tap(hud->pauseButton.get());
    // Pausing deactivates the HUD object itself, so continue has to bring it back as well as
    // restart time.
    EXPECT_FALSE(hud->gameObject()->activeSelf());
    EXPECT_TRUE(Active(hud->pausePanel));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(FadeBackground()->activeSelf());

    Tap(hud->continueButton.get());
    EXPECT_TRUE(hud->gameObject()->activeSelf());
    EXPECT_FALSE(Active(hud->pausePanel));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(FadeBackground()->activeSelf());

    // Back leaves the HUD hidden for the start menu, with the time running and the bar shown.
    Tap(hud->pauseButton.get());
    Tap(hud->backButton.get());
    EXPECT_FALSE(hud->gameObject()->activeSelf());
    EXPECT_FALSE(Active(hud->pausePanel));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(FadeBackground()->activeSelf());
    EXPECT_TRUE(gm->UIManager()->CoinsAndKeys()->gameObject()->activeSelf());
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));
}

TEST_F(Hud, FadeOutDeactivatesTheHudAndAShowOvertakesIt) {
    ShowHud();
    hud->FadeInOut(true);
    // Two frames leave the fade-out unfinished when the show begins.
    Step(2);
    hud->FadeInOut(false);
    // Twenty frames are enough for a fade-out to finish, as the last step of this test shows, so
    // one that had not been cancelled would have deactivated the HUD by now.
    Step(20);
    EXPECT_TRUE(hud->gameObject()->activeSelf()) << "the later show wins";
    EXPECT_FLOAT_EQ(hud->group->alpha, 1.f);
    hud->FadeInOut(true);
    Step(20);
    EXPECT_FALSE(hud->gameObject()->activeSelf());
}

}  // namespace
