#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BallFixture.h"
#include "platform/core/Scene.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Camera.h"
#include "platform/render/TextureLoader.h"
#include "platform/render/WindowHost.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/LookAtAim.h"

namespace {

// Draws the player ball rolling up the showcase level behind its follow camera, in a real
// window (Xvfb in CI), and keeps the picture for a person to judge.
class BallRollScreenshot : public BallTest {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
        BallTest::SetUp();
        started_ = true;
    }
    void TearDown() override {
        if (started_) BallTest::TearDown();
    }
    bool LoadScene(const std::string& path, std::string& error) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = "cannot read " + path;
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        try {
            auto roots =
                engine::SceneFile::BuildTrees(engine::SceneFile::Parse(text.str(), path), path);
            engine::Scene* scene = eng().CreateScene("Showcase");
            eng().SetActiveScene(scene);
            for (engine::GameObject* root : roots)
                eng().PlaceInScene(root, scene);
        } catch (const std::exception& ex) {
            error = ex.what();
            return false;
        }
        return true;
    }

private:
    bool started_ = false;
};

TEST_F(BallRollScreenshot, TheBallRollsBehindItsFollowCamera) {
    engine::WindowHost& window = eng().Service<engine::WindowHost>();
    if (!window.Open("ball roll", 540, 960)) GTEST_SKIP() << "no GL 3.3 window here";
    std::string error;
    ASSERT_TRUE(LoadScene(engine::Resources::Root() + "/scenes/dev/Showcase.json", error)) << error;
    engine::Camera* main = engine::Camera::main();
    ASSERT_NE(main, nullptr);
    main->gameObject()->AddComponent<engine::CameraBrain>();

    // The play scene's follow camera: behind and above its target, looking at the ball.
    engine::GameObject* rig = eng().CreateGameObject("FollowCamera");
    auto* follow = rig->AddComponent<engine::VirtualCamera>();
    auto* body = rig->AddComponent<engine::Transposer>();
    body->followOffset = {0.f, 3.5f, -7.f};
    rig->AddComponent<engine::LookAtAim>();
    rig->transform()->SetPosition({0.f, 4.f, -12.5f});  // on the start's side of the ball

    BallController* ball = ReadyBall(follow, {0.f, 0.5f, -5.5f});
    ASSERT_NE(ball, nullptr) << LogText();
    ASSERT_EQ(follow->lookAt.get(), ball->transform());

    // Swipes up the screen on the steady 60 Hz clock, so the push is what a phone gives.
    for (int swipe = 0; swipe < 3; ++swipe) {
        Swipe(ScreenCentre(), {0.f, engine::Screen::height() * 0.2f}, 10);
        StepSeconds(0.3f);
    }
    EXPECT_GT(ball->BallSpeed(), 1.f) << "caught mid-roll";

    window.screenshotPath = (std::filesystem::temp_directory_path() / "skyroll_ball.png").string();
    window.Run(2);
    auto shot = engine::TextureLoader::LoadFile(window.screenshotPath);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width, window.drawableWidth());
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "")) << LogText();
    window.Close();
}

}  // namespace
