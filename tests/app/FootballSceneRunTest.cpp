#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

// `skyroll --headless --scene FootballScene --frames 1200`: twenty seconds of a match, from the
// search through the bot's play, and a clean exit with nothing on stderr.
TEST(FootballSceneRun, AHeadlessMatchRunsAndExitsCleanly) {
    const fs::path dir =
        fs::temp_directory_path() / ("skyroll-football-bin-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path err = dir / "stderr.txt";
    const std::string cmd = std::string(SKYROLL_BINARY) +
                            " --headless --scene FootballScene --frames 1200 --data-dir " +
                            (dir / "data").string() + " 2> " + err.string();
    const int status = std::system(cmd.c_str());
    std::ifstream in(err);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    fs::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(text, "");
}
