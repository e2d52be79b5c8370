/*
 * Follows the match HUD from the search for an opponent to the win, in the whole scene that Launch
 * brings up. The tests drive it from outside: the battle supplies the opponent and the ready
 * events, and goals are published as messages. What they read back is the visibility and text of
 * the HUD's own panels and labels. Further tests cover a missing player name, listeners after
 * repeated hiding, and a HUD with no battle or score keeper set.
 */
#include <string>

#include "gameplay/manager/FootballParty.h"
#include "platform/rx/MessageBroker.h"
#include "support/FootballSceneFixture.h"
#include "ui/panels/FootballMenu.h"

using Velmaro::Scripts::Manager::FootballParty;
using Velmaro::Scripts::UI::FootballMenu;

// The football HUD of the shipped scene, seen as the player sees it through a match.
class FootballMenuTest : public FootballSceneFixture {
protected:
    FootballMenu* Menu() { return engine::FindObjectOfType<FootballMenu>(); }
    // An unset reference counts as not shown, and activeInHierarchy makes a hidden parent count
    // too.
    bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    bool Shown(const engine::Ref<engine::Text>& label) {
        return label && label->gameObject()->activeInHierarchy();
    }
    // The marker keeps an unset label apart from one whose text is empty, which is what the test
    // without a stored name expects.
    static std::string Of(const engine::Ref<engine::Text>& label) {
        return label ? label->text() : "<none>";
    }
    // Scores by message, so no ball has to move.
    void Goal(FootballParty party) { engine::MessageBroker::Default().Publish(party); }
};

TEST_F(FootballMenuTest, WhatThePlayerSeesFromTheSearchToTheWin) {
    Launch([] { engine::PlayerPrefs::SetString("_PlayerName", "Alex"); });
    FootballMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    bool opponentReady = false;
    Battle()->OnOpponentReady.Add([&] { opponentReady = true; });

    // The search: the blurred pitch, the player's name, the waiting notice.
    Step();
    EXPECT_TRUE(Shown(menu->blurPanel));
    EXPECT_TRUE(Shown(menu->waitingNotice));
    EXPECT_FALSE(Shown(menu->readyNotice));
    EXPECT_FALSE(Shown(menu->playerRecorder));
    EXPECT_EQ(Of(menu->playerNameText), "Alex");
    EXPECT_EQ(Of(menu->playerNameOnPlayText), "Alex");
    EXPECT_EQ(Of(menu->playerNameScoredText), "Alex Scored!");

    // The step limit turns a search that never ends into a failed assertion instead of a hang.
    for (int i = 0; i < 300 && !opponentReady; ++i)
        Step();
    ASSERT_TRUE(opponentReady);
    // Read from the battle, so the test holds whichever opponent is picked.
    const std::string rival = Battle()->CurrentOpponent()->BallName;
    ASSERT_FALSE(rival.empty());
    EXPECT_EQ(Of(menu->opponentNameText), rival);
    EXPECT_EQ(Of(menu->opponentNameOnPlayText), rival);
    EXPECT_EQ(Of(menu->opponentNameScoredText), rival + " Scored!");
    EXPECT_FALSE(Shown(menu->waitingNotice));
    EXPECT_TRUE(Shown(menu->readyNotice));
    EXPECT_TRUE(Shown(menu->blurPanel));

    Seconds(0.12f);
    EXPECT_FALSE(Shown(menu->readyNotice));
    EXPECT_FALSE(Shown(menu->blurPanel));
    EXPECT_TRUE(Shown(menu->playerRecorder));

    // Blue, Red, Blue, Blue: each scorer shown until the next round, the last one stays.
    struct Beat {
        FootballParty party;
        bool playerLabel;
        const char* mine;
        const char* theirs;
    };
    // Running scores after each goal: the Red one leaves the player at 1 and lifts the rival to 1,
    // and the third Blue one makes it 3 to 1 and ends the match.
    const Beat beats[] = {{FootballParty::Blue, true, "1", "0"},
                          {FootballParty::Red, false, "1", "1"},
                          {FootballParty::Blue, true, "2", "1"},
                          {FootballParty::Blue, true, "3", "1"}};
    for (size_t i = 0; i < std::size(beats); ++i) {
        SCOPED_TRACE(i);
        const Beat& b = beats[i];
        Goal(b.party);
        EXPECT_EQ(Shown(menu->playerNameScoredText), b.playerLabel);
        EXPECT_EQ(Shown(menu->opponentNameScoredText), !b.playerLabel);
        EXPECT_EQ(Of(menu->playerScore), b.mine);
        EXPECT_EQ(Of(menu->opponentScore), b.theirs);
        // Long enough for the next round to begin and hide the scorer. After the fourth goal no
        // round follows, so its label stays, and it is the player's because Blue scored.
        Seconds(1.6f);
        const bool last = i + 1 == std::size(beats);
        EXPECT_EQ(Shown(menu->playerNameScoredText), last);
        EXPECT_FALSE(Shown(menu->opponentNameScoredText));
    }
    EXPECT_TRUE(Shown(menu->playerWin));
    EXPECT_FALSE(Shown(menu->opponentWin));
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(FootballMenuTest, WithNoStoredNameThePlayersLabelsAreEmpty) {
    Launch();
    FootballMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Of(menu->playerNameText), "");
    EXPECT_EQ(Of(menu->playerNameOnPlayText), "");
    // The suffix is joined to an empty name, so its leading space remains.
    EXPECT_EQ(Of(menu->playerNameScoredText), " Scored!");
}

TEST_F(FootballMenuTest, ShownHiddenAndShownAgainItListensOnce) {
    Launch();
    FootballMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    // Launch enables the HUD once and the loop twice more. If hiding did not remove the listeners,
    // the counts below would be 3.
    for (int i = 0; i < 2; ++i) {
        menu->gameObject()->SetActive(false);
        menu->gameObject()->SetActive(true);
    }
    EXPECT_EQ(Observer()->OnGoaled.Count(), 1u);
    EXPECT_EQ(Observer()->OnScored.Count(), 1u);
    EXPECT_EQ(Observer()->OnEndOfMatch.Count(), 1u);
    EXPECT_EQ(Battle()->OnSetOpponentName.Count(), 1u);
    EXPECT_EQ(Battle()->OnOpponentReady.Count(), 1u);
    EXPECT_EQ(Battle()->OnMatchReady.Count(), 1u);
    EXPECT_EQ(Battle()->OnRematch.Count(), 1u);
    // Counts alone would not show that the remaining listeners work, so a goal is played through
    // as well.
    UntilMatchReady();
    Goal(FootballParty::Red);
    EXPECT_EQ(Of(menu->opponentScore), "1");
    EXPECT_TRUE(Shown(menu->opponentNameScoredText));
}

// A HUD placed without its battle or score keeper shows its layout and listens to nothing.
TEST_F(FootballMenuTest, WithoutItsSourcesItStandsStill) {
    // Launch brings the scene's own HUD, and the single OnGoaled listener counted at the end is
    // that one's. The lone menu must add none.
    Launch();
    engine::GameObject* go = engine::Engine::Get().CreateGameObject("LoneMenu");
    auto* lone = go->AddComponent<FootballMenu>();
    ASSERT_NE(lone, nullptr);
    // Runs the disabling and enabling paths with the source fields unset.
    go->SetActive(false);
    go->SetActive(true);
    UntilMatchReady();
    Goal(FootballParty::Blue);
    Step();
    EXPECT_EQ(Observer()->OnGoaled.Count(), 1u);
    EXPECT_TRUE(problems.empty()) << problems.front();
}
