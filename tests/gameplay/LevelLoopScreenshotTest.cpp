/*
 * Drives a ball through the finish gate, counts the confetti bursts, then has the window write a
 * picture and loads it back from disk. Without DISPLAY the fixture skips before any engine setup;
 * without a usable window the test skips after it, so teardown must tell the two apart.
 */
#include <cstdlib>
#include <filesystem>

#include "LevelLoopFixture.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextureLoader.h"
#include "platform/render/WindowHost.h"

namespace {

// The finish of a level drawn in a real window (Xvfb in CI): confetti over the gate, the end
// camera and the ball gliding on. SKYROLL_SCREENSHOT_DIR keeps the picture there.
class LevelLoopScreenshot : public LevelLoopTest {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
        LevelLoopTest::SetUp();
        started_ = true;
    }
    void TearDown() override {
        if (started_) LevelLoopTest::TearDown();
    }

private:
    // GoogleTest calls TearDown even when SetUp skips, so this stops the base from tearing down
    // what it never set up.
    bool started_ = false;
};

TEST_F(LevelLoopScreenshot, TheFinishThrowsConfettiAndTheEndCameraWatchesTheGlide) {
    engine::WindowHost& window = eng().Service<engine::WindowHost>();
    if (!window.Open("level complete", 540, 960)) GTEST_SKIP() << "no GL 3.3 window here";
    ASSERT_TRUE(OpenPlayScene());
    TapToPlay();
    Step(60);
    BallController* ball = Spawner()->CurrentBall();
    engine::Transform* gate = Current()->levelCompleteCheckBox->transform();
    // Just before the gate, rolling into it.
    const engine::Vector3 at = gate->position() - engine::Vector3(0.f, 0.f, 3.f);
    // Transform and body move together so physics doesn't start from the old place. At speed 6 the
    // 3 units take about half a second.
    ball->transform()->SetPosition(at);
    ball->ballBody->SetPosition(at);
    ball->ballBody->SetVelocity(engine::Vector3(0.f, 0.f, 6.f));
    ASSERT_TRUE(StepUntil([&] { return Game()->IsCompletingLevel(); }, 120));
    Step(40);
    int playing = 0;
    // Adds one per playing system whose name starts with "Confetti".
    for (auto* fx : engine::Engine::Get().FindObjectsOfType<engine::ParticleSystem>())
        playing += fx->gameObject()->name().rfind("Confetti", 0) == 0 && fx->isPlaying();
    EXPECT_EQ(playing, 1) << "one burst over the gate";

    const char* keep = std::getenv("SKYROLL_SCREENSHOT_DIR");
    window.screenshotPath =
        (std::filesystem::path(keep ? keep : TempDir()) / "level-complete.png").string();
    window.Run(2);
    auto shot = engine::TextureLoader::LoadFile(window.screenshotPath);
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));
    window.Close();
}

}  // namespace
