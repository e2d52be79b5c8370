/*
 * Drives SceneUtilities::LoadSceneAsync through a small coroutine and checks its progress reports,
 * load modes, failures and the lifetime of the sink. AwaitLoad turns the outcome of a load into
 * two locals of the test, done and error, which are read after the fixture has stepped enough
 * frames. The tests boot first, start the load, step and then check.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LoadingFixture.h"
#include "framework/app/IProgress.h"
#include "framework/app/SceneUtilities.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {

struct Recorder : IProgress<float> {
    std::vector<std::pair<int64_t, float>> reports;  // frame, value
    void Report(float value) override { reports.push_back({Time::frameCount(), value}); }
};

// A sink that lives on a scene object and counts into the test's counter.
class ProgressListener : public Component, public IProgress<float> {
public:
    // Must be set before the first report, since Report dereferences it unchecked. The counter
    // itself belongs to the test, so it can still be read after this component is destroyed.
    int* count = nullptr;
    void Report(float) override { ++*count; }
};

// Awaits a load and keeps what it failed with.
Task AwaitLoad(std::string scene, IProgress<float>* sink, LoadSceneMode mode, bool& done,
               std::string& error) {
    // An exception from the load is rethrown at co_await, so it has to be caught here to reach the
    // test as text. The scene name is taken by value because the coroutine can outlive the
    // caller's temporary string; done and error are references and must outlive the load.
    try {
        co_await SceneUtilities::LoadSceneAsync(std::move(scene), sink, mode);
    } catch (const std::exception& e) {
        error = e.what();
    }
    // Reached on success and on failure alike: done means finished, and an empty error means it
    // worked.
    done = true;
}

const char* EMPTY_LOADING = R"({"objects": [{"name": "Loading Marker"}]})";

class SceneUtilitiesTest : public LoadingFixture {};

TEST(SceneUtilitiesNames, EveryPlayModeHasItsSceneName) {
    struct Case {
        const char* constant;
        const char* expected;
    };
    const Case CASES[] = {
        {SceneUtilities::MAIN_SCENE, "Gameplay"},
        {SceneUtilities::FOOTBALL_SCENE, "FootballScene"},
        {SceneUtilities::APPLE_SCENE, "AppleScene"},
        {SceneUtilities::FADING_SCENE, "FadingScene"},
        {SceneUtilities::RACING_SCENE, "RacingScene"},
        {SceneUtilities::BONUS_SCENE, "BonusScene"},
        {SceneUtilities::TIMING_SCENE, "TimingScene"},
        {SceneUtilities::RANDOM_SCENE, "RandomScene"},
    };
    for (const Case& c : CASES)
        EXPECT_STREQ(c.constant, c.expected);
}

TEST_F(SceneUtilitiesTest, ReportsRisingProgressOncePerFrameUntilTheSceneReplacesTheOldOne) {
    Boot(EMPTY_LOADING);
    SceneManager::Get().minimumLoadSeconds = 1.f;
    Recorder sink;
    bool done = false;
    std::string error;
    AwaitLoad(SceneUtilities::MAIN_SCENE, &sink, LoadSceneMode::Single, done, error).Forget();
    double at = StepUntilLoaded("Gameplay", 3.f);
    Step(2);

    ASSERT_GT(at, 0.0);
    EXPECT_NEAR(at, 1.0, 0.1) << "the minimum load time holds it back";
    EXPECT_TRUE(done);
    EXPECT_EQ(error, "");
    EXPECT_EQ(ActiveScene(), "Gameplay");
    EXPECT_EQ(SceneManager::GetSceneByName("Loading"), nullptr);
    ASSERT_GE(sink.reports.size(), 50u);
    // Starting at 1 gives every report a predecessor. A frame number exactly one higher rules out
    // both a second report in a frame and a frame without one.
    for (size_t i = 1; i < sink.reports.size(); ++i) {
        EXPECT_EQ(sink.reports[i].first, sink.reports[i - 1].first + 1) << "one report a frame";
        EXPECT_GE(sink.reports[i].second, sink.reports[i - 1].second) << "never goes back";
    }
    EXPECT_FLOAT_EQ(sink.reports.front().second, 0.f);
    // As the loop has shown that values never fall, this last value is also the highest: no report
    // of 1 is made.
    EXPECT_NEAR(sink.reports.back().second, 0.9f, 1e-5f) << "loaded, waiting for activation";
}

TEST_F(SceneUtilitiesTest, LoadsWithoutASink) {
    Boot(EMPTY_LOADING);
    bool done = false;
    std::string error;
    AwaitLoad(SceneUtilities::MAIN_SCENE, nullptr, LoadSceneMode::Single, done, error).Forget();
    Step(5);
    EXPECT_TRUE(done);
    EXPECT_EQ(error, "");
    EXPECT_EQ(ActiveScene(), "Gameplay");
}

TEST_F(SceneUtilitiesTest, AdditiveLoadKeepsTheLoadedScenes) {
    Boot(EMPTY_LOADING);
    bool done = false;
    std::string error;
    AwaitLoad(SceneUtilities::MAIN_SCENE, nullptr, LoadSceneMode::Additive, done, error).Forget();
    Step(5);
    EXPECT_TRUE(done);
    EXPECT_NE(SceneManager::GetSceneByName("Loading"), nullptr);
    EXPECT_NE(SceneManager::GetSceneByName("Gameplay"), nullptr);
    // An additive load does not change the active scene.
    EXPECT_EQ(ActiveScene(), "Loading");
}

TEST_F(SceneUtilitiesTest, AFailedLoadFailsTheTaskNamingTheScene) {
    struct Case {
        const char* what;
        std::vector<std::string> build;
        const char* gameplayFile;  // null: no file
    };
    const Case CASES[] = {
        {"not in the build list", {"scenes/Loading"}, R"({"objects": []})"},
        {"file missing", {"scenes/Loading", "scenes/Gameplay"}, nullptr},
        {"unknown component",
         {"scenes/Loading", "scenes/Gameplay"},
         R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})"},
        {"not JSON", {"scenes/Loading", "scenes/Gameplay"}, "{objects"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        // The cases share one directory. Without this the valid file written by the first case
        // would still be there for the "file missing" case.
        std::filesystem::remove(std::filesystem::path(TempDir()) / "scenes/Gameplay.json");
        if (c.gameplayFile) Write("scenes/Gameplay.json", c.gameplayFile);
        WriteBuild(c.build);
        Boot(EMPTY_LOADING);
        Recorder sink;
        bool done = false;
        std::string error;
        AwaitLoad(SceneUtilities::MAIN_SCENE, &sink, LoadSceneMode::Single, done, error).Forget();
        Step(5);
        EXPECT_TRUE(done);
        EXPECT_NE(error.find("'Gameplay'"), std::string::npos) << error;
        EXPECT_EQ(ActiveScene(), "Loading");
    }
}

TEST_F(SceneUtilitiesTest, ASinkOnADestroyedObjectHearsNoMore) {
    Boot(EMPTY_LOADING);
    SceneManager::Get().minimumLoadSeconds = 1.f;
    int count = 0;
    auto* listener = eng().CreateGameObject("Listener")->AddComponent<ProgressListener>();
    listener->count = &count;
    bool done = false;
    std::string error;
    // Additive mode keeps the loaded scenes, so the listener goes when the test destroys it and
    // not through the load.
    AwaitLoad(SceneUtilities::MAIN_SCENE, listener, LoadSceneMode::Additive, done, error).Forget();
    Step(10);
    int before = count;
    EXPECT_GE(before, 10);
    DestroyImmediate(listener->gameObject());
    // The load goes on without its sink. The listener must not be touched from here on, so only
    // the counter is compared.
    StepUntilLoaded("Gameplay", 3.f);
    Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(count, before);
}

}  // namespace
