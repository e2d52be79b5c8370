#include <cstdlib>
#include <filesystem>
#include <string>

#include "EndPanelsFixture.h"
#include "platform/render/TextureLoader.h"
#include "platform/render/WindowHost.h"
#include "ui/panels/LuckyChestCell.h"

namespace {

// The panels after a level drawn in a real window (Xvfb in CI). SKYROLL_SCREENSHOT_DIR keeps
// the pictures there.
class EndPanelsScreenshot : public EndPanelsFixture {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
        EndPanelsFixture::SetUp();
    }
    // The window opens on the launched scene; false when there is no GL 3.3 here.
    bool OpenWindow() {
        window_ = &engine::Engine::Get().Service<engine::WindowHost>();
        if (!window_->Open("end panels", 540, 960)) return false;
        // Each stepped frame is drawn in software: coarser steps keep the run short, and the
        // panels' timings are in seconds either way.
        Host().SetFrameTime(1.f / 20.f);
        return true;
    }
    void Seconds(float s) { Host().Advance(s); }
    void Shoot(const std::string& name) {
        const char* keep = std::getenv("SKYROLL_SCREENSHOT_DIR");
        window_->screenshotPath =
            (std::filesystem::path(keep ? keep : ::testing::TempDir()) / name).string();
        window_->Run(2);
        EXPECT_NE(engine::TextureLoader::LoadFile(window_->screenshotPath), nullptr) << name;
    }
    void TearDown() override {
        if (window_) window_->Close();
        window_ = nullptr;
        EndPanelsFixture::TearDown();
    }

private:
    engine::WindowHost* window_ = nullptr;
};

TEST_F(EndPanelsScreenshot, TheMultiplierTheBurstTheGiftBoxAndTheChests) {
    Launch();
    if (!OpenWindow()) GTEST_SKIP() << "no GL 3.3 window here";
    Menu()->gameObject()->SetActive(false);  // left behind, as tap to play leaves it
    engine::PlayerPrefs::SetInt(GiftPanel::GIFT_PERCENTAGE_KEY, 60);
    PickUp(PickUpType::Coin, 24);
    Purse()->GetMoreKeys();
    OpenEndOfLevel();
    Seconds(0.6f);
    for (int i : {1, 4, 8})
        TapButton(Chests()->luckyChestCells[static_cast<size_t>(i)]->chestButton.get());
    Seconds(0.6f);
    Shoot("end-chests.png");

    Seconds(LuckyChests::NO_THANKS_REVEAL);
    ASSERT_TRUE(TapButton(Chests()->noThanksButton.get()));
    Seconds(LuckyChests::FADE_DURATION + 0.4f);
    ASSERT_TRUE(Shown(End()));
    Shoot("end-multiplier.png");

    Seconds(EndGamePanel::NO_THANKS_REVEAL);
    ASSERT_TRUE(TapButton(End()->getMultipliedCoin.get()));
    Seconds(0.35f);
    Shoot("end-coin-burst.png");

    Seconds(0.3f + EndGamePanel::GIFT_MENU_DELAY + 0.6f);
    ASSERT_TRUE(Shown(Gift()));
    Shoot("gift-filling.png");
    Seconds(GiftPanel::AFTER_COUNT_UP);
    ASSERT_TRUE(Usable(Gift()->accelerateButton.get()));
    ASSERT_TRUE(TapButton(Gift()->accelerateButton.get()));
    Seconds(GiftPanel::AFTER_COUNT_UP + GiftPanel::FULL_BOX_DELAY + 0.3f);
    ASSERT_TRUE(Usable(Gift()->openGift.get()));
    Shoot("gift-full.png");
    ASSERT_TRUE(TapButton(Gift()->openGift.get()));
    Seconds(GiftPanel::OPEN_REWARD_DELAY + 0.4f);
    Shoot("gift-opened.png");
}

}  // namespace
