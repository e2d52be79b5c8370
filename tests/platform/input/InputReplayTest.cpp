/*
 * Records a scripted play session to a file, replays it on a fresh engine and demands the same
 * touches, poses, times, back key and typed text in every frame. PlayLive injects input and steps
 * a headless host while the recorder runs; Replay hands the file's frame times to Engine::Frame.
 * Both collect one FrameLog per frame, and ExpectSameRun compares the two lists. Other tests use
 * small handwritten files to pin down how a replay takes over from live input and which lines the
 * loader refuses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplay.h"

using namespace engine;

namespace {

// A scripted scene: the object follows finger 0's drag with smoothing and turns in the fixed
// steps, so any drift in touches, frame times or step counts shows in its pose.
class Dragged : public Component {
public:
    // SmoothDamp reads and updates velocity on each call, so it must live as long as the object. A
    // difference in one frame is therefore carried into the frames after it instead of fading from
    // the log.
    Vector3 target{0.f};
    Vector3 velocity{0.f};
    float spin = 0.f;
    void Update() override {
        // The index is a place in the list, not a finger id; it means finger 0 here because
        // PlayLive puts that finger down first. The count is checked first because the list may be
        // empty. Only Moved frames add to the target, so a shift that comes with the lift is not
        // counted.
        if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Moved) {
            Vector2 d = Input::GetTouch(0).deltaPosition;
            // Pixels become a fraction of the screen, then world units: a 54 pixel drag on a 540
            // pixel wide screen moves the target by 1. The pose thus depends on the screen size as
            // well as on the touches.
            target += Vector3(d.x / Screen::width(), 0.f, d.y / Screen::height()) * 10.f;
        }
        transform()->SetPosition(Mathf::SmoothDamp(transform()->position(), target, velocity, 0.4f,
                                                   Mathf::Infinity, Time::deltaTime()));
    }
    void FixedUpdate() override {
        // With the object at x = 1 this adds 90 degrees per simulated second. The sum depends on
        // how many fixed steps ran and where the object stood at each, so one step more or less
        // changes the rotation.
        spin += transform()->position().x * 90.f * Time::fixedDeltaTime();
        transform()->SetRotation(Quat::Euler(0.f, spin, 0.f));
    }
};

// What one frame showed, taken after that frame has run. Capture fills it by position, so the
// order of the fields here and in its braces must stay the same.
struct FrameLog {
    std::vector<Touch> touches;
    Vector3 position;
    Quaternion rotation;
    float time;
    bool escapeDown;
    std::string typed;
};

// List order counts too: the same fingers in another order are a difference. The touch's deltaTime
// is not compared.
bool SameTouches(const std::vector<Touch>& a, const std::vector<Touch>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].fingerId != b[i].fingerId || a[i].phase != b[i].phase ||
            a[i].position != b[i].position || a[i].deltaPosition != b[i].deltaPosition)
            return false;
    return true;
}

// The ASSERT macros return from this helper at the first frame that differs, which keeps one early
// drift from being reported again for every later frame. They do not end the calling test, which
// goes on to its next line.
void ExpectSameRun(const std::vector<FrameLog>& a, const std::vector<FrameLog>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        ASSERT_TRUE(SameTouches(a[i].touches, b[i].touches));
        // Bit for bit, not nearly.
        ASSERT_EQ(a[i].position, b[i].position);
        ASSERT_EQ(a[i].rotation, b[i].rotation);
        ASSERT_EQ(a[i].time, b[i].time);
        ASSERT_EQ(a[i].escapeDown, b[i].escapeDown);
        ASSERT_EQ(a[i].typed, b[i].typed);
    }
}

class InputReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sinks still receive messages with the log switched off, and the tests rely on that to
        // count errors.
        Debug::SetLogEnabled(false);
        sink_ = Debug::AddSink([this](LogLevel l, std::string_view m) {
            if (l == LogLevel::Error) errors.emplace_back(m);
        });
        // The test's name is part of the folder, so tests of this fixture don't share files.
        // Clearing it first removes what an aborted run may have left behind.
        dir_ = std::filesystem::temp_directory_path() /
               ("skyroll-replay-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The sink captures this, so it has to be gone before the fixture is destroyed.
        Debug::RemoveSink(sink_);
        std::filesystem::remove_all(dir_);
    }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before the path is handed out.
        std::ofstream(PathOf(name)) << text;
        return PathOf(name);
    }

    static FrameLog Capture(Dragged* d) {
        return {Input::touches(), d->transform()->position(),         d->transform()->rotation(),
                Time::time(),     Input::GetKeyDown(KeyCode::Escape), Input::inputString()};
    }

    // A played session on its own engine: a drag with two fingers, a back press and some typing
    // (quotes and a two-byte letter, which the file must escape and keep whole), at an
    // uneven frame rate as a real window gives, recorded to `recordTo`.
    std::vector<FrameLog> PlayLive(const std::string& recordTo, HostSettings settings = {}) {
        Engine e(settings);
        HeadlessHost host(e);
        auto* d = e.CreateGameObject("dragged")->AddComponent<Dragged>();
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(InputRecorder::Start(recordTo));
        std::vector<FrameLog> out;
        for (int i = 0; i < 90; ++i) {
            // Jumps about between 100 and 218.8 without any randomness: i = 5 gives 25 and x =
            // 182.5, i = 7 gives 49 % 37 = 12 and x = 139.6.
            float x = 100.f + static_cast<float>(i * i % 37) * 3.3f;
            if (i == 2) Input::InjectTouchDown(0, {100.f, 200.f});
            // Every fourth frame sends no move, so the recording also holds frames in which finger
            // 0 rests.
            if (i > 2 && i < 60 && i % 4 != 0) Input::InjectTouchMove(0, {x, 200.f + i * 1.7f});
            if (i == 10) Input::InjectTouchDown(1, {400, 400});
            if (i == 30) Input::InjectTouchUp(1, {401, 400});
            if (i == 45) Input::InjectKeyDown(KeyCode::Escape);
            if (i == 46) Input::InjectKeyUp(KeyCode::Escape);
            if (i == 50) Input::InjectText("Zo\xC3\xAB \"q\"\\");
            if (i == 51) Input::InjectText("b");
            // The last 29 frames run without a touch while the smoothing still moves the object,
            // so the recording must keep frame times even where there is no input.
            if (i == 60) Input::InjectTouchUp(0, {x, 300});
            // Three frames take about 0.033, 0.017 and 0.021 seconds. The input above is injected
            // before the step, so it belongs to frame i and shows in out[i].
            host.SetFrameTime(i % 3 == 0 ? 1.f / 30.f : (i % 3 == 1 ? 1.f / 60.f : 0.021f));
            host.Step();
            out.push_back(Capture(d));
        }
        InputRecorder::Stop();
        return out;
    }

    // Needs no host: the file supplies both input and frame times. The new engine starts its clock
    // and scene afresh, as PlayLive's did, which the exact comparison of times and poses relies
    // on.
    std::vector<FrameLog> Replay(const std::string& path, HostSettings settings = {}) {
        Engine e(settings);
        auto* d = e.CreateGameObject("dragged")->AddComponent<Dragged>();
        std::string error;
        EXPECT_TRUE(InputReplay::Load(path, error)) << error;
        std::vector<FrameLog> out;
        float dt = 0.f;
        // The file decides how many frames run. A lost or extra one shows as a different list size
        // in ExpectSameRun.
        while (InputReplay::NextFrameDelta(dt)) {
            e.Frame(dt);
            out.push_back(Capture(d));
        }
        EXPECT_TRUE(InputReplay::IsFinished());
        return out;
    }

    std::vector<std::string> errors;

private:
    int sink_ = 0;
    std::filesystem::path dir_;
};

TEST_F(InputReplayTest, ReplayReproducesTheRecordedSessionExactly) {
    std::string file = PathOf("session.jsonl");
    std::vector<FrameLog> live = PlayLive(file);
    ASSERT_GT(live[40].position.x, 0.5f);  // the drag did move the object
    ASSERT_EQ(live[50].typed, "Zo\xC3\xAB \"q\"\\") << "typed before frame 50, read in it";
    ASSERT_EQ(live[52].typed, "");
    std::vector<FrameLog> first = Replay(file);
    // The second replay must match the first, which would catch state that one run leaves behind
    // for the next.
    std::vector<FrameLog> second = Replay(file);
    ExpectSameRun(live, first);
    ExpectSameRun(first, second);
    EXPECT_TRUE(errors.empty());
}

// The target moves by fractions of the screen: a 54 pixel drag is worth 0.5 at a width of 1080 but
// 1 at 540. The poses can only match if the replay uses the size stored in the recording.
TEST_F(InputReplayTest, HeadlessReplayTakesTheRecordedScreenSize) {
    HostSettings phone;
    phone.screenWidth = 1080;
    phone.screenHeight = 2340;
    phone.safeArea = {0, 0, 1080, 2340};
    std::string file = PathOf("phone.jsonl");
    std::vector<FrameLog> live = PlayLive(file, phone);
    // Replayed on a host set up for another screen: the drag fractions must still match.
    ExpectSameRun(live, Replay(file));
}

TEST_F(InputReplayTest, ReplayedFramesOverrideLiveInput) {
    // The blank line between the two frames must be skipped, not counted as a frame, hence the
    // count of 2 below.
    std::string file = Write("one.jsonl",
                             "{\"skyrollInput\":1,\"screen\":[540,960]}\n"
                             "{\"frame\":0,\"dt\":0.02,\"touches\":[{\"id\":2,\"phase\":\"Began\","
                             "\"x\":5,\"y\":6}]}\n"
                             "\n"
                             "{\"frame\":1,\"dt\":0.02,\"touches\":[],\"keyDown\":[\"Space\"]}\n");
    Engine e;
    HeadlessHost host(e);
    std::string error;
    ASSERT_TRUE(InputReplay::Load(file, error)) << error;
    EXPECT_EQ(InputReplay::frameCount(), 2);
    // A live touch competing with the recorded one. The next frame must show finger 2 alone.
    Input::InjectTouchDown(0, {1, 1});
    host.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));  // dx, dy may be left out
    EXPECT_FALSE(Input::GetMouseButtonDown(0));                  // finger 2 is no mouse
    host.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // Finished as soon as the last recorded frame has been used; the step after that is the one
    // that ends playing.
    EXPECT_TRUE(InputReplay::IsFinished());
    host.Step();  // past the end: live input again, the replay is over
    EXPECT_FALSE(InputReplay::IsPlaying());
    Input::InjectTouchDown(0, {1, 1});
    host.Step();
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputReplayTest, BadLinesAreRefusedNamingFileAndLine) {
    const std::string head = "{\"skyrollInput\":1}\n";
    const std::string good = "{\"frame\":0,\"dt\":0.02}\n";
    struct Case {
        std::string text;
        std::string where;   // file:line
        std::string reason;  // part of the message
    };
    const std::vector<Case> cases = {
        {head + "{\"frame\":0,\"dt\":0.02", ":2:", "not a JSON object"},
        {head + "[1,2]\n", ":2:", "not a JSON object"},
        {"{\"skyrollInput\":2}\n", ":1:", "version 2"},
        {head + "{\"skyrollInput\":1,\"screen\":[0,5]}\n", ":2:", "screen"},
        {head + good + "{\"frame\":2,\"dt\":0.02}\n", ":3:", "frame 1 was due"},
        {head + "{\"dt\":0.02}\n", ":2:", "no \"frame\""},
        {head + "{\"frame\":0,\"dt\":-1}\n", ":2:", "negative"},
        {head + "{\"frame\":0}\n", ":2:", "no \"dt\""},
        {head + "{\"frame\":0,\"dt\":0.02,\"touches\":{}}\n", ":2:", "not a list"},
        {head + "{\"frame\":0,\"dt\":0.02,\"touches\":[{\"id\":0,\"phase\":\"Held\",\"x\":1,"
                "\"y\":1}]}\n",
         ":2:", "unknown phase \"Held\""},
        {head + "{\"frame\":0,\"dt\":0.02,\"touches\":[{\"id\":0,\"phase\":\"Moved\",\"x\":1}]}\n",
         ":2:", "touch 0 has no \"y\""},
        {head + "{\"frame\":0,\"dt\":0.02,\"touches\":[{\"id\":-1,\"phase\":\"Moved\",\"x\":1,"
                "\"y\":1}]}\n",
         ":2:", "finger \"id\""},
        {head + "{\"frame\":0,\"dt\":0.02,\"touches\":[{\"id\":0,\"phase\":\"Moved\",\"x\":1,"
                "\"y\":\"up\"}]}\n",
         ":2:", "not a number"},
        {head + "{\"frame\":0,\"dt\":0.02,\"touches\":[{\"id\":3,\"phase\":\"Moved\",\"x\":1,"
                "\"y\":1},{\"id\":3,\"phase\":\"Moved\",\"x\":1,\"y\":1}]}\n",
         ":2:", "appears twice"},
        {head + good + "{\"frame\":1,\"dt\":0.02,\"keyDown\":[\"Hyper\"]}\n", ":3:", "unknown key"},
        {head + good + "{\"frame\":1,\"dt\":0.02,\"text\":5}\n", ":3:", "\"text\" is not a string"},
        {good + head, ":2:", "header after"},
    };
    Engine e;
    HeadlessHost host(e);
    std::string error;
    // A valid replay of two frames is loaded first, so that each refused file below can be shown
    // to leave it in place.
    ASSERT_TRUE(
        InputReplay::Load(Write("good.jsonl", head + good + "{\"frame\":1,\"dt\":0.02}\n"), error))
        << error;
    ASSERT_EQ(InputReplay::frameCount(), 2);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].text);
        std::string name = "bad" + std::to_string(i) + ".jsonl";
        std::string path = Write(name, cases[i].text);
        // Cleared per case, so the count below proves that one failed load logs exactly one error.
        errors.clear();
        EXPECT_FALSE(InputReplay::Load(path, error));
        // For the first case this looks for "bad0.jsonl:2:" in the message.
        EXPECT_NE(error.find(name + cases[i].where), std::string::npos) << error;
        EXPECT_NE(error.find(cases[i].reason), std::string::npos) << error;
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], error);
        // The replay loaded before is untouched.
        EXPECT_EQ(InputReplay::frameCount(), 2);
        EXPECT_TRUE(InputReplay::IsPlaying());
    }
    // A file that can't be opened has no line to name, so only its name is expected.
    EXPECT_FALSE(InputReplay::Load(PathOf("missing.jsonl"), error));
    EXPECT_NE(error.find("missing.jsonl"), std::string::npos);
}

TEST_F(InputReplayTest, RecorderRefusesAPathItCannotWrite) {
    Engine e;
    // SetUp has just emptied the folder, so the parent directories can't exist, and the recorder
    // must fail rather than create them.
    EXPECT_FALSE(InputRecorder::Start(PathOf("no/such/dir/run.jsonl")));
    EXPECT_FALSE(InputRecorder::IsRecording());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("run.jsonl"), std::string::npos);
}

}  // namespace
