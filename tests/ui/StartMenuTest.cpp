/*
 * Tests the start menu: starting a level, the fades, the way into the shop and back, and the
 * notice shown when offline. StartMenuTest taps through the launched scene and compares the menu,
 * the game manager and the sent events. StripTable works on a separate copy of the menu, reshapes
 * its level strip for each row and calls ShowLevel directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuSceneFixture.h"
#include "framework/config/DataManager.h"
#include "framework/userlog/TimeManager.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/data/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/panels/GameplayMenu.h"
#include "ui/panels/PickUpPanel.h"
#include "ui/widgets/LevelNodeUI.h"

using engine::Application;
using engine::NetworkReachability;

namespace {

class StartMenuTest : public MenuSceneFixture {
protected:
    // Reachability is set through a static call and would carry over into later tests, so it is
    // put back even when a test stops early at an ASSERT.
    void TearDown() override {
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        MenuSceneFixture::TearDown();
    }
    float KeyRowY() { return Hub()->CoinsAndKeys()->keyHolder->anchoredPosition().y; }
    // Joins the labels with spaces, so that one comparison covers their number, order and text. A
    // missing label is written as "?" to keep the others in place.
    std::string Labels(const LevelNodeUI& strip) {
        std::string s;
        for (auto& t : strip.levelTexts)
            s += (s.empty() ? "" : " ") + (t ? t->text() : std::string("?"));
        return s;
    }
};

TEST_F(StartMenuTest, ANewPlayerSeesLevelOneAndTapToPlayStartsIt) {
    Launch();
    StartMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->levelText->text(), "Level 1");
    ASSERT_NE(menu->levelNode.get(), nullptr);
    EXPECT_EQ(Labels(*menu->levelNode), "1 2 3 4");
    EXPECT_TRUE(menu->levelNode->levelNodesPlaying[0]->gameObject()->activeSelf());
    EXPECT_FALSE(menu->levelNode->levelNodesSuccess[0]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(menu->group->alpha, 1.f);
    EXPECT_FLOAT_EQ(KeyRowY(), Velmaro::Scripts::UI::PickUpPanel::KEY_ROW_SHOWN_Y);

    ASSERT_TRUE(Tap("TapToPlay"));
    GameManager* gm = Gm();
    EXPECT_TRUE(gm->HasPassedFirstLevel);
    EXPECT_TRUE(gm->IsControllable) << "the level started";
    EXPECT_FALSE(menu->CheckSwipeButton()->gameObject()->activeSelf());
    // Together with the next line this brackets the start time: it was set, and it does not lie in
    // the future.
    EXPECT_GT(TimeManager::LevelStartTime, 0.f);
    EXPECT_LE(TimeManager::LevelStartTime, engine::Time::time());
    if (auto* hud = Hub()->GameplayMenu()) {
        EXPECT_TRUE(hud->gameObject()->activeSelf());
    }
    // The completed-level count, one below the level shown.
    const auto starts = Sent("level_start");
    ASSERT_EQ(starts.size(), 1u);
    // The event counts completed levels, so a new player sends 0, while the ad reports use the
    // level on screen, 1. The two numbers must not be exchanged for one another.
    EXPECT_EQ(starts[0]["parameters"]["level"], 0);
    EXPECT_EQ(DataManager::GetCurrentLevel(), 1) << "the level shown, for the ad reports";

    Seconds(0.3f);
    EXPECT_FALSE(menu->gameObject()->activeSelf()) << "faded out, then put away";
    EXPECT_FLOAT_EQ(KeyRowY(), Hub()->CoinsAndKeys()->height) << "the coin bar slid away";
    // Counted again after the fade, so that a second event sent at its end would be caught.
    EXPECT_EQ(Sent("level_start").size(), 1u);
}

TEST_F(StartMenuTest, TheTapButtonComesBackOnlyAfterTheFadeAndItsWait) {
    Launch();
    StartMenu* menu = Menu();
    ASSERT_TRUE(Tap("TapToPlay"));
    Seconds(0.3f);
    // Shown again as the game manager shows it between levels.
    menu->gameObject()->SetActive(true);
    menu->UpdateLevel();
    menu->FadeInOut(false);
    // At 0.9 s the button must still be hidden, and 0.15 s later, at 1.05 s, it must be back. The
    // pair of checks fixes its return to that window, so changing the fade or the wait can require
    // new numbers here.
    Seconds(0.1f + 0.8f);
    EXPECT_FALSE(menu->CheckSwipeButton()->gameObject()->activeSelf());
    EXPECT_FALSE(Tap("TapToPlay"));
    Seconds(0.15f);
    EXPECT_TRUE(menu->CheckSwipeButton()->gameObject()->activeSelf());
}

TEST_F(StartMenuTest, TheShopButtonsOpenTheShopAndItsBackLeavesTheMenuPlayable) {
    Launch();
    StartMenu* menu = Menu();
    auto* shop = Hub()->CoinsAndKeys();
    // Both buttons are tried in the same launch, so the second round also proves that the first
    // visit left the menu in working order.
    for (const char* button : {"WorldButton", "BallButton"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(Tap(button));
        Seconds(0.3f);
        EXPECT_TRUE(shop->gameSelector->activeSelf());
        EXPECT_FALSE(menu->gameObject()->activeSelf());
        EXPECT_FALSE(menu->CheckSwipeButton()->gameObject()->activeSelf());
        ASSERT_TRUE(Tap("ShopBackButton"));
        Seconds(0.3f);
        EXPECT_FALSE(shop->gameSelector->activeSelf());
        EXPECT_TRUE(menu->gameObject()->activeSelf());
        EXPECT_TRUE(menu->CheckSwipeButton()->gameObject()->activeSelf());
        EXPECT_TRUE(menu->ballControllerContainer->activeSelf()) << "the player's ball is back";
        EXPECT_FALSE(Gm()->IsWorldChoosen);
    }
    ASSERT_TRUE(Tap("TapToPlay"));
    EXPECT_TRUE(Gm()->HasPassedFirstLevel);
}

TEST_F(StartMenuTest, OfflineTheTapShowsTheNoticeAndChangesNothingUntilTheNetworkIsBack) {
    Launch();
    StartMenu* menu = Menu();
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    ASSERT_TRUE(Tap("TapToPlay"));
    // Longer than the 0.3 s other tests allow for the fade, so a fade started by mistake would
    // have become visible in alpha and in the key row.
    Seconds(0.5f);
    EXPECT_TRUE(menu->internetPopup->activeSelf());
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(menu->group->alpha, 1.f);
    EXPECT_TRUE(menu->CheckSwipeButton()->gameObject()->activeSelf());
    EXPECT_FALSE(Gm()->HasPassedFirstLevel);
    EXPECT_FLOAT_EQ(KeyRowY(), Velmaro::Scripts::UI::PickUpPanel::KEY_ROW_SHOWN_Y);
    EXPECT_TRUE(Sent("level_start").empty());
    // The notice covers the screen: with the network back, a tap on the play button underneath
    // still does not reach it until the notice is closed.
    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(Tap("TapToPlay"));
    EXPECT_FALSE(Gm()->HasPassedFirstLevel);

    ASSERT_TRUE(Tap("OkButton"));
    EXPECT_FALSE(menu->internetPopup->activeSelf());
    ASSERT_TRUE(Tap("TapToPlay"));
    EXPECT_TRUE(Gm()->HasPassedFirstLevel);
    EXPECT_EQ(Sent("level_start").size(), 1u);
}

// The strip of the shipped start menu, reshaped per row: its length, how many node images and
// labels it holds, the completed-level count and the pattern. Masks list each existing entry
// ('1' shown); every entry starts shown and labels start as "?", so untouched ones read so.
struct StripCase {
    const char* name;
    int lenght;
    size_t success, playing, texts;  // entries kept of the shipped four
    LevelNodeType type;
    int completed;
    const char* successMask;
    const char* playingMask;
    const char* labels;
    // Follows the length and not the number of nodes: 6 gives 6 although four nodes exist, and 0
    // or -3 gives 1.
    size_t levelArraySize;
};

class StripTable : public MenuSceneFixture, public ::testing::WithParamInterface<StripCase> {};

// The level is completed + 1, and the strip shows the group that contains it. With length 4 and 5
// completed, the level is 6 in the group 5 to 8: the first success node and the second playing
// node are on.
TEST_P(StripTable, ShowsWhereTheLevelStandsInItsGroup) {
    const StripCase& c = GetParam();
    Launch();
    auto* tpl = engine::Resources::Get().Load<engine::GameObject>("templates/ui/StartMenu");
    ASSERT_NE(tpl, nullptr);
    // Works on a copy, so cutting the arrays down touches neither the loaded template nor the menu
    // in the scene.
    engine::GameObject* copy = engine::Instantiate(tpl, nullptr, false);
    auto* strip = copy->GetComponentInChildren<LevelNodeUI>(true);
    ASSERT_NE(strip, nullptr);
    // The rows ask for at most four entries. With fewer in the template, resize would add empty
    // references, and the loops below would dereference them.
    ASSERT_EQ(strip->levelTexts.size(), 4u);
    strip->Lenght = c.lenght;
    strip->type = c.type;
    strip->levelNodesSuccess.resize(c.success);
    strip->levelNodesPlaying.resize(c.playing);
    strip->levelTexts.resize(c.texts);
    // Everything is switched on first, so a '0' in a mask means ShowLevel switched that node off,
    // while a '1' can also mean it was left alone.
    for (auto* nodes : {&strip->levelNodesSuccess, &strip->levelNodesPlaying})
        for (auto& n : *nodes)
            n->gameObject()->SetActive(true);
    for (auto& t : strip->levelTexts)
        t->SetText("?");

    strip->ShowLevel(c.completed);

    auto mask = [](const std::vector<engine::Ref<engine::Image>>& nodes) {
        std::string s;
        for (auto& n : nodes)
            s += n->gameObject()->activeSelf() ? '1' : '0';
        return s;
    };
    // A negative count is treated as no completed level, so -3 gives level 1 and not -2.
    EXPECT_EQ(strip->Level, c.completed < 0 ? 1 : c.completed + 1);
    EXPECT_EQ(mask(strip->levelNodesSuccess), c.successMask);
    EXPECT_EQ(mask(strip->levelNodesPlaying), c.playingMask);
    std::string labels;
    for (auto& t : strip->levelTexts)
        labels += (labels.empty() ? "" : " ") + t->text();
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(strip->levelArray.size(), c.levelArraySize);
}

constexpr auto RUN = LevelNodeType::Running;
constexpr auto DONE = LevelNodeType::Completed;

// With Completed the current node counts as a success as well: 1 completed gives "1100", and the
// playing nodes stay untouched at "1111". LengthZeroIsOneNode has 6 completed, so its single node
// shows level 7 and the other three keep "?". In LongerThanItsNodes level 5 is the fifth place of
// six, but there are four nodes, so all four show success and none is playing. ShortArrays checks
// that each array is limited by its own size.
INSTANTIATE_TEST_SUITE_P(
    Strip, StripTable,
    ::testing::Values(
        StripCase{"FirstLevel", 4, 4, 4, 4, RUN, 0, "0000", "1000", "1 2 3 4", 4},
        StripCase{"ThirdOfTheGroup", 4, 4, 4, 4, RUN, 2, "1100", "0010", "1 2 3 4", 4},
        StripCase{"LastOfTheGroup", 4, 4, 4, 4, RUN, 3, "1110", "0001", "1 2 3 4", 4},
        StripCase{"FirstOfTheNextGroup", 4, 4, 4, 4, RUN, 4, "0000", "1000", "5 6 7 8", 4},
        StripCase{"SecondOfTheNextGroup", 4, 4, 4, 4, RUN, 5, "1000", "0100", "5 6 7 8", 4},
        StripCase{"LastOfTheNextGroup", 4, 4, 4, 4, RUN, 7, "1110", "0001", "5 6 7 8", 4},
        StripCase{"CompletedLeavesPlayingNodes", 4, 4, 4, 4, DONE, 1, "1100", "1111", "1 2 3 4", 4},
        StripCase{"CompletedWholeGroup", 4, 4, 4, 4, DONE, 3, "1111", "1111", "1 2 3 4", 4},
        StripCase{"LengthZeroIsOneNode", 0, 4, 4, 4, RUN, 6, "0111", "1111", "7 ? ? ?", 1},
        StripCase{"NegativeLengthIsOneNode", -3, 4, 4, 4, DONE, 2, "1111", "1111", "3 ? ? ?", 1},
        StripCase{"LengthOne", 1, 4, 4, 4, RUN, 0, "0111", "1111", "1 ? ? ?", 1},
        StripCase{"ShortArrays", 4, 2, 3, 1, RUN, 2, "11", "001", "1", 4},
        StripCase{"NoNodesAtAll", 4, 0, 0, 0, RUN, 9, "", "", "", 4},
        StripCase{"LongerThanItsNodes", 6, 4, 4, 4, RUN, 4, "1111", "0000", "1 2 3 4", 6},
        StripCase{"CorruptCountBelowZero", 4, 4, 4, 4, RUN, -3, "0000", "1000", "1 2 3 4", 4}),
    [](const ::testing::TestParamInfo<StripCase>& i) { return std::string(i.param.name); });

}  // namespace
