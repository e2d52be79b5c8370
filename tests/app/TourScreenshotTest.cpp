#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "SessionDriver.h"
#include "gameplay/manager/GameplayModeManager.h"
#include "platform/core/Scene.h"
#include "platform/render/TextureLoader.h"
#include "platform/render/WindowHost.h"
#include "ui/panels/GameSetting.h"

namespace fs = std::filesystem;

namespace {

using Velmaro::Scripts::Manager::GameplayMode;
using Velmaro::Scripts::Manager::GameplayModeManager;

// A tour of every screen of the game, played as a player through the real play scene and drawn
// in a real window (Xvfb in CI) at the moments a player sees them. SKYROLL_SCREENSHOT_DIR keeps
// the pictures there (tools/shoot_tour.sh makes docs/ from them); else the temporary folder.
class TourScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
        data = fs::temp_directory_path() / ("skyroll-tour-" + std::to_string(::getpid()));
        fs::remove_all(data);
        const char* keep = std::getenv("SKYROLL_SCREENSHOT_DIR");
        out = keep ? fs::path(keep) : fs::path(::testing::TempDir());
    }
    // The window belongs to the player's engine, gone with it at the end of the test body;
    // each shot closes it again.
    void TearDown() override { fs::remove_all(data); }

    // A window opens for the one frame it draws: drawn in software, every frame of a whole
    // session in a window would take many minutes, and a closed window keeps the ads and the
    // game on the headless host's rules.
    void Shoot(const std::string& name) {
        ASSERT_TRUE(window->Open("tour", 540, 960));
        window->screenshotPath = (out / name).string();
        window->Run(engine::Engine::Get().frameCount() + 1);
        window->screenshotPath.clear();
        window->Close();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // The closed window's focus loss, met by the next window, would read as the app coming
        // back from the background, which shows an app-open ad.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        EXPECT_NE(engine::TextureLoader::LoadFile((out / name).string()), nullptr) << name;
        shot.insert(name);
    }

    // The panels after a level, each pictured the first time it is met.
    void ThroughTheEndPanels(SessionPlayer& p) {
        auto* ui = p.Ui();
        auto* end = ui->EndgameMenu();
        auto* gift = ui->GiftMenu();
        auto* chests = ui->LuckyChests();
        const auto once = [&](const char* name) {
            if (!shot.count(name)) Shoot(name);
        };
        SessionPlayer::AfterLevel seen;
        ASSERT_TRUE(p.ThroughTheEndPanels(SessionPlayer::EndChoice::NoThanks, seen, 60.f,
                                          [&](engine::Button* tap) {
                                              if (tap == end->noThanksButton.get())
                                                  once("end-multiplier.png");
                                              if (tap == chests->noThanksButton.get())
                                                  once("end-chests.png");
                                              if (tap == gift->openGift.get())
                                                  once("gift-full.png");
                                              if (tap == gift->noThanksButton.get())
                                                  once("gift-filling.png");
                                          }));
    }

    fs::path data, out;
    engine::WindowHost* window = nullptr;
    std::set<std::string> shot;
};

TEST_F(TourScreenshot, EveryScreenAsAPlayerMeetsIt) {
    SessionPlayer p;
    ASSERT_EQ(p.Start(data, ""), -1);
    window = &engine::Engine::Get().Service<engine::WindowHost>();
    if (!window->Open("tour", 540, 960)) GTEST_SKIP() << "no GL 3.3 window here";
    window->Close();

    // The first launch: the app-open ad, then the start menu and its settings.
    ASSERT_TRUE(p.Until([] { return SessionPlayer::AppOpenAdShowing(); }, 10.f));
    p.Seconds(0.3f);
    Shoot("ad-app-open.png");
    auto* menu = p.Ui()->StartMenu();
    ASSERT_TRUE(p.Until([&] { return SessionPlayer::Usable(menu->CheckSwipeButton()); }));
    p.Seconds(0.5f);
    Shoot("start-menu.png");
    ASSERT_TRUE(p.TapWhenReady(menu->settingButton.get()));
    p.Seconds(0.6f);
    Shoot("settings-panel.png");
    ASSERT_TRUE(p.TapWhenReady(p.Ui()->SettingPanel()->continueButton.get()));

    // Level 1: rolling, paused, finished.
    ASSERT_TRUE(p.TapToPlay());
    ASSERT_EQ(p.RollToTheGate(4.f), SessionPlayer::Roll::TimedOut);
    Shoot("hud-in-play.png");
    auto* hud = p.Ui()->GameplayMenu();
    ASSERT_TRUE(p.TapWhenReady(hud->pauseButton.get()));
    p.Seconds(0.5f);
    Shoot("pause-panel.png");
    ASSERT_TRUE(p.TapWhenReady(hud->continueButton.get()));
    ASSERT_EQ(p.RollToTheGate(), SessionPlayer::Roll::Finished);
    p.Seconds(0.4f);
    Shoot("level-complete.png");
    // The end panel's no thanks sends the level's coins flying to the bar.
    auto* end = p.Ui()->EndgameMenu();
    ASSERT_TRUE(p.Until([&] { return SessionPlayer::Usable(end->noThanksButton.get()); }));
    p.Seconds(0.5f);
    Shoot("end-multiplier.png");
    ASSERT_TRUE(p.Tap(end->noThanksButton->gameObject()));
    p.Until([] { return SessionPlayer::AdShowing(); }, 2.f);  // an interstitial goes first
    ASSERT_TRUE(p.Until([] { return !SessionPlayer::AdShowing(); }, 10.f));
    p.Seconds(0.4f);
    Shoot("end-coin-burst.png");
    ThroughTheEndPanels(p);

    // Level 2: every spare ball spent, then refilled through a rewarded ad.
    ASSERT_TRUE(p.TapToPlay());
    ASSERT_TRUE(p.SpendEveryBall());
    p.Seconds(0.8f);
    Shoot("no-ball-panel.png");
    ASSERT_TRUE(p.TapWhenReady(hud->refillButton.get()));
    ASSERT_TRUE(p.Until([] { return SessionPlayer::AdShowing(); }, 5.f));
    p.Seconds(0.3f);
    Shoot("ad-rewarded.png");
    ASSERT_TRUE(p.Until([&] { return !SessionPlayer::AdShowing() && !p.NoBallPanelShown(); }));
    ASSERT_EQ(p.RollToTheGate(), SessionPlayer::Roll::Finished);
    ThroughTheEndPanels(p);

    // On through the levels until the coins buy a ball and a sky, the keys open the chests and
    // the gift box is full; the courses are pictured on the way.
    bool shopped = false;
    for (int played = 2;
         played < 12 && (!shopped || !shot.count("end-chests.png") || !shot.count("gift-full.png"));
         ++played) {
        if (!shopped && p.Purse()->CollectedCoins() >= 350) {
            for (const char* opener : {"BallButton", "WorldButton"}) {
                ASSERT_TRUE(p.Until([&] { return p.Tap(p.Object(opener)); }, 5.f)) << opener;
                p.Seconds(0.5f);
                ASSERT_TRUE(p.Tap(p.Object("RightArrow")));
                p.Seconds(0.8f);
                Shoot(std::string(opener) == "BallButton" ? "ball-shop.png" : "world-shop.png");
                ASSERT_TRUE(p.Tap(p.Object("BuyButton"))) << opener;
                p.Seconds(0.4f);
                ASSERT_TRUE(p.Tap(p.Object("SelectButton"))) << opener;
                p.Seconds(0.6f);
            }
            shopped = true;
        }
        ASSERT_TRUE(p.TapToPlay());
        if (played == 2 || played == 4) {
            ASSERT_EQ(p.RollToTheGate(played == 2 ? 7.f : 8.f), SessionPlayer::Roll::TimedOut);
            Shoot(played == 2 ? "course-bridge.png" : "course-traps.png");
        }
        ASSERT_EQ(p.RollToTheGate(), SessionPlayer::Roll::Finished) << "level " << played + 1;
        ThroughTheEndPanels(p);
    }
    EXPECT_TRUE(shopped);

    // A special play mode, as the play scene switches to it: the race.
    auto* modes = engine::FindObjectOfType<GameplayModeManager>();
    ASSERT_NE(modes, nullptr);
    modes->SwitchToOtherPlayMode(GameplayMode::Racing);
    p.Seconds(0.5f);
    Shoot("mode-curtain.png");
    ASSERT_TRUE(
        p.Until([&] { return modes->State() == GameplayModeManager::SwitchState::Special; }, 20.f));
    p.Seconds(1.5f);  // the curtain lifts
    ASSERT_TRUE(p.TapToPlay()) << "the race starts as a level does";
    p.Seconds(0.3f);
    Shoot("race-level.png");

    for (const char* name :
         {"start-menu.png", "settings-panel.png", "hud-in-play.png", "pause-panel.png",
          "no-ball-panel.png", "end-multiplier.png", "end-coin-burst.png", "gift-filling.png",
          "gift-full.png", "end-chests.png", "ball-shop.png", "world-shop.png", "race-level.png"})
        EXPECT_TRUE(shot.count(name)) << name << " was never met";
}

}  // namespace
