#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/storage/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

// The stand-in key shipped in the account settings.
std::string AppConfigDevKeyForTest() {
    return "SkyrollDevKey000000000";
}

// Runs the built game and returns its exit code; stderr goes to err.
int RunGame(const std::string& args, std::string& err) {
    fs::path errFile =
        fs::temp_directory_path() / ("skyroll-bin-" + std::to_string(::getpid()) + ".err");
    std::string cmd = std::string(SKYROLL_BINARY) + " " + args + " 2> " + errFile.string();
    int status = std::system(cmd.c_str());
    std::ifstream in(errFile);
    err.assign(std::istreambuf_iterator<char>(in), {});
    fs::remove(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class BinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skyroll-bin-" + std::to_string(::getpid()));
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
    EXPECT_EQ(attribution.find(AppConfigDevKeyForTest()), std::string::npos)
        << "the developer key stays out";
}

// A start checks only what it loads; --check-assets loads every file and names each bad one.
TEST_F(BinaryTest, CheckAssetsNamesABadTemplateThatAStartDoesNotLoad) {
    fs::copy(SKYROLL_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
    const std::string args =
        " --assets " + (dir / "assets").string() + " --data-dir " + (dir / "data").string();
    std::string err;
    EXPECT_EQ(RunGame("--check-assets" + args, err), 0) << err;
    EXPECT_EQ(err, "");
    fs::create_directories(dir / "assets/templates");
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
        fs::remove_all(dir / "assets");
        fs::copy(SKYROLL_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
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
