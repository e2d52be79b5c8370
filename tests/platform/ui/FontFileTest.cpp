/*
 * Loads a template whose font file holds plain text and checks that the load gives null with a
 * single error line naming both the template and the font.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"

namespace engine::test {

// A damaged font is named itself in the line, not only the scene that uses it.
TEST_F(UiFixture, ADamagedFontFileIsNamedInTheLine) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("skyroll-font-" + std::to_string(::getpid()));
    fs::create_directories(dir / "fonts");
    fs::create_directories(dir / "templates");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // load.
    std::ofstream(dir / "fonts/Broken.ttf", std::ios::binary) << "not a font at all";
    std::ofstream(dir / "templates/Label.json") << R"({"objects": [{"name": "Label",
        "components": [{"type": "RectTransform"}, {"type": "Text",
        "fields": {"text": "hi", "font": "fonts/Broken.ttf"}}]}]})";
    std::string oldRoot = Resources::Root();
    Resources::SetRoot(dir.string());
    std::vector<std::string> errors;
    int sink = Debug::AddSink([&](LogLevel l, std::string_view m) {
        if (l == LogLevel::Error) errors.emplace_back(m);
    });
    EXPECT_EQ(Resources::Get().LoadObject("templates/Label"), nullptr);
    Debug::RemoveSink(sink);
    // The resource root is shared state, so it is put back before the ASSERT, which may leave the
    // test early.
    Resources::SetRoot(oldRoot);
    fs::remove_all(dir);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("templates/Label.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("fonts/Broken.ttf"), std::string::npos) << errors[0];
}

}  // namespace engine::test
