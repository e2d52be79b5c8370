/*
 * Runs the built game as a separate process and judges it from outside: by its exit code, its
 * stderr text and the files it leaves in the data folder. The fixture gives each test an empty
 * temporary folder; a test first writes settings, assets or a recording there, then calls RunGame,
 * then reads the results back. Exit code 0 stands for a run that went through and 2 for one that
 * was refused. Since stderr is part of the contract, most tests also check that it is empty or
 * holds exactly one line.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

// The stand-in key shipped in the account settings.
std::string AppConfigDevKeyForTest() {
    return "SkyrollDevKey000000000";
}

// Runs the built game and returns its exit code; stderr goes to err.
int RunGame(const std::string& args, std::string& err) {
    // The process id keeps test processes that run side by side apart. The file lies next to the
    // fixture's folder, not in it, so a test that clears its folder leaves it alone.
    fs::path errFile =
        fs::temp_directory_path() / ("skyroll-bin-" + std::to_string(::getpid()) + ".err");
    // The shell splits args at spaces, so a value that holds one must bring its own quotes, as the
    // "Level 99" case does.
    std::string cmd = std::string(SKYROLL_BINARY) + " " + args + " 2> " + errFile.string();
    int status = std::system(cmd.c_str());
    std::ifstream in(errFile);
    // Assigning replaces the earlier text, so one string can serve several runs in a test.
    err.assign(std::istreambuf_iterator<char>(in), {});
    fs::remove(errFile);
    // The wait status is not the exit code itself: on Linux, exit code 2 arrives as 512. If the
    // shell did not exit normally the result is -1, which equals neither code the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class BinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skyroll-bin-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would otherwise bring old
        // preferences and logs into this test.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(BinaryTest, HeadlessRunOfTheShippedGameStartsItsServicesAndReports) {
    {
        // A player who last came long ago: the day counter has something to report.
        engine::PrefsStore prefs((dir / "data").string());
        // The store lives only in this block, so it is gone before the game opens the same folder.
        // Four days are stored and the last visit is long past, so this start counts as one more:
        // 4 + 1 gives the "5" looked for below.
        prefs.SetInt("LastVisitTime", 20000101);
        prefs.SetInt("TotalDays", 4);
    }
    std::string err;
    EXPECT_EQ(RunGame("--headless --frames 600 --data-dir " + (dir / "data").string(), err), 0)
        << err;
    std::string analytics = ReadAll(dir / "data/analytics.jsonl");
    EXPECT_NE(analytics.find("\"days_playing\",\"parameters\":{\"value\":\"5\"}"),
              std::string::npos)
        << analytics;
    std::string attribution = ReadAll(dir / "data/attribution.jsonl");
    EXPECT_NE(attribution.find("\"start\""), std::string::npos) << attribution;
    // Here npos is the passing result: the key must not appear anywhere in the attribution log.
    EXPECT_EQ(attribution.find(AppConfigDevKeyForTest()), std::string::npos)
        << "the developer key stays out";
}

// A start checks only what it loads; --check-assets loads every file and names each bad one.
TEST_F(BinaryTest, CheckAssetsNamesABadTemplateThatAStartDoesNotLoad) {
    fs::copy(SKYROLL_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
    const std::string args =
        " --assets " + (dir / "assets").string() + " --data-dir " + (dir / "data").string();
    std::string err;
    // The untouched copy has to pass first; only then can the later exit code 2 be put down to
    // Broken.json alone.
    EXPECT_EQ(RunGame("--check-assets" + args, err), 0) << err;
    EXPECT_EQ(err, "");
    fs::create_directories(dir / "assets/templates");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game reads it.
    std::ofstream(dir / "assets/templates/Broken.json")
        << R"({"objects": [{"name": "Broken", "components": [{"type": "Camera", "fields": {"feildOfView": 60}}]}]})";
    EXPECT_EQ(RunGame("--check-assets" + args, err), 2);
    EXPECT_NE(err.find("Broken.json"), std::string::npos) << err;
    EXPECT_NE(err.find("feildOfView"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(RunGame("--headless --frames 5" + args, err), 0) << "nothing uses it: " << err;
    EXPECT_EQ(RunGame("--frames many", err), 2);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// Counts newline characters, so "a\nb" gives 1. Expecting one line therefore also requires the
// message to end with a newline.
int Lines(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

TEST_F(BinaryTest, AccountSettingsInTheDataFolderAreUsedAtStartUp) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data/account.json") << R"({"AppFlyerAppId": "com.example.mine"})";
    std::string err;
    EXPECT_EQ(RunGame("--headless --frames 60 --data-dir " + (dir / "data").string(), err), 0)
        << err;
    std::string attribution = ReadAll(dir / "data/attribution.jsonl");
    EXPECT_NE(attribution.find("\"appId\":\"com.example.mine\""), std::string::npos) << attribution;
    EXPECT_EQ(err, "");
}

// A mistake in a settings file of the data folder is worth a line even with the log off; the
// game goes on with its defaults.
TEST_F(BinaryTest, AMistakeInASettingsFileIsOneLineOnStderr) {
    // Each text is well-formed JSON, so it is the content that is wrong, not the syntax: an
    // unusable number, an array at the top level, a number as a key.
    const std::pair<const char*, const char*> FILES[] = {
        {"sdk.json", R"({"ads": {"fill": 7}})"},
        {"remote_config.json", R"([1, 2])"},
        {"account.json", R"({"MaxSdkKey": 5})"},
    };
    for (auto& [name, text] : FILES) {
        SCOPED_TRACE(name);
        // Without a fresh folder the previous file's mistake would still be there and add a second
        // line.
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        std::ofstream(dir / "data" / name) << text;
        std::string err;
        EXPECT_EQ(RunGame("--headless --frames 30 --data-dir " + (dir / "data").string(), err), 0);
        EXPECT_EQ(Lines(err), 1) << err;
        EXPECT_NE(err.find(name), std::string::npos) << err;
    }
}

// Each mistake on the command line is refused before anything runs: exit 2 and one line that
// says what is wrong (and what would do).
TEST_F(BinaryTest, CommandLineMistakesExitTwoWithOneLineThatSaysWhy) {
    struct Case {
        std::string args;
        // Every one of these fragments must occur in the single line, in no particular order.
        std::vector<std::string> said;
    };
    const std::string data = " --data-dir " + (dir / "data").string();
    const Case CASES[] = {
        {"--frames 1 --screenshot " + (dir / "no/such/shot.png").string(),
         {(dir / "no/such").string(), "does not exist"}},
        {"--headless --frames 1 --screenshot " + (dir / "shot.png").string(), {"--headless"}},
        {"--headless --frames 1 --scene Nowhere", {"Nowhere", "Loading", "Gameplay", "LevelTest"}},
        {"--headless --frames 1 --level \"Level 99\"", {"Level 99", "Level 1", "Level 12"}},
        {"--headless --frames 1 --record " + (dir / "no/such/rec.jsonl").string(),
         {"rec.jsonl", "No such file or directory"}},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.args);
        std::string err;
        EXPECT_EQ(RunGame(c.args + data, err), 2);
        EXPECT_EQ(Lines(err), 1) << err;
        for (const std::string& part : c.said)
            EXPECT_NE(err.find(part), std::string::npos) << part << " in " << err;
    }
    // The folder for this picture exists, so a run that had got as far as drawing could have
    // written it.
    EXPECT_FALSE(fs::exists(dir / "shot.png"));
}

TEST_F(BinaryTest, ABuildListNamingAMissingSceneExitsTwoNamingIt) {
    fs::copy(SKYROLL_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
    // The first two scenes are real, so the line has to single out the third entry.
    std::ofstream(dir / "assets/build.json")
        << R"({"scenes": ["scenes/Loading", "scenes/Gameplay", "scenes/Lost"]})";
    std::string err;
    EXPECT_EQ(RunGame("--headless --frames 600 --assets " + (dir / "assets").string() +
                          " --data-dir " + (dir / "data").string(),
                      err),
              2);
    EXPECT_EQ(Lines(err), 1) << err;
    EXPECT_NE(err.find("scenes/Lost"), std::string::npos) << err;
}

// A recording made in the window plays back at its own speed: the headless host takes each
// recorded frame time while the recording lasts, then --frame-time again. Seen by recording the
// replayed run.
TEST_F(BinaryTest, HeadlessReplayStepsTheRecordedFrameTimes) {
    const float DT[] = {0.05f, 0.1f, 0.0125f, 0.05f};
    {
        // The block closes the recording before the game opens it. The header line comes first,
        // then one line for each frame, with no touches because only the times matter here.
        std::ofstream in(dir / "in.jsonl");
        in << R"({"skyrollInput":1,"screen":[540,960]})"
           << "\n";
        for (int f = 0; f < 4; ++f)
            in << R"({"frame":)" << f << R"(,"dt":)" << DT[f] << R"(,"touches":[]})"
               << "\n";
    }
    std::string err;
    ASSERT_EQ(RunGame("--headless --frames 6 --frame-time 0.02 --input " +
                          (dir / "in.jsonl").string() + " --record " +
                          (dir / "out.jsonl").string() + " --data-dir " + (dir / "data").string(),
                      err),
              0)
        << err;
    std::ifstream out(dir / "out.jsonl");
    std::vector<float> played;
    for (std::string line; std::getline(out, line);) {
        auto j = nlohmann::json::parse(line);
        // The header of the new recording has no "dt" and is skipped, leaving one entry for each
        // frame.
        if (j.contains("dt")) played.push_back(j["dt"].get<float>());
    }
    // Six frames are asked for and four are recorded, so the last two fall back to 0.02. The
    // floats are compared exactly, so a time rounded on its way through the replay and the new
    // recording would fail.
    EXPECT_EQ(played, (std::vector<float>{0.05f, 0.1f, 0.0125f, 0.05f, 0.02f, 0.02f}));
}

TEST_F(BinaryTest, TheDevelopmentScenesStartFromTheCommandLine) {
    // The runs share one data folder, so the later scenes start on whatever the earlier ones
    // saved.
    for (const char* scene : {"Showcase", "BallShowcase", "Traps"}) {
        SCOPED_TRACE(scene);
        std::string err;
        EXPECT_EQ(RunGame(std::string("--headless --frames 30 --scene ") + scene + " --data-dir " +
                              (dir / "data").string(),
                          err),
                  0);
        EXPECT_EQ(err, "");
    }
}

// A broken scene of the build list is refused with its one line when a start loads it.
TEST_F(BinaryTest, ABrokenSceneIsRefusedWithOneLineWhenStarted) {
    struct Case {
        const char* file;
        const char* args;
    };
    const Case cases[] = {
        {"scenes/Loading.json", ""},  // the first scene of the build list
        {"scenes/Gameplay.json", " --scene Gameplay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Restores the scene broken in the previous turn. Otherwise Loading would still be bad in
        // the Gameplay case, and the copy would fail on files that already exist.
        fs::remove_all(dir / "assets");
        fs::copy(SKYROLL_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
        // Opening the stream truncates the file, so the bad scene replaces the shipped one
        // completely.
        std::ofstream(dir / "assets" / c.file)
            << R"({"objects": [{"name": "Bad", "components": [{"type": "Camera", "fields": {"feildOfView": 60}}]}]})";
        std::string err;
        EXPECT_EQ(RunGame("--headless --frames 5 --assets " + (dir / "assets").string() +
                              " --data-dir " + (dir / "data").string() + c.args,
                          err),
                  2);
        EXPECT_NE(err.find(fs::path(c.file).filename().string()), std::string::npos) << err;
        EXPECT_NE(err.find("feildOfView"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

}  // namespace
