#include <cstdlib>
#include <filesystem>

#include "gameplay/GameplayTypes.h"
#include "platform/data/Resources.h"
#include "platform/render/TextureLoader.h"
#include "platform/render/WindowHost.h"
#include "support/EngineFixture.h"

namespace {

// Renders the dev showcase of every skin's preview ball in a real window (Xvfb in CI) and keeps
// the picture, so a person can judge the skins.
class BallShowcaseScreenshot : public EngineFixture {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
        EngineFixture::SetUp();
        RegisterGameplayTypes();
    }
};

TEST_F(BallShowcaseScreenshot, EveryPreviewBallDraws) {
    engine::WindowHost& window = eng().Service<engine::WindowHost>();
    if (!window.Open("ball showcase", 960, 540)) GTEST_SKIP() << "no GL 3.3 window here";
    auto* showcase = engine::Resources::Get().Load<engine::GameObject>("scenes/dev/BallShowcase");
    ASSERT_NE(showcase, nullptr) << (logs.empty() ? "" : logs.back().second);
    ASSERT_NE(engine::Instantiate(showcase), nullptr);

    window.screenshotPath =
        (std::filesystem::temp_directory_path() / "skyroll_ball_showcase.png").string();
    window.Run(4);
    auto shot = engine::TextureLoader::LoadFile(window.screenshotPath);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width, window.drawableWidth());
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));
    window.Close();
}

}  // namespace
