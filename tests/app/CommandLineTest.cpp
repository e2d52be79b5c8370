/*
 * Feeds argument lists to CommandLine::Parse inside the test process, without starting the game.
 * Accepted lists are checked through the fields they fill, refused ones through a false result and
 * an error that is not empty and has no line break.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace {

// Parse gets its arguments as main would, so the program name goes in front. The vector is taken
// by value, which keeps that insertion out of the caller's table.
bool ParseArgs(std::vector<const char*> args, CommandLine& cmd, std::string& error) {
    args.insert(args.begin(), "skyroll");
    return cmd.Parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(CommandLineTest, GoodOptions) {
    CommandLine cmd;
    std::string error;
    ASSERT_TRUE(
        ParseArgs({"--headless", "--frames", "60", "--frame-time", "0.02", "--data-dir", "/tmp/d",
                   "--scene", "Gameplay", "--seed", "7", "--size", "720x1280", "--offline"},
                  cmd, error))
        << error;
    EXPECT_TRUE(cmd.headless);
    EXPECT_EQ(cmd.frames, 60);
    EXPECT_FLOAT_EQ(cmd.frameTime, 0.02f);
    EXPECT_EQ(cmd.dataDir, "/tmp/d");
    EXPECT_EQ(cmd.scene, "Gameplay");
    EXPECT_EQ(cmd.seed, 7u);
    EXPECT_EQ(cmd.width, 720);
    EXPECT_EQ(cmd.height, 1280);
    EXPECT_TRUE(cmd.offline);
}

TEST(CommandLineTest, BadOptionsSayWhatIsWrong) {
    // The rows cover a missing value, numbers out of range, words in place of numbers, a size
    // without a height, a size that is too small and an unknown option.
    const std::vector<std::vector<const char*>> bad = {
        {"--frames"},          {"--frames", "-1"},    {"--frames", "ten"},
        {"--frame-time", "0"}, {"--frame-time", "x"}, {"--size", "100"},
        {"--size", "10x10"},   {"--seed", "-3"},      {"--what"}};
    for (auto& args : bad) {
        CommandLine cmd;
        std::string error;
        EXPECT_FALSE(ParseArgs(args, cmd, error)) << args[0];
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// --level picks the level test scene; it takes a name with spaces and refuses another scene.
TEST(CommandLineTest, LevelOpensTheLevelTestScene) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        const char* scene;
        const char* level;
    };
    // The two options may come in either order. A bare --level selects LevelTest by itself, while
    // an empty or missing name is refused.
    const Case cases[] = {
        {{"--level", "Level 3"}, true, "LevelTest", "Level 3"},
        {{"--scene", "LevelTest", "--level", "Level 12"}, true, "LevelTest", "Level 12"},
        {{"--level", "Level 1", "--scene", "LevelTest"}, true, "LevelTest", "Level 1"},
        {{"--scene", "Gameplay"}, true, "Gameplay", ""},
        {{"--level", "Level 2", "--scene", "Gameplay"}, false, "", ""},
        {{"--level", ""}, false, "", ""},
        {{"--level"}, false, "", ""},
    };
    for (const Case& c : cases) {
        CommandLine cmd;
        std::string error;
        SCOPED_TRACE(c.args.back());
        ASSERT_EQ(ParseArgs(c.args, cmd, error), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(error.find('\n'), std::string::npos);
            // After a refusal the fields are not checked, so the empty names in those rows are
            // mere fillers.
            continue;
        }
        EXPECT_EQ(cmd.scene, c.scene);
        EXPECT_EQ(cmd.level, c.level);
    }
}

}  // namespace
