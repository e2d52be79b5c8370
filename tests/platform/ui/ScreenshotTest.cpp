#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "UiScreenshotFixture.h"
#include "platform/core/Log.h"
#include "platform/render/TextureLoader.h"
#include "platform/render/WindowHost.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine::test {

TEST_F(UiScreenshot, TextFilledBarAndButton) {
    WindowHost& window = engine->Service<WindowHost>();
    if (!window.Open("ui test", 540, 960)) GTEST_SKIP() << "no GL 3.3 window here";
    std::vector<std::string> errors;
    int sink = Debug::AddSink([&](LogLevel l, std::string_view m) {
        if (l == LogLevel::Error) errors.emplace_back(m);
    });
    UiSystem::Get().drawMode = UiSystem::DrawMode::Auto;
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.f, 1920.f};  // scale 0.5 in a 540 × 960 window

    Box("background", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.1f, 0.1f, 0.12f, 1.f});
    RectTransform* title =
        MakeRect("title", nullptr, {0, 1}, {1, 1}, {0.5f, 1.f}, {0, -100}, {0, 300});
    auto* text = title->gameObject()->AddComponent<Text>();
    text->SetFontSize(160.f);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetText("<color=#ff0>Skyroll</color> 42");
    Image* track = Box("track", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 80},
                       {0.5f, 0.5f, 0.5f, 1.f});
    Image* bar =
        Box("bar", track->rectTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.1f, 0.9f, 0.2f, 1.f});
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->SetFillAmount(0.5f);
    Image* buttonImage = Box("button", nullptr, {0.5f, 0.f}, {0.5f, 0.f}, {0, 300}, {500, 180},
                             {0.15f, 0.35f, 0.95f, 1.f});
    buttonImage->gameObject()->AddComponent<Button>();
    RectTransform* label = MakeRect("label", buttonImage->rectTransform(), {0, 0}, {1, 1},
                                    {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* labelText = label->gameObject()->AddComponent<Text>();
    labelText->SetFontSize(90.f);
    labelText->SetAlignment(TextAnchor::MiddleCenter);
    labelText->SetText("PLAY");

    window.screenshotPath =
        (std::filesystem::temp_directory_path() / "skyroll_ui_shot.png").string();
    window.Run(3);
    Debug::RemoveSink(sink);
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto shot = TextureLoader::LoadFile(window.screenshotPath);
    ASSERT_EQ(shot->width, 540);

    // The bar: green on its left half, grey track on its right half (800 units = 400 px).
    Color filled = Pixel(*shot, 270 - 100, 480);
    Color empty = Pixel(*shot, 270 + 100, 480);
    EXPECT_GT(filled.g, 0.8f);
    EXPECT_LT(filled.r, 0.2f);
    EXPECT_NEAR(empty.r, 0.5f, 0.05f);
    EXPECT_NEAR(empty.g, 0.5f, 0.05f);
    // The button: blue, with a white label somewhere across its middle row.
    Color buttonEdge = Pixel(*shot, 270 - 110, 150 + 35);
    EXPECT_GT(buttonEdge.b, 0.85f);
    EXPECT_LT(buttonEdge.r, 0.25f);
    int whiteInButton = 0, brightInTitle = 0;
    for (int x = 150; x < 390; ++x) {
        Color c = Pixel(*shot, static_cast<float>(x), 150.f);
        if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++whiteInButton;
    }
    for (int y = 790; y < 910; y += 2)
        for (int x = 20; x < 520; x += 2) {
            Color c = Pixel(*shot, static_cast<float>(x), static_cast<float>(y));
            if (c.r > 0.7f) ++brightInTitle;
        }
    EXPECT_GT(whiteInButton, 10) << "the button label is drawn";
    EXPECT_GT(brightInTitle, 200) << "the title is drawn";
    // The background shows where nothing else is.
    Color bg = Pixel(*shot, 20, 300);
    EXPECT_LT(bg.r, 0.2f);
    window.Close();
}

}  // namespace engine::test
