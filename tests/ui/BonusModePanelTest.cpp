/*
 * Tests how the bonus mode panel picks the two modes it offers and how it behaves in the menu
 * scene. The first test feeds fixed numbers to the mapping from two draws to two modes and needs
 * no scene. The second launches the scene, opens the panel and works it through its buttons,
 * comparing the labels with the panel's mode fields after the opening draw and each shuffle.
 */
#include <string>

#include "MenuSceneFixture.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "ui/panels/BonusModePanel.h"

namespace {

using Velmaro::Scripts::Manager::GameplayMode;
using Velmaro::Scripts::UI::BonusModePanel;

// Every pair of draws: two different modes, never the standard chain or Random.
TEST(BonusModeDrawTest, DrawsBecomeTwoDifferentSpecialModes) {
    // Different draws map straight to their modes, so 2,4 gives Racing and Timing. Equal draws
    // move the second mode on by one: 1,1 gives Football and Racing, 5,5 gives Apple and Bonus.
    const struct {
        int a, b;
        GameplayMode first, second;
    } named[] = {
        {1, 1, GameplayMode::Football, GameplayMode::Racing},
        {5, 5, GameplayMode::Apple, GameplayMode::Bonus},
        {2, 4, GameplayMode::Racing, GameplayMode::Timing},
        {4, 2, GameplayMode::Timing, GameplayMode::Racing},
    };
    for (const auto& row : named) {
        const auto [first, second] = BonusModePanel::ModesFromDraws(row.a, row.b);
        EXPECT_EQ(first, row.first) << row.a << "," << row.b;
        EXPECT_EQ(second, row.second) << row.a << "," << row.b;
    }
    // With the eight modes named below, each draw runs from 1 to 5. Stopping one short of the six
    // special modes leaves room for the step past an equal draw without reaching Random.
    for (int a = 1; a < BonusModePanel::MODE_COUNT - 2; ++a)
        for (int b = 1; b < BonusModePanel::MODE_COUNT - 2; ++b) {
            const auto [first, second] = BonusModePanel::ModesFromDraws(a, b);
            EXPECT_NE(first, second) << a << "," << b;
            for (GameplayMode m : {first, second}) {
                EXPECT_NE(m, GameplayMode::Standard) << a << "," << b;
                EXPECT_NE(m, GameplayMode::Random) << a << "," << b;
            }
        }
    const char* names[] = {"Standard", "Football", "Racing", "Fading",
                           "Timing",   "Apple",    "Bonus",  "Random"};
    // Ties each enum value to its place in the list, so adding or moving a mode means changing
    // `names` too: the loop reads names[i] up to MODE_COUNT.
    for (int i = 0; i < BonusModePanel::MODE_COUNT; ++i)
        EXPECT_STREQ(BonusModePanel::ModeName(static_cast<GameplayMode>(i)), names[i]);
}

class BonusModePanelTest : public MenuSceneFixture {
protected:
    BonusModePanel* Panel() { return Hub() ? Hub()->BonusModePanel() : nullptr; }
    // A missing text becomes an empty string, so the check fails instead of crashing. Returning
    // std::string also makes the comparison go by characters, not by pointer.
    std::string Label(engine::Text* text) { return text ? text->text() : std::string(); }
    void ExpectLabelsShowTheModes() {
        BonusModePanel* p = Panel();
        EXPECT_EQ(Label(p->firstModeText.get()), BonusModePanel::ModeName(p->firstPlayMode));
        EXPECT_EQ(Label(p->secondModeText.get()), BonusModePanel::ModeName(p->secondPlayMode));
        EXPECT_NE(p->firstPlayMode, p->secondPlayMode);
        for (GameplayMode m : {p->firstPlayMode, p->secondPlayMode}) {
            EXPECT_NE(m, GameplayMode::Standard);
            EXPECT_NE(m, GameplayMode::Random);
        }
    }
};

// Held by the hub, closed at start; opened, it shows two drawn modes, shuffles, its mode
// buttons change nothing and declining closes it.
TEST_F(BonusModePanelTest, OpenedByTheHubDrawsShufflesAndDeclines) {
    Launch();
    ASSERT_NE(Panel(), nullptr) << "the hub holds the bonus mode panel";
    EXPECT_FALSE(Panel()->gameObject()->activeInHierarchy()) << "nothing in the game opens it";

    // Seeded before the panel opens, so that the opening draw and the shuffles repeat from run to
    // run.
    engine::Random::InitState(11);
    Panel()->gameObject()->SetActive(true);
    Step();
    ExpectLabelsShowTheModes();

    // Copies of the opening pair; the mode buttons must leave it as it is, and the shuffles are
    // compared with it.
    const GameplayMode first = Panel()->firstPlayMode;
    const GameplayMode second = Panel()->secondPlayMode;
    for (const char* button : {"FirstModeButton", "SecondModeButton"}) {
        ASSERT_TRUE(Tap(button)) << button;
        EXPECT_TRUE(Panel()->gameObject()->activeInHierarchy()) << button;
        EXPECT_EQ(Panel()->firstPlayMode, first) << button;
        EXPECT_EQ(Panel()->secondPlayMode, second) << button;
        EXPECT_EQ(Gm()->GameMode, GameplayMode::Standard) << button;
    }

    bool changed = false;
    // A single shuffle can draw the same pair again, so twelve are tried and one that differs from
    // the opening pair is enough.
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(Tap("ShuffleButton"));
        ExpectLabelsShowTheModes();
        changed |= Panel()->firstPlayMode != first || Panel()->secondPlayMode != second;
    }
    EXPECT_TRUE(changed) << "shuffling draws again";

    ASSERT_TRUE(Tap("NoThankButton"));
    EXPECT_FALSE(Panel()->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Menu()->gameObject()->activeInHierarchy()) << "back on the start menu";
    // Only logged problems that name this panel fail the test; others from the scene are let
    // through.
    for (const std::string& line : problems)
        EXPECT_EQ(line.find("BonusModePanel"), std::string::npos) << line;
}

}  // namespace
