#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "LevelFixture.h"
#include "platform/data/SceneFile.h"
#include "platform/render/TextureLoader.h"
#include "platform/render/WindowHost.h"

using namespace engine;

namespace {

// Renders the showcase level's development scene in a real window (Xvfb in CI), live, and keeps
// the picture so a person can judge the course.
class ShowcaseScreenshot : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    }
};

TEST_F(ShowcaseScreenshot, TheCourseFloatsInTheSkyWithEveryPiece) {
    WindowHost& window = eng().Service<WindowHost>();
    if (!window.Open("showcase level", 1280, 720)) GTEST_SKIP() << "no GL 3.3 window here";
    MakeGameManager(/*life=*/2);  // so the checkpoints show their preview balls

    const std::string path = Resources::Root() + "/scenes/dev/Showcase.json";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    Scene* scene = eng().CreateScene("Showcase");
    eng().SetActiveScene(scene);
    for (GameObject* root : SceneFile::BuildTrees(SceneFile::Parse(text.str(), path), path))
        eng().PlaceInScene(root, scene);
    auto* level = FindObjectOfType<Levels::BaseLevel>();
    ASSERT_NE(level, nullptr);
    level->SetLevelDynamic(true);

    window.screenshotPath =
        (std::filesystem::temp_directory_path() / "skyroll_showcase.png").string();
    window.Run(45);
    auto shot = TextureLoader::LoadFile(window.screenshotPath);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width, window.drawableWidth());
    EXPECT_FALSE(Logged(LogLevel::Error, ""));
    window.Close();
}

}  // namespace
