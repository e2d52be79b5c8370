/*
 * Drives the panels that follow a level on a launched game and checks what ends up on screen, in
 * the purse and in storage. A case usually launches, collects coins, opens the end of the level,
 * taps through chests, end panel and gift box, and lands on the start menu. Rewards and commits
 * come after delays, so the helpers advance game time between a tap and its check. StartLevel
 * takes snapshots of coins and completed levels, and later checks are sums on top of them, so it
 * has to run before the helpers that compare. Checks that depend on the level loop's commit run
 * only when LoopIn() holds.
 */
#include <functional>
#include <string>

#include "EndPanelsFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "ui/panels/LuckyChestCell.h"
#include "ui/panels/PickUpPanel.h"
#include "ui/widgets/ChestReward.h"
#include "ui/widgets/SpineAnimation.h"

namespace {

using Velmaro::Scripts::UI::LuckyChestCell;

// Holds the route shared by the cases: StartLevel, OpenEndPanel, a choice made by the case itself,
// LeaveThroughTheGiftBox, ExpectCommitted. The choice must come before LeaveThroughTheGiftBox,
// which expects a commit within 0.7 s. An ASSERT that fails inside a helper returns from that
// helper only, so the calling case runs on and may report follow-up failures.
class EndPanelsTest : public EndPanelsFixture {
protected:
    // Launches, plays (unless told not to) and picks up the level's coins.
    void StartLevel(int coins, bool play = true) {
        Launch();
        // Each case starts with an empty gift box, whatever the last one left.
        engine::PlayerPrefs::SetInt(GiftPanel::GIFT_PERCENTAGE_KEY, 0);
        if (play) Play();
        PickUp(PickUpType::Coin, coins);
        // The coins just picked up are not in CollectedCoins yet; they join it when the level is
        // committed. That is why ExpectCommitted can add coins times multiplier to this snapshot
        // without counting them twice.
        coinsBefore = Purse()->CollectedCoins();
        levelBefore = Completed();
    }
    // Up to the end panel's "no thanks" taking taps.
    void OpenEndPanel() {
        OpenEndOfLevel();
        ASSERT_TRUE(Shown(End()));
        // The extra 0.1 s puts the check clearly past the reveal instead of on the frame where it
        // happens.
        Seconds(EndGamePanel::NO_THANKS_REVEAL + 0.1f);
    }
    // After the choice: the burst commits, the gift box opens 3 s later and is declined.
    void LeaveThroughTheGiftBox() {
        // Just longer than the 0.6 s burst, at whose end the level is committed.
        Seconds(0.7f);
        ASSERT_TRUE(End()->Committed());
        ASSERT_TRUE(Shown(Hub()->fadeBackground.get())) << "the dimming stays on";
        Seconds(EndGamePanel::GIFT_MENU_DELAY);
        ASSERT_TRUE(Shown(Gift()));
        ASSERT_FALSE(Shown(End()));
        ASSERT_TRUE(Shown(Hub()->fadeBackground.get())) << "through the gift box";
        if (LoopIn()) {
            // The gift's worth follows the number of completed levels, and the commit has already
            // raised it. With levelBefore at 2 the reward is 100 * 3 = 300; a value of 200 would
            // mean the gift box opened on the old index.
            EXPECT_EQ(Gift()->CalculateGiftReward(), 100 * (levelBefore + 1)) << "the new index";
        }
        // The decline button takes taps only after the percentage has counted up. This wait is
        // enough for a box that is not full; a full one also needs FULL_BOX_DELAY.
        Seconds(GiftPanel::AFTER_COUNT_UP + 0.1f);
        ASSERT_TRUE(Usable(Gift()->noThanksButton.get()));
        ASSERT_TRUE(TapButton(Gift()->noThanksButton.get()));
        ASSERT_TRUE(BackOnStartMenu(1.f));
        EXPECT_FALSE(Shown(Hub()->fadeBackground.get())) << "the gift box turns the dimming off";
    }
    // The stored results of one committed level of `coins` × `multiplier`.
    void ExpectCommitted(int coins, int multiplier, int giftPercent) {
        // The percentage is checked even without the level loop, because the gift box visit stores
        // it. Callers that begin at 0 and make one visit pass 20.
        EXPECT_EQ(Stored(GiftPanel::GIFT_PERCENTAGE_KEY), giftPercent);
        if (!LoopIn()) return;  // the commit itself is the level loop's
        EXPECT_EQ(Purse()->CollectedCoins(), coinsBefore + coins * multiplier);
        // The purse in memory and the stored value are compared separately, so a commit that
        // updates only one of them fails here.
        EXPECT_EQ(Stored(Wallet::COLLECTED_COINS_KEY), coinsBefore + coins * multiplier);
        EXPECT_EQ(Completed(), levelBefore + 1);
        EXPECT_EQ(Stored(Chain::LAST_LEVEL_INDEX), levelBefore + 1);
    }

    // Total coins before the level's own coins are committed. A case that earns coins on the way,
    // as from chests, has to add them itself or take the snapshot again.
    int coinsBefore = 0;
    // Completed levels before the commit; also the base for the expected gift reward and the level
    // label, which shows this number plus one.
    int levelBefore = 0;
};

// The bar is symmetric: inside 60 the multiplier is 5, from 60 up to 230 it is 3, and from 230
// outwards it is 2. A border belongs to the outer zone on both sides, so -60 and 60 give 3 while
// -59.9 and 59.9 give 5. The image index runs from left to right, which tells the two zones of
// equal multiplier apart: -230 is image 0 and 230 is image 4.
TEST(EndGamePanelZones, TheZoneUnderThePivotByPosition) {
    struct Case {
        float x;
        int image;
        int multiplier;
    } cases[] = {{-330.f, 0, 2}, {-230.f, 0, 2}, {-229.9f, 1, 3}, {-60.f, 1, 3},
                 {-59.9f, 2, 5}, {0.f, 2, 5},    {59.9f, 2, 5},   {60.f, 3, 3},
                 {229.9f, 3, 3}, {230.f, 4, 2},  {330.f, 4, 2}};
    for (const Case& c : cases) {
        const auto zone = Velmaro::Scripts::UI::EndGamePanel::ZoneAt(c.x, 330.f, 230.f, 60.f);
        EXPECT_EQ(zone.imageIndex, c.image) << "x = " << c.x;
        EXPECT_EQ(zone.multiplier, c.multiplier) << "x = " << c.x;
    }
}

// Every way through the end panel reaches the start menu with the level committed once.
TEST_F(EndPanelsTest, EveryAdAnswerLeadsBackToTheStartMenu) {
    struct Case {
        const char* name;
        bool played;  // false: before the first tap to play, rewards come without an ad
        Ad ad;
        bool multiplied;  // the level's coins end multiplied by the zone
    } cases[] = {
        {"first level: the reward without an ad", false, Ad::Finishes, true},
        {"a finished ad", true, Ad::Finishes, true},
        {"a skipped ad, then no thanks", true, Ad::Skipped, false},
        {"a failed show, then no thanks", true, Ad::Fails, false},
        {"no ad to show, then no thanks", true, Ad::NoFill, false},
        {"ads switched off, then no thanks", true, Ad::AdsOff, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel(7, c.played);
        // The first row skips this, so its ad value has no effect: before the first tap to play
        // the reward is granted without an ad.
        if (c.played) SetAds(c.ad);
        OpenEndPanel();
        EndGamePanel* panel = End();
        ASSERT_EQ(panel->collectedCoin->text(), "7");
        ASSERT_EQ(panel->levelText->text(), "Level " + std::to_string(levelBefore + 1));
        ASSERT_TRUE(Usable(panel->getMultipliedCoin.get()));
        ASSERT_TRUE(TapButton(panel->getMultipliedCoin.get()));
        // A shown ad closes after 0.5 s, the burst takes 0.6 s; nothing is committed before.
        for (int frame = 0; frame < 90 && !panel->Committed(); ++frame) {
            // Rows that end in a commit leave the loop early. The others run through all 90
            // frames, which also proves that an unfinished ad commits nothing by itself.
            ASSERT_EQ(Completed(), levelBefore) << "not before the burst ends";
            ASSERT_EQ(Purse()->CollectedCoins(), coinsBefore);
            Step();
        }
        if (c.multiplied) {
            ASSERT_TRUE(panel->ChoiceMade());
            // The multiplier depends on where the sweep stood at the tap, so it is read back from
            // the panel instead of being fixed in the table. With 7 coins the label must then read
            // 14, 21 or 35.
            const int m = panel->Multiply();
            EXPECT_TRUE(m == 2 || m == 3 || m == 5) << m;
            EXPECT_EQ(panel->collectedCoin->text(), std::to_string(7 * m)) << "counted up";
            LeaveThroughTheGiftBox();
            ExpectCommitted(7, m, 20);
        } else {
            // An ad that was not finished is no choice: the panel returns to the state before the
            // tap, with both buttons usable, and the player can still decline.
            ASSERT_FALSE(panel->ChoiceMade()) << "still sweeping";
            ASSERT_TRUE(Usable(panel->getMultipliedCoin.get()));
            ASSERT_TRUE(Usable(panel->noThanksButton.get())) << "the way on stays open";
            ASSERT_TRUE(TapButton(panel->noThanksButton.get()));
            EXPECT_EQ(panel->Multiply(), 1);
            EXPECT_EQ(panel->collectedCoin->text(), "7");
            LeaveThroughTheGiftBox();
            ExpectCommitted(7, 1, 20);
        }
        Quit();
    }
}

// Opens the panel twice within one launch, so anything the first opening leaves behind on the
// button or its reveal timer would show up in the second.
TEST_F(EndPanelsTest, NoThanksTakesTapsOnEveryOpening) {
    StartLevel(3);
    SetAds(Ad::AdsOff);
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        // Taken again for each opening, because the first pass commits a level and
        // LeaveThroughTheGiftBox bases the expected gift reward on this number.
        levelBefore = Completed();
        OpenEndOfLevel();
        EXPECT_FALSE(Usable(End()->noThanksButton.get())) << "the offer shows first";
        Seconds(EndGamePanel::NO_THANKS_REVEAL + 0.1f);
        ASSERT_TRUE(Usable(End()->noThanksButton.get()));
        ASSERT_TRUE(TapButton(End()->noThanksButton.get()));
        LeaveThroughTheGiftBox();
    }
    // Two visits to the gift box without a reset between them: 0 + 20 + 20.
    EXPECT_EQ(Stored(GiftPanel::GIFT_PERCENTAGE_KEY), 40);
}

// One choice per opening: late or doubled answers change nothing after it.
TEST_F(EndPanelsTest, TheLevelIsCommittedOnceWhateverAnswersArrive) {
    // The handlers are called directly, not through taps, so a second answer reaches the panel
    // even when its button no longer reacts. The first answer in each row decides the result.
    struct Case {
        const char* name;
        std::function<void(EndGamePanel*)> race;
        bool multiplied;
    } cases[] = {
        {"two finished answers",
         [](EndGamePanel* p) {
             p->OnClickGetMultipleCoinReward();
             p->OnClickGetMultipleCoinReward();
         },
         true},
        {"no thanks, then a late finished answer",
         [](EndGamePanel* p) {
             p->OnClickNoThanks();
             p->OnClickGetMultipleCoinReward();
         },
         false},
        {"a finished answer, then no thanks",
         [](EndGamePanel* p) {
             p->OnClickGetMultipleCoinReward();
             p->OnClickNoThanks();
         },
         true},
        {"no thanks twice",
         [](EndGamePanel* p) {
             p->OnClickNoThanks();
             p->OnClickNoThanks();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel(9);
        OpenEndPanel();
        // Read before the race, since declining turns Multiply() into 1. No frame passes between
        // this line and the race, so the sweep cannot move on to another zone. With zone 3 the 9
        // coins become 27 if the reward came first and stay 9 if the refusal did.
        const int zone = End()->Multiply();
        c.race(End());
        EXPECT_EQ(End()->Multiply(), c.multiplied ? zone : 1);
        LeaveThroughTheGiftBox();
        ExpectCommitted(9, c.multiplied ? zone : 1, 20);
        Quit();
    }
}

// While the ad is running neither button may decide the level. The direct call to OnClickNoThanks
// checks that the handler itself refuses, not just the disabled button.
TEST_F(EndPanelsTest, NoThanksWaitsWhileTheAdRuns) {
    StartLevel(4);
    SetAds(Ad::Finishes);
    OpenEndPanel();
    ASSERT_TRUE(TapButton(End()->getMultipliedCoin.get()));
    EXPECT_FALSE(End()->getMultipliedCoin->interactable);
    EXPECT_FALSE(End()->noThanksButton->interactable);
    End()->OnClickNoThanks();  // a tap that got through anyway
    EXPECT_FALSE(End()->ChoiceMade());
    // Long enough for the shown ad, which closes after 0.5 s, to deliver its finished answer.
    Seconds(1.f);
    ASSERT_TRUE(End()->ChoiceMade());
    const int m = End()->Multiply();
    // The smallest zone is 2, so a 1 here would mean the refused tap had counted after all.
    EXPECT_GE(m, 2);
    LeaveThroughTheGiftBox();
    ExpectCommitted(4, m, 20);
}

// With no coins to add, the burst must still run its full course, because the commit and the gift
// box wait for its end.
TEST_F(EndPanelsTest, AnEmptyLevelStillBurstsAndHandsOver) {
    StartLevel(0);
    OpenEndPanel();
    ASSERT_TRUE(TapButton(End()->noThanksButton.get()));
    Step(2);
    int flying = 0;
    // The container also keeps coins that are not in flight as inactive children, so only active
    // ones are counted. After the burst the same children are expected to be inactive again.
    for (engine::Transform* coin : End()->coinContainer->children())
        if (coin->gameObject()->activeSelf()) ++flying;
    EXPECT_EQ(flying, End()->coinMaxCount);
    LeaveThroughTheGiftBox();
    ExpectCommitted(0, 1, 20);
    for (engine::Transform* coin : End()->coinContainer->children())
        EXPECT_FALSE(coin->gameObject()->activeSelf()) << "every coin went back to its pool";
}

// The box fills 20 a level; boosts and opens are granted once, and only when they fit.
TEST_F(EndPanelsTest, GiftBoostAndOpenGuards) {
    // Each row is the stored value, plus 20 for the visit, plus what the acts add. A boost is
    // worth 50, so 0 + 20 + 50 = 70 and the second boost is refused. From 40 the sum would be 110
    // and is capped at 100. A row that starts at 80 is full before its act.
    struct Case {
        const char* name;
        int stored;  // before the visit, which adds 20
        std::function<void(GiftPanel*)> act;
        int percent;     // after the acts
        int paidLevels;  // gifts of 100 per completed level paid
    } cases[] = {
        {"boost twice from 20", 0,
         [](GiftPanel* g) {
             g->OnClickAccellerate();
             g->OnClickAccellerate();
         },
         70, 0},
        {"boost from 60 fills the box", 40, [](GiftPanel* g) { g->OnClickAccellerate(); }, 100, 0},
        {"no boost on a full box", 80, [](GiftPanel* g) { g->OnClickAccellerate(); }, 100, 0},
        {"no open short of full", 20, [](GiftPanel* g) { g->OnClickOpenGift(); }, 40, 0},
        {"a full box pays once", 80,
         [](GiftPanel* g) {
             g->OnClickOpenGift();
             g->OnClickOpenGift();
         },
         100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch();
        // Set before the panel is activated, because the visit adds its 20 to whatever is stored
        // at that point.
        engine::PlayerPrefs::SetInt(GiftPanel::GIFT_PERCENTAGE_KEY, c.stored);
        const int coins = Purse()->CollectedCoins();
        Gift()->gameObject()->SetActive(true);
        Gift()->FadeInOut(false);
        Seconds(GiftPanel::AFTER_COUNT_UP + 0.1f);
        c.act(Gift());
        EXPECT_EQ(Gift()->GiftPercentage(), c.percent);
        // A box that was just opened still stores 100, so the percentage alone does not show
        // whether the gift was paid; the purse check below does.
        EXPECT_EQ(Stored(GiftPanel::GIFT_PERCENTAGE_KEY), c.percent);
        Seconds(GiftPanel::OPEN_REWARD_DELAY + 0.1f);
        // The gift is paid after a delay, hence the wait above. No level is committed in this
        // case, so the reward computed now equals the one that was paid.
        EXPECT_EQ(Purse()->CollectedCoins(), coins + c.paidLevels * Gift()->CalculateGiftReward());
        Quit();
    }
}

TEST_F(EndPanelsTest, GiftVisitsFillAndTheFifthOffersTheOpen) {
    Launch();
    // These sums hold only when the stored percentage is 0 at launch, since nothing is reset
    // between visits and each adds 20 to the last.
    const int expected[] = {20, 40, 60, 80, 100};
    for (int visit = 0; visit < 5; ++visit) {
        SCOPED_TRACE(visit);
        Gift()->gameObject()->SetActive(true);
        Gift()->FadeInOut(false);
        Seconds(GiftPanel::COUNT_UP_DURATION + 0.05f);
        EXPECT_EQ(Gift()->percentage->text(), std::to_string(expected[visit]) + " %");
        // The bar takes a fraction while the label takes whole percent: on the third visit 60 %
        // and 0.6.
        EXPECT_FLOAT_EQ(Gift()->giftPercent->fillAmount(), expected[visit] / 100.f);
        const bool full = expected[visit] == 100;
        // The same button declines in both states, but its caption picture changes once there is a
        // full gift to lose.
        EXPECT_EQ(Gift()->nextButtonName->sprite.get(),
                  (full ? Gift()->lostGiftImage : Gift()->noThanksImage).get());
        // A full box shows its buttons later than a partly filled one, by FULL_BOX_DELAY.
        Seconds(0.1f + (full ? GiftPanel::FULL_BOX_DELAY : 0.f) + 0.05f);
        EXPECT_EQ(Usable(Gift()->openGift.get()), full);
        EXPECT_EQ(Usable(Gift()->accelerateButton.get()), !full);
        EXPECT_EQ(Shown(Gift()->giftAnimation.get()), full) << "the box animation when full";
        ASSERT_TRUE(Usable(Gift()->noThanksButton.get()));
        // Leaves the full box open, so the tap after the loop is the one that declines it.
        if (full) break;
        ASSERT_TRUE(TapButton(Gift()->noThanksButton.get()));
        ASSERT_TRUE(BackOnStartMenu(1.f));
    }
    // Declining a full box empties it.
    ASSERT_TRUE(TapButton(Gift()->noThanksButton.get()));
    ASSERT_TRUE(BackOnStartMenu(1.f));
    EXPECT_EQ(Stored(GiftPanel::GIFT_PERCENTAGE_KEY), 0);
}

// Opening a gift pays after a delay. Hiding the panel in between must drop that payment, otherwise
// coins would arrive while the player is somewhere else.
TEST_F(EndPanelsTest, LeavingTheGiftBoxMidOpeningPaysNothingLater) {
    Launch();
    // The visit raises this to 100, and only a full box can be opened; from a lower value the case
    // would pass without testing anything.
    engine::PlayerPrefs::SetInt(GiftPanel::GIFT_PERCENTAGE_KEY, 80);
    Gift()->gameObject()->SetActive(true);
    Gift()->FadeInOut(false);
    Seconds(GiftPanel::AFTER_COUNT_UP + GiftPanel::FULL_BOX_DELAY + 0.1f);
    const int coins = Purse()->CollectedCoins();
    Gift()->OnClickOpenGift();
    Gift()->gameObject()->SetActive(false);
    // Outlasts both the delay before the payment and the one before the panel leaves, so a
    // leftover timer would have fired by now.
    Seconds(GiftPanel::OPEN_REWARD_DELAY + GiftPanel::OPEN_LEAVE_DELAY + 0.5f);
    EXPECT_EQ(Purse()->CollectedCoins(), coins);
    EXPECT_FALSE(Shown(Gift()));
}

TEST_F(EndPanelsTest, TheGiftAnimationIgnoresStatesItDoesNotList) {
    Launch();
    SpineAnimation* anim = Gift()->giftAnimation.get();
    ASSERT_NE(anim, nullptr);
    auto states = anim->spineAnimationStates;
    // Leaves indexes 0 and 1, which puts 3 past the end and -1 before the start. The full list is
    // restored afterwards from the copy.
    anim->spineAnimationStates.resize(2);
    problems.clear();
    anim->PlayUI(3);
    anim->PlayUI(-1);
    EXPECT_EQ(problems.size(), 2u) << "one line for each";
    anim->spineAnimationStates = states;
    problems.clear();
}

// The stored clamps of the hub: a full gift box and more than two keys, at launch.
TEST_F(EndPanelsTest, LaunchClampsAFullGiftBoxAndExtraKeys) {
    // A percentage of 100 or more starts again at 0 while 99 is kept, and a negative one becomes
    // 0. Keys are capped at 2, so a launch cannot begin with the three that open the chests.
    struct Case {
        int gift, keys, giftAfter, keysAfter;
    } cases[] = {{100, 3, 0, 2}, {99, 2, 99, 2}, {250, 5, 0, 2}, {-4, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gift);
        Launch();
        engine::PlayerPrefs::SetInt(GiftPanel::GIFT_PERCENTAGE_KEY, c.gift);
        engine::PlayerPrefs::SetInt(Wallet::COLLECTED_KEYS_KEY, c.keys);
        // The first launch only makes the storage available for writing; this second one reads the
        // values and corrects them.
        Launch();
        EXPECT_EQ(GiftPanel::StoredPercentage(), c.giftAfter);
        EXPECT_EQ(Purse()->CollectedKeys(), c.keysAfter);
        // The corrected number of keys must be written back too, not just held in memory.
        EXPECT_EQ(Stored(Wallet::COLLECTED_KEYS_KEY), c.keysAfter);
        problems.clear();  // the damaged values are reported, by design
        Quit();
    }
}

// Adds chest helpers to the same route. Chest rewards go into the purse at the tap, unlike the
// level's coins, which wait for the commit.
class LuckyChestsTest : public EndPanelsTest {
protected:
    LuckyChestCell* Cell(int i) { return Chests()->luckyChestCells[static_cast<size_t>(i)].get(); }
    // Taps chest i and checks what it paid.
    void OpenChest(int i) {
        const int coins = Purse()->CollectedCoins();
        const int keys = Purse()->CollectedKeys();
        // Price, coins and keys are read before the tap, so the checks compare against the state
        // the player saw. The caller must have a key left and a closed chest at i.
        const int reward = Chests()->ChestRewardAt(i);
        ASSERT_TRUE(TapButton(Cell(i)->chestButton.get())) << "chest " << i;
        EXPECT_TRUE(Chests()->IsOpened(i));
        EXPECT_EQ(Purse()->CollectedCoins(), coins + reward);
        EXPECT_EQ(Purse()->CollectedKeys(), keys - 1);
        ::ChestReward* label = Chests()->chestRewards[static_cast<size_t>(i)].get();
        EXPECT_TRUE(Shown(label));
        EXPECT_EQ(label->coinValue->text(), std::to_string(reward));
        // The colour changes at 200: a reward of 199 is shown in the low colour, 200 already in
        // the high one.
        const engine::Color want = reward < 200 ? label->lowPriceColor : label->highPriceColor;
        EXPECT_EQ(label->coinValue->color, want);
    }
    // The group covers all chests at once and is switched off when the keys run out. Each chest's
    // own button is a separate switch.
    bool ChestsClickable() { return Chests()->chestGroup->interactable; }
};

// The turns of one visit: three keys, two grants of three more, the best price on the last.
TEST_F(LuckyChestsTest, ThreeTurnsAndTheBestPriceBehindAClosedChest) {
    StartLevel(5, false);  // the first level: more keys without an ad
    Purse()->GetMoreKeys();
    OpenEndOfLevel();
    ASSERT_TRUE(Shown(Chests()));
    EXPECT_FALSE(Shown(Hub()->coinsAndKeys->keyHolder.get())) << "the panel shows its own keys";
    const int best = Chests()->HighestPrice();
    EXPECT_EQ(Chests()->bestPrice->text(), std::to_string(best));

    // Together the turns name all nine chests once, so the last turn has exactly 5, 6 and 7 left
    // to open.
    struct Turn {
        int chests[3];
    } turns[] = {{{0, 4, 8}}, {{1, 2, 3}}, {{5, 6, 7}}};
    int paid = 0;
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Chests()->Turn(), t);
        EXPECT_TRUE(ChestsClickable());
        EXPECT_FALSE(Shown(Chests()->noThanksButton.get()));
        if (t == 2) {
            // Only closed chests are in the draw, and exactly one of them holds the best price.
            int holders = 0;
            for (int i : Chests()->LockedChests()) {
                EXPECT_FALSE(Chests()->IsOpened(i)) << i;
                holders += Chests()->ChestRewardAt(i) == best;
            }
            EXPECT_EQ(Chests()->LockedChests().size(), 3u);
            EXPECT_EQ(holders, 1);
        }
        for (int i : turns[t].chests) {
            paid += Chests()->ChestRewardAt(i);
            OpenChest(i);
            // Keys are still there after the first two taps of a turn, so a second payment would
            // be possible. It would show in the next chest's count of keys or in the final sum of
            // coins.
            TapButton(Cell(i)->chestButton.get());  // an opened chest pays nothing more
        }
        EXPECT_EQ(Purse()->CollectedKeys(), 0);
        EXPECT_FALSE(ChestsClickable());
        EXPECT_TRUE(Shown(Chests()->noThanksButton.get()));
        // After the third turn there is no further offer of keys, so the checks below apply to the
        // first two turns only.
        if (t == 2) break;
        EXPECT_TRUE(Usable(Chests()->getMoreKeysButton.get()));
        EXPECT_FALSE(Usable(Chests()->noThanksButton.get())) << "revealed a moment later";
        Seconds(LuckyChests::NO_THANKS_REVEAL + 0.1f);
        EXPECT_TRUE(Usable(Chests()->noThanksButton.get()));
        ASSERT_TRUE(TapButton(Chests()->getMoreKeysButton.get()));
        EXPECT_EQ(Purse()->CollectedKeys(), 3);
    }
    // A lower bound is enough, because paid also holds the other eight rewards.
    EXPECT_GE(paid, best) << "the best price was among the last three";
    // A third grant is refused, and the panel leaves by itself 1.5 s after the last key.
    Chests()->OnClickGetMoreKeys();
    EXPECT_EQ(Purse()->CollectedKeys(), 0);
    EXPECT_FALSE(Shown(Chests()->getMoreKeysButton.get()));
    Seconds(LuckyChests::NEXT_MENU_DELAY + LuckyChests::FADE_DURATION + 0.1f);
    EXPECT_FALSE(Shown(Chests()));
    ASSERT_TRUE(Shown(End()));
    EXPECT_TRUE(Shown(Hub()->coinsAndKeys->keyHolder.get()));
    Seconds(EndGamePanel::NO_THANKS_REVEAL + 0.1f);
    ASSERT_TRUE(TapButton(End()->noThanksButton.get()));
    LeaveThroughTheGiftBox();
    EXPECT_EQ(Stored(Wallet::COLLECTED_KEYS_KEY), 0);
    if (LoopIn()) {
        // The chests' sum was added at the taps and the 5 coins of the level at the commit, times
        // 1 because the offer was declined.
        EXPECT_EQ(Stored(Wallet::COLLECTED_COINS_KEY), coinsBefore + paid + 5);
    }
}

TEST_F(LuckyChestsTest, EveryAdAnswerLeavesAWayOn) {
    struct Case {
        const char* name;
        Ad ad;
        bool granted;
    } cases[] = {{"a finished ad", Ad::Finishes, true},
                 {"a skipped ad", Ad::Skipped, false},
                 {"a failed show", Ad::Fails, false},
                 {"no ad to show", Ad::NoFill, false},
                 {"ads switched off", Ad::AdsOff, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is played, so keys must be earned through an ad; before the first tap to play
        // they would be granted without one and the table would test nothing.
        StartLevel(2);
        SetAds(c.ad);
        Purse()->GetMoreKeys();
        OpenEndOfLevel();
        for (int i = 0; i < 3; ++i)
            OpenChest(i);
        Seconds(LuckyChests::NO_THANKS_REVEAL + 0.1f);
        ASSERT_TRUE(TapButton(Chests()->getMoreKeysButton.get()));
        Seconds(1.f);
        EXPECT_EQ(Purse()->CollectedKeys(), c.granted ? 3 : 0);
        EXPECT_EQ(Chests()->Turn(), c.granted ? 1 : 0);
        // A grant starts a second turn, which has to be used up before the way on is offered
        // again.
        if (c.granted) {
            OpenChest(3);
            OpenChest(4);
            OpenChest(5);
            Seconds(LuckyChests::NO_THANKS_REVEAL + 0.1f);
        }
        ASSERT_TRUE(Usable(Chests()->noThanksButton.get()));
        ASSERT_TRUE(TapButton(Chests()->noThanksButton.get()));
        // ExpectCommitted adds only the level's 2 coins to this snapshot, so it has to include
        // what the chests already paid.
        coinsBefore = Purse()->CollectedCoins();  // with the chests' rewards
        Seconds(LuckyChests::FADE_DURATION + 0.1f);
        ASSERT_TRUE(Shown(End()));
        Seconds(EndGamePanel::NO_THANKS_REVEAL + 0.1f);
        ASSERT_TRUE(TapButton(End()->noThanksButton.get()));
        LeaveThroughTheGiftBox();
        ExpectCommitted(2, 1, 20);
        Quit();
    }
}

TEST_F(LuckyChestsTest, ReenteringStartsAFreshVisit) {
    StartLevel(1);
    Purse()->GetMoreKeys();
    OpenEndOfLevel();
    OpenChest(0);
    // Leaves the visit in the middle, with one chest open and keys unspent. The next opening must
    // not carry over the turn, the opened chest or its label.
    Chests()->gameObject()->SetActive(false);
    Purse()->GetMoreKeys();
    OpenEndOfLevel();
    EXPECT_EQ(Chests()->Turn(), 0);
    for (int i = 0; i < LuckyChests::CHEST_COUNT; ++i) {
        EXPECT_FALSE(Chests()->IsOpened(i));
        EXPECT_TRUE(Cell(i)->chestButton->interactable);
        EXPECT_FALSE(Shown(Chests()->chestRewards[static_cast<size_t>(i)].get()));
    }
    OpenChest(0);
}

// Three keys: the chests, then the end panel, the gift box and the start menu; all of it kept
// across a relaunch.
TEST_F(LuckyChestsTest, AFinishWithThreeKeysIsKeptAcrossARelaunch) {
    StartLevel(6);
    SetAds(Ad::Finishes);
    Purse()->GetMoreKeys();
    OpenEndOfLevel();
    int paid = 0;
    for (int i = 6; i < 9; ++i) {
        paid += Chests()->ChestRewardAt(i);
        OpenChest(i);
    }
    Seconds(LuckyChests::NO_THANKS_REVEAL + 0.1f);
    ASSERT_TRUE(TapButton(Chests()->noThanksButton.get()));
    // One wait covers both the chests fading out and the end panel revealing its buttons.
    Seconds(LuckyChests::FADE_DURATION + EndGamePanel::NO_THANKS_REVEAL + 0.1f);
    ASSERT_TRUE(TapButton(End()->getMultipliedCoin.get()));
    Seconds(1.f);
    const int m = End()->Multiply();
    ASSERT_TRUE(End()->ChoiceMade());
    LeaveThroughTheGiftBox();
    const int coins = Purse()->CollectedCoins();
    const int level = Completed();
    if (LoopIn()) {
        // Three sources in one sum: the old total, the chests paid at the tap, and 6 coins times
        // the zone. With a zone of 5 the last part is 30.
        EXPECT_EQ(coins, coinsBefore + paid + 6 * m);
    }
    // Launching again makes the panels and the purse start from storage, so the checks below see
    // what was saved and not what was still in memory.
    Launch();
    EXPECT_EQ(Purse()->CollectedCoins(), coins);
    EXPECT_EQ(Purse()->CollectedKeys(), 0);
    EXPECT_EQ(Completed(), level);
    EXPECT_EQ(GiftPanel::StoredPercentage(), 20);
    EXPECT_EQ(Menu()->levelText->text(), "Level " + std::to_string(level + 1));
}

}  // namespace
