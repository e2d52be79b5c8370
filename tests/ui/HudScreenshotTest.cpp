#include <cstdlib>
#include <filesystem>
#include <string>

#include "HudFixture.h"
#include "gameplay/database/LevelDatabase.h"
#include "gameplay/levels/BaseLevel.h"
#include "gameplay/manager/CameraGameController.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureLoader.h"
#include "platform/render/WindowHost.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiSystem.h"
#include "platform/vcam/VirtualCamera.h"
#include "ui/effects/GetLifeBall.h"
#include "ui/effects/RespawnBallLife.h"
#include "ui/panels/PickUpPanel.h"

namespace {

// The HUD in play, the pause panel and the no-ball panel drawn in a window over a level with a
// ball, for a person to look at; SKYROLL_HUD_SHOTS names the folder the pictures go to.
class HudScreenshot : public HudFixture {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
        started = true;
        HudFixture::SetUp();
    }
    void TearDown() override {
        if (started) HudFixture::TearDown();
    }
    bool started = false;
    std::filesystem::path Dir() {
        const char* dir = std::getenv("SKYROLL_HUD_SHOTS");
        return dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    }
    std::unique_ptr<engine::Texture> Shot(engine::WindowHost& window, const std::string& name,
                                          int frames) {
        window.screenshotPath = (Dir() / name).string();
        window.Run(eng().frameCount() + frames);  // Run counts to an absolute frame
        return engine::TextureLoader::LoadFile(window.screenshotPath);
    }
    static engine::Color Pixel(const engine::Texture& t, float x, float y) {
        int px = std::clamp(static_cast<int>(x), 0, t.width - 1);
        int py = std::clamp(t.height - 1 - static_cast<int>(y), 0, t.height - 1);
        const uint8_t* p = &t.pixels[(static_cast<size_t>(py) * t.width + px) * 4];
        return engine::Color(p[0], p[1], p[2], p[3]) / 255.f;
    }
};

TEST_F(HudScreenshot, HudPauseAndNoBallPanelsOverALevel) {
    engine::WindowHost& window = eng().Service<engine::WindowHost>();
    if (!window.Open("hud", 540, 960)) GTEST_SKIP() << "no GL 3.3 window here";
    engine::UiSystem::Get().drawMode = engine::UiSystem::DrawMode::Auto;

    // A level and a ball behind the follow camera, as in play.
    auto* levels = gm->levelDatabase.get();
    ASSERT_NE(levels, nullptr);
    engine::GameObject* level = engine::Instantiate(levels->GetLevelAt(0)->gameObject());
    eng().PlaceInScene(level, nullptr);
    auto* baseLevel = level->GetComponent<Velmaro::Scripts::GameEntities::Levels::BaseLevel>();
    engine::Transform* first = baseLevel->firstCheckPoint.get();
    ASSERT_NE(first, nullptr);
    engine::GameObject* ball = engine::Instantiate(gm->ballPrefab.get());
    eng().PlaceInScene(ball, nullptr);
    ball->transform()->SetPosition(first->position() + engine::Vector3(0.f, 0.6f, 6.f));
    engine::VirtualCamera* follow = gm->CameraGameController()->followCamera.get();
    follow->SetFollow(ball->transform());
    follow->SetLookAt(ball->transform());
    follow->priority = 100;

    ShowHud();
    gm->UIManager()->CoinsAndKeys()->FadeInOut(true);  // slid away while a level is played
    hud->UpdateLevel(0);
    hud->UpdateBall(3);
    hud->UpdateBallLifeGraphics(0);
    hud->SetProgress(0.42f);
    auto hudShot = Shot(window, "hud-in-play.png", 40);
    ASSERT_NE(hudShot, nullptr);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));

    hud->pauseButton->onClick.Invoke();
    auto pauseShot = Shot(window, "pause-panel.png", 20);
    ASSERT_NE(pauseShot, nullptr);

    hud->continueButton->onClick.Invoke();
    // A spare ball flying in from the checkpoint ahead, half-way.
    auto* flying = gm->UIManager()->BallFlyingEffect();
    flying->SetTargetPoint(hud->GetBallLifePoint(3));
    flying->SetCurrentCheckPoint(first);
    engine::MessageBroker::Default().Publish(GetLifeBall{ball->transform()});
    // The window runs on the wall clock: wait out game time (a frame is at most 1/3 s of it).
    const float t0 = engine::Time::time();
    window.screenshotPath.clear();
    while (engine::Time::time() - t0 < 0.35f && !Logged(engine::LogLevel::Error, ""))
        window.Run(eng().frameCount() + 2);  // each Run starts with a frame of no time
    EXPECT_TRUE(flying->IsFlyingIn());
    ASSERT_NE(Shot(window, "life-ball-flying.png", 2), nullptr);
    hud->UpdateBall(-1);
    hud->ShowHaveNoBall(true);
    auto noBallShot = Shot(window, "no-ball-panel.png", 20);
    ASSERT_NE(noBallShot, nullptr);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));
    window.Close();
}

}  // namespace
