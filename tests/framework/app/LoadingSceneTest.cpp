/*
 * Tests the loading screen that shows real load progress on a filled image. Boot writes the scene
 * file and starts it; the component waits about 0.05 s, begins loading Gameplay and passes its
 * progress to Report, which sets the bar. A successful load replaces the loading scene, and a
 * failed one leaves it up with a single error. The expected values count frames of 1/60 s, so a
 * change to the wait or to when progress is read shifts them. The last test also covers the timed
 * screen, as both set the frame rate.
 */
#include <string>

#include "LoadingFixture.h"
#include "framework/app/LoadingManager.h"
#include "framework/app/LoadingScene.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

using namespace engine;

namespace {

// The loading screen as a scene file: a canvas with a filled bar that the component drives.
const char* LOADING_SCENE = R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [
     {"id": 2, "name": "Fill", "components": [{"type": "RectTransform"},
        {"type": "Image", "fields": {"type": "Filled", "fillMethod": "Horizontal",
                                     "fillAmount": 0}}]}]},
  {"id": 3, "name": "Loader", "components": [
     {"type": "LoadingScene", "fields": {"loadingBar": {"id": 2}}}]}]})";

class LoadingSceneTest : public LoadingFixture {
protected:
    // Looked up afresh on each call, because the object goes away with its scene; null after the
    // swap.
    Image* Bar() {
        GameObject* fill = eng().Find("Fill");
        return fill ? fill->GetComponent<Image>() : nullptr;
    }
};

TEST_F(LoadingSceneTest, ReportFillsTheBarToProgressOverNineTenths) {
    struct Case {
        float report;
        float fill;
    };
    // The fill is report / 0.9, capped at 1: 0.225 gives 0.25, 0.9 gives 1, and 0.95 stays at 1.
    const Case CASES[] = {
        {0.f, 0.f},  {0.225f, 0.25f}, {0.45f, 0.5f}, {0.675f, 0.75f},
        {0.9f, 1.f}, {0.95f, 1.f},    {1.f, 1.f},
    };
    Boot(LOADING_SCENE);
    auto* screen = eng().Find("Loader")->GetComponent<LoadingScene>();
    ASSERT_NE(Bar(), nullptr);
    for (const Case& c : CASES) {
        // No frame is stepped in this loop, so the component's own load cannot move the bar
        // between a report and its check.
        screen->Report(c.report);
        EXPECT_NEAR(Bar()->fillAmount(), c.fill, 1e-5f) << "report " << c.report;
    }
}

TEST_F(LoadingSceneTest, ReportWithoutABarDoesNothing) {
    Boot(R"({"objects": [{"name": "Loader", "components": [{"type": "LoadingScene"}]}]})");
    auto* screen = eng().Find("Loader")->GetComponent<LoadingScene>();
    screen->Report(0.5f);
    EXPECT_FALSE(Logged(LogLevel::Error, ""));
}

TEST_F(LoadingSceneTest, WaitsAFewHundredthsThenLoadsGameplayInPlaceOfItself) {
    Boot(LOADING_SCENE);
    Step(2);  // 0.033 s: still waiting to begin
    EXPECT_EQ(ActiveScene(), "Loading");
    double at = StepUntilLoaded("Gameplay", 1.f);
    ASSERT_GT(at, 0.0);
    // That is about 0.083 s, give or take one and a half frames (0.025 s).
    EXPECT_NEAR(at, 0.05 + 2.0 / 60.0, 1.5 / 60.0) << "the wait, one frame to read, one to swap";
    EXPECT_EQ(ActiveScene(), "Gameplay");
    EXPECT_EQ(eng().Find("Loader"), nullptr);
    EXPECT_NE(eng().Find("Play Marker"), nullptr);
}

TEST_F(LoadingSceneTest, BarFollowsASlowLoad) {
    // Set before the boot, so that it already holds when the load begins.
    SceneManager::Get().minimumLoadSeconds = 1.f;
    Boot(LOADING_SCENE);
    EXPECT_FLOAT_EQ(Bar()->fillAmount(), 0.f);
    // The load begins in frame 4, after the wait; its progress is read a frame late.
    Step(35);
    // By frame 35 the bar shows 35 - 4 - 1 = 30 of the load's 60 frames, so 0.5. After 28 more it
    // shows 58 of 60.
    ASSERT_NE(Bar(), nullptr);
    EXPECT_NEAR(Bar()->fillAmount(), 0.5f, 0.02f);
    Step(28);
    EXPECT_NEAR(Bar()->fillAmount(), 58.f / 60.f, 0.02f);
    EXPECT_GT(StepUntilLoaded("Gameplay", 1.f), 0.0);
}

// A scene that cannot be had leaves the player on the loading screen, with one line saying why.
TEST_F(LoadingSceneTest, AFailedLoadStaysAndLogsOneClearError) {
    struct Case {
        const char* what;
        std::vector<std::string> build;
        const char* gameplayFile;  // null: no file
    };
    const Case CASES[] = {
        {"not in the build list", {"scenes/Loading"}, R"({"objects": []})"},
        {"file missing", {"scenes/Loading", "scenes/Gameplay"}, nullptr},
        {"bad file",
         {"scenes/Loading", "scenes/Gameplay"},
         R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        logs.clear();
        // Each case starts without the file; removing one that is already absent is not an error.
        std::filesystem::remove(std::filesystem::path(TempDir()) / "scenes/Gameplay.json");
        if (c.gameplayFile) Write("scenes/Gameplay.json", c.gameplayFile);
        // Boot always loads index 0, so the loading scene comes up in every case; a list without
        // Gameplay makes the load fail even though its file exists.
        WriteBuild(c.build);
        Boot(LOADING_SCENE);
        // 2 s is far more than a good load needs, and leaves time for a repeated attempt to show
        // up as a second error.
        Step(120);
        EXPECT_EQ(ActiveScene(), "Loading");
        EXPECT_NE(eng().Find("Loader"), nullptr);
        // Counting every error that mentions the component and then the exact message proves that
        // the single line is the expected one.
        EXPECT_EQ(ErrorsContaining("LoadingScene"), 1) << "one line, and no retry";
        EXPECT_EQ(ErrorsContaining("LoadingScene: cannot load 'Gameplay'"), 1);
    }
}

// Both loading screens set the frame rate from the screen; an unknown rate leaves the default.
TEST_F(LoadingSceneTest, FrameRateFollowsTheScreensRefreshRate) {
    struct Case {
        int refresh;
        int target;
    };
    // A refresh rate of 0 means unknown and gives -1, the default target.
    const Case CASES[] = {{60, 60}, {120, 120}, {90, 90}, {0, -1}};
    Boot(R"({"objects": []})");
    for (const Case& c : CASES) {
        eng().settings.refreshRate = c.refresh;
        // 7 matches no expected value, so a component that left the rate untouched would fail,
        // also in the -1 case.
        Application::SetTargetFrameRate(7);
        eng().CreateGameObject("Screen")->AddComponent<LoadingScene>();
        // No frame has run since AddComponent, so the rate has to be set while the component is
        // being added.
        EXPECT_EQ(Application::targetFrameRate(), c.target) << "LoadingScene at " << c.refresh;
        Application::SetTargetFrameRate(7);
        // It has no slider or sound here; setting the rate must not depend on them.
        eng().CreateGameObject("Timed")->AddComponent<LoadingManager>();
        EXPECT_EQ(Application::targetFrameRate(), c.target) << "LoadingManager at " << c.refresh;
    }
}

}  // namespace
