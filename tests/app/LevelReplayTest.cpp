#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/SourcePaths.h"

namespace fs = std::filesystem;

namespace {

// Each committed level run, replayed through the game's binary as a person would try it:
// `skyroll --headless --level "Level N" --input "Level N.jsonl"`. The level is live (its traps
// move) and the replay steps the recorded frame times, so the run finishes here as in the tests.
class LevelReplay : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("skyroll-replay-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

int LineCount(const fs::path& p) {
    std::ifstream in(p);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        ++n;
    return n;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_P(LevelReplay, TheCommittedRunFinishesTheLevelThroughTheBinary) {
    const std::string level = "Level " + std::to_string(GetParam());
    const fs::path run = SourceDir() / "tests/gameplay/levelset/inputs" / (level + ".jsonl");
    ASSERT_TRUE(fs::exists(run)) << run;
    // Every recorded frame, then a second more.
    const int frames = LineCount(run) + 60;
    const fs::path out = dir / "out.txt", err = dir / "err.txt";
    const std::string cmd = std::string(SKYROLL_BINARY) + " --headless --frames " +
                            std::to_string(frames) + " --data-dir '" + (dir / "data").string() +
                            "' --level '" + level + "' --input '" + run.string() + "' > '" +
                            out.string() + "' 2> '" + err.string() + "'";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(err);
    EXPECT_EQ(ReadAll(out), "level finished: " + level + "\n") << ReadAll(err);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelReplay, ::testing::Range(1, 13),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
