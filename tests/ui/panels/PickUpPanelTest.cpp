/*
 * Checks the coin and key bar on top of a wallet: stored totals, wallet calls and broker messages
 * go in, and label text, icon flags, sound starts and row positions come out. The setup stores the
 * totals before the managers are made and wires the bar before it is placed in the scene. Sounds
 * are measured as the difference between two play counts. Tests about later changes first let a
 * second pass, so that the opening count and its sounds are over before they take their baseline.
 */
#include <vector>

#include "gameplay/levels/PickUpType.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/Image.h"
#include "ui/GameUiFixture.h"
#include "ui/panels/PickUpPanel.h"

using engine::PlayerPrefs;
using Velmaro::Scripts::UI::PickUpPanel;

namespace {

// The bar as the play scene holds it: two rows, a coin label, three key slots and a coin clip,
// over a wallet that starts with 40 coins and 2 keys.
class PickUpPanelTest : public GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        PlayerPrefs::SetInt("_collectedCoins", 40);
        PlayerPrefs::SetInt("_collectedKeys", 2);
        Music();
        MakeManagers();
        clip = engine::AudioClip::Create("coin", 0.2f);

        // Held back from creation until PlaceInScene, so the bar starts with its rows, label,
        // icons and clip already set.
        engine::GameObject* go = eng().CreateGameObject("CoinsAndKeys", true);
        go->transform()->SetParent(Canvas()->transform(), false);
        go->AddComponent<engine::RectTransform>();
        bar = go->AddComponent<PickUpPanel>();
        bar->keyHolder = Rect("Keys", go->transform());
        bar->coinHolder = Rect("Coins", go->transform());
        bar->coinText = Label("CoinText", bar->coinHolder->transform());
        for (int i = 0; i < 3; ++i) {
            engine::RectTransform* slot =
                Rect("Key" + std::to_string(i), bar->keyHolder->transform());
            bar->keyIcons.push_back(slot->gameObject()->AddComponent<engine::Image>());
        }
        bar->coinSoundClip = clip.get();
        ui->coinsAndKeys = bar;
        eng().PlaceInScene(go, nullptr);
        PlaceHub();
    }
    std::vector<bool> Icons() {
        std::vector<bool> shown;
        for (auto& icon : bar->keyIcons)
            shown.push_back(icon->gameObject()->activeSelf());
        return shown;
    }
    std::string Coins() { return bar->coinText->text(); }
    // Frames at which the coin sound started, over `seconds`.
    std::vector<int> SoundFrames(float seconds) {
        std::vector<int> frames;
        int64_t before = Plays();
        for (int f = 0; f < static_cast<int>(seconds * 60.f); ++f) {
            Step();
            // Walks up to the current count one play at a time, so two sounds that start in one
            // frame record that frame twice.
            for (int64_t now = Plays(); before < now; ++before)
                frames.push_back(f);
        }
        return frames;
    }
    // One sound starts before the sampling and is counted by the caller; the other six are in the
    // list. At 60 frames a second, 0.1 s is six frames, so they are due near frames 6, 12, 18, 24,
    // 30 and 36. A failed ASSERT leaves only this helper, and the calling test goes on.
    void ExpectSevenTicks(const std::vector<int>& frames, int64_t playedAtOnce) {
        ASSERT_EQ(frames.size() + playedAtOnce, 7u);
        ASSERT_EQ(playedAtOnce, 1) << "the first plays right away";
        for (size_t i = 0; i < frames.size(); ++i)
            EXPECT_NEAR(frames[i], 6 * (i + 1), 1) << "one every 0.1 s";
    }

    std::unique_ptr<engine::AudioClip> clip;
    PickUpPanel* bar = nullptr;
};

TEST_F(PickUpPanelTest, TheFirstFrameCountsUpToTheStoredTotalsWithTheCoinSound) {
    int64_t before = Plays();
    // The bar starts its count in this frame, so the immediate sound falls here and is kept apart
    // from the sampled ones.
    Step();
    int64_t atOnce = Plays() - before;
    EXPECT_EQ(Icons(), (std::vector<bool>{true, true, false}));
    std::vector<int> frames = SoundFrames(1.f);
    ExpectSevenTicks(frames, atOnce);
    EXPECT_EQ(Coins(), "40");
}

TEST_F(PickUpPanelTest, AKeyMessageRefreshesOnlyTheIcons) {
    Seconds(1.f);
    int64_t before = Plays();
    wallet->AddKey();
    EXPECT_EQ(Icons(), (std::vector<bool>{true, true, true}));
    // Two stored keys and the added one make three; each chest takes one, which leaves a single
    // icon.
    wallet->OpenChest();
    wallet->OpenChest();
    EXPECT_EQ(Icons(), (std::vector<bool>{true, false, false}));
    engine::MessageBroker::Default().Publish(PickUpType::Banana);
    EXPECT_EQ(Icons(), (std::vector<bool>{true, false, false}));
    Seconds(1.f);
    EXPECT_EQ(Plays(), before) << "no coin sound for keys";
    EXPECT_EQ(Coins(), "40");
}

TEST_F(PickUpPanelTest, APurchaseCountsDownWithSevenCoinSounds) {
    Seconds(1.f);
    int64_t before = Plays();
    // The first coin sound starts inside this call, before a frame is stepped.
    ASSERT_TRUE(wallet->Purchase(30));
    int64_t atOnce = Plays() - before;
    std::vector<int> frames;
    std::vector<int> shown;
    for (int f = 0; f < 60; ++f) {
        int64_t last = Plays();
        Step();
        for (int64_t now = Plays(); last < now; ++last)
            frames.push_back(f);
        shown.push_back(std::stoi(Coins()));
    }
    ExpectSevenTicks(frames, atOnce);
    // Sample 8 is taken after nine frames, 0.15 s into the count, when the label must be strictly
    // between the two totals.
    EXPECT_LT(shown[8], 40);
    EXPECT_GT(shown[8], 10);
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_LE(shown[i], shown[i - 1]) << "counts down";
    EXPECT_EQ(Coins(), "10");
}

TEST_F(PickUpPanelTest, DestroyingTheBarEndsTheCoinTicks) {
    Seconds(1.f);
    wallet->AddCoins(5);
    // Stops between the tick due at 0.1 s and the one due at 0.2 s, so there are ticks left for
    // the destruction to cancel.
    Seconds(0.15f);
    int64_t before = Plays();
    engine::Destroy(bar->gameObject());
    Seconds(1.f);
    EXPECT_EQ(Plays(), before);
    // The wallet outlives the bar, so this change must not reach a listener that is gone.
    wallet->AddCoins(5);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));
}

TEST_F(PickUpPanelTest, TheLastSlideOfARowWins) {
    Step();
    // The hide gets 1 s and the show, begun 0.1 s later, only 0.1 s. If both ran on, the hide
    // would end last and leave the rows at 120.
    bar->duration = 1.f;
    bar->FadeInOut(true);
    Seconds(0.1f);
    bar->duration = 0.1f;
    bar->FadeInOut(false);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(bar->keyHolder->anchoredPosition().y, -62.f) << "the slower hide is gone";
    EXPECT_FLOAT_EQ(bar->coinHolder->anchoredPosition().y, -20.f);

    bar->duration = 0.25f;
    bar->FadeInOut(true);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(bar->keyHolder->anchoredPosition().y, 120.f);
    EXPECT_FLOAT_EQ(bar->coinHolder->anchoredPosition().y, 120.f);
}

}  // namespace
