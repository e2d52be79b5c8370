#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TrapFixture.h"
#include "gameplay/traps/BaseTrap.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Camera.h"
#include "platform/render/TextureLoader.h"
#include "platform/render/WindowHost.h"

using namespace engine;
using Velmaro::Scripts::GameEntities::Trap::BaseTrap;

namespace {

// Builds a scene file that is not in the build list into a scene of its own.
bool LoadSceneFile(Engine& e, const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        auto roots = SceneFile::BuildTrees(SceneFile::Parse(text.str(), path), path);
        Scene* scene = e.CreateScene("Traps");
        e.SetActiveScene(scene);
        for (GameObject* root : roots)
            e.PlaceInScene(root, scene);
    } catch (const std::exception& ex) {
        error = ex.what();
        return false;
    }
    return true;
}

}  // namespace

// The development course runs live for a while on the headless host without a complaint.
TEST_F(TrapTest, DevCourseRunsLive) {
    std::string error;
    ASSERT_TRUE(LoadSceneFile(eng(), Resources::Root() + "/scenes/dev/Traps.json", error)) << error;
    for (BaseTrap* trap : eng().FindObjectsOfType<BaseTrap>())
        trap->SetActive(true);
    StepSeconds(6.f);
    EXPECT_FALSE(Logged(LogLevel::Error, "")) << LogText();
    EXPECT_FALSE(Logged(LogLevel::Warning, "")) << LogText();
}

// Draws the development course of every trap in a real window (under Xvfb) and keeps the PNG.
TEST_F(TrapTest, DevCourseRendersEveryTrap) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    WindowHost& window = eng().Service<WindowHost>();
    if (!window.Open("trap course", 540, 960)) GTEST_SKIP() << "no GL 3.3 window here";

    std::string error;
    ASSERT_TRUE(LoadSceneFile(eng(), Resources::Root() + "/scenes/dev/Traps.json", error)) << error;
    const auto traps = eng().FindObjectsOfType<BaseTrap>();
    EXPECT_GE(traps.size(), 13u);
    for (BaseTrap* trap : traps)
        trap->SetActive(true);

    // Three stretches of the course, seen from behind as the follow camera would.
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    int64_t frames = 60;
    const float cameraZ[] = {-13.f, 33.f, 70.f};  // clear of the swing gantries
    for (int part = 0; part < 3; ++part) {
        camera->transform()->SetPosition({0.f, 13.f, cameraZ[part]});
        camera->transform()->SetEulerAngles({34.f, 0.f, 0.f});
        const std::string shot = (std::filesystem::temp_directory_path() /
                                  ("skyroll_traps_course_" + std::to_string(part + 1) + ".png"))
                                     .string();
        window.screenshotPath = shot;
        window.Run(frames);
        frames += 30;
        auto png = TextureLoader::LoadFile(shot);
        ASSERT_NE(png, nullptr) << shot;
        EXPECT_EQ(png->width, window.drawableWidth());
    }
    EXPECT_FALSE(Logged(LogLevel::Error, "")) << LogText();
    window.Close();
}
