#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "LevelSetFixture.h"
#include "TouchDriver.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplay.h"
#include "platform/vcam/VirtualCamera.h"

namespace {

// Simulated seconds a level may take, falls and retries included.
constexpr float TIME_LIMIT = 240.f;

class LevelRunTest : public LevelSetTest {
protected:
    struct Outcome {
        std::vector<engine::Transform*> checkPoints;  // in the order passed
        int fallen = 0;
        int completed = 0;
        float seconds = 0.f;
    };

    void Watch(Outcome& out) {
        subscriptions.push_back(BallController::OnCheckPoint().Subscribe(
            [&out](engine::Transform* const& t) { out.checkPoints.push_back(t); }));
        subscriptions.push_back(
            BallController::OnFallen().Subscribe([&out](const bool&) { ++out.fallen; }));
        subscriptions.push_back(
            BallController::OnLevelComplete().Subscribe([&out](const bool&) { ++out.completed; }));
    }

    // Every checkpoint of the level was passed, in course order, and the finish was reached.
    void ExpectFinished(BaseLevel* level, const Outcome& out) {
        EXPECT_EQ(out.completed, 1) << "reached the finish gate in " << out.seconds << " s";
        std::vector<engine::Transform*> firsts;
        for (engine::Transform* t : out.checkPoints)
            if (std::find(firsts.begin(), firsts.end(), t) == firsts.end()) firsts.push_back(t);
        std::vector<engine::Transform*> expected;
        for (engine::Transform* t : level->checkPointParent->children())
            if (t != level->firstCheckPoint.get()) expected.push_back(t);
        // The ball starts on the first checkpoint; passing it is not required to count.
        firsts.erase(std::remove(firsts.begin(), firsts.end(), level->firstCheckPoint.get()),
                     firsts.end());
        EXPECT_EQ(firsts, expected) << "every checkpoint once, in order";
    }

    static std::string Recording(int number) {
        return (InputsDir() / (LevelName(number) + ".jsonl")).string();
    }
};

// Each level runs on an engine of its own from its very first frame, as the game's binary plays
// `--level`, so a committed recording replays the same through the binary and here.
class LevelRun : public LevelRunTest, public ::testing::WithParamInterface<int> {};

// The steering driver finishes every level by touch alone. Its touches are recorded; with
// SKYROLL_RECORD_LEVELS=1 they replace the committed recordings.
TEST_P(LevelRun, TheDriverFinishesTheLevelByTouch) {
    const int number = GetParam();
    const bool keep = std::getenv("SKYROLL_RECORD_LEVELS") != nullptr;
    const std::string path =
        keep ? Recording(number) : TempDir() + "/" + LevelName(number) + ".jsonl";
    ASSERT_TRUE(LoadLevelScene(LevelName(number))) << LogText();
    ASSERT_TRUE(engine::InputRecorder::Start(path));
    Step();  // the driver builds the level; the ball is not steerable yet
    BaseLevel* level = engine::FindObjectOfType<BaseLevel>();
    ASSERT_NE(level, nullptr) << LogText();
    TouchDriver touch(level);
    ASSERT_GE(touch.routePoints(), 4u);
    engine::VirtualCamera* camera = driver->followCamera.get();
    ASSERT_NE(camera, nullptr);
    Outcome out;
    Watch(out);
    const float start = engine::Time::time();
    int attempt = 0;
    while (out.completed == 0 && engine::Time::time() - start < TIME_LIMIT) {
        if (out.fallen != attempt) {
            attempt = out.fallen;
            touch.SetAttempt(attempt);
        }
        touch.Drive(CurrentBall(), camera, engine::Time::time());
        Step();
    }
    touch.Lift();
    Step();
    engine::InputRecorder::Stop();
    out.seconds = engine::Time::time() - start;
    ExpectFinished(level, out);
    std::printf("%s: %.1f s, %d falls\n", LevelName(number).c_str(), out.seconds, out.fallen);
}

// The committed recordings replayed on the headless host still finish every level: a change
// to a level, a trap or the ball that breaks one shows here.
TEST_P(LevelRun, TheRecordedTouchesStillFinishTheLevel) {
    const int number = GetParam();
    ASSERT_TRUE(std::filesystem::exists(Recording(number))) << Recording(number);
    ASSERT_TRUE(LoadLevelScene(LevelName(number))) << LogText();
    Outcome out;
    Watch(out);
    std::string error;
    ASSERT_TRUE(engine::InputReplay::Load(Recording(number), error)) << error;
    float dt = 0.f;
    while (engine::InputReplay::NextFrameDelta(dt))
        eng().Frame(dt);
    engine::InputReplay::Stop();
    out.seconds = engine::Time::time();
    BaseLevel* level = engine::FindObjectOfType<BaseLevel>();
    ASSERT_NE(level, nullptr);
    ExpectFinished(level, out);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelRun, ::testing::Range(1, 13),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
