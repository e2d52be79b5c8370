/*
 * Draws small UI scenes in a real GL window, saves a frame as a PNG, loads it back and judges the
 * interface by the colours of its pixels. Both tests take the same path: open the window or skip,
 * add a CanvasScaler, build boxes under the fixture's canvas, set screenshotPath, run a few
 * frames, then probe the picture. Expected pixel positions are canvas units times the canvas
 * scale, with y counted up from the bottom of the window.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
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
    // The skip returns at once, so it comes before the log sink is added: nothing is left
    // registered on a machine without the needed GL.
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
    // Stretched over the whole track by anchors 0 to 1 with no extra size, so the fill fraction
    // reads directly as a share of the track's 800 units.
    Image* bar =
        Box("bar", track->rectTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.1f, 0.9f, 0.2f, 1.f});
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->SetFillAmount(0.5f);
    // At scale 0.5 this covers 250 x 90 px centred on (270, 150): x 145 to 395, y 105 to 195.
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
    // The sink's lambda refers to the local errors vector, so it goes before the first ASSERT,
    // which may leave the function early.
    Debug::RemoveSink(sink);
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto shot = TextureLoader::LoadFile(window.screenshotPath);
    ASSERT_EQ(shot->width, 540);

    // The bar: green on its left half, grey track on its right half (800 units = 400 px).
    Color filled = Pixel(*shot, 270 - 100, 480);
    // The track spans x 70 to 470 and the fill ends at 270, so the probes at 170 and 370 sit 100
    // px either side of the cut.
    Color empty = Pixel(*shot, 270 + 100, 480);
    EXPECT_GT(filled.g, 0.8f);
    EXPECT_LT(filled.r, 0.2f);
    EXPECT_NEAR(empty.r, 0.5f, 0.05f);
    EXPECT_NEAR(empty.g, 0.5f, 0.05f);
    // The button: blue, with a white label somewhere across its middle row.
    Color buttonEdge = Pixel(*shot, 270 - 110, 150 + 35);
    // The probe (160, 185) lies near the button's upper-left corner, clear of the centred label.
    EXPECT_GT(buttonEdge.b, 0.85f);
    EXPECT_LT(buttonEdge.r, 0.25f);
    int whiteInButton = 0, brightInTitle = 0;
    for (int x = 150; x < 390; ++x) {
        Color c = Pixel(*shot, static_cast<float>(x), 150.f);
        if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++whiteInButton;
    }
    // The title box covers y 760 to 910: its top is 100 units below 1920 and it is 300 units high.
    // Red above 0.7 counts both the yellow and the white glyphs, while the background's red is
    // only 0.1.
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

TEST_F(UiScreenshot, AResizedWindowKeepsTheCanvasSquareAndEdgeToEdge) {
    WindowHost& window = engine->Service<WindowHost>();
    if (!window.Open("ui resize test", 540, 960)) GTEST_SKIP() << "no GL 3.3 window here";
    UiSystem::Get().drawMode = UiSystem::DrawMode::Auto;
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.f, 1920.f};
    // With height alone deciding the scale, a change of aspect ratio must not stretch the square;
    // only the width seen in canvas units changes.
    scaler->matchWidthOrHeight = 1.f;  // scale by height
    Box("background", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0, 0, 1.f});
    Box("top bar", nullptr, {0, 1}, {1, 1}, {0, -40}, {0, 80}, {0, 1, 0, 1.f});
    Box("square", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}, {1, 0, 0, 1.f});

    struct Size {
        int w, h;
    } sizes[] = {{540, 540}, {800, 450}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        SDL_SetWindowSize(window.window(), size.w, size.h);
        window.screenshotPath =
            (std::filesystem::temp_directory_path() / "skyroll_ui_resize_shot.png").string();
        // The frame target is offset by the frames already run, so the second size also gets three
        // new ones.
        window.Run(engine->frameCount() + 3);
        auto shot = TextureLoader::LoadFile(window.screenshotPath);
        ASSERT_NE(shot, nullptr);
        // Both passes write to one path, so this also catches a picture left over from the
        // previous size.
        ASSERT_EQ(shot->width, size.w) << "the window did not take the size";
        ASSERT_EQ(shot->height, size.h);
        // The bounds start inverted. If no red pixel is found they stay so, and the width comes
        // out as -1 - 540 + 1 = -540, which fails the check below.
        int x0 = size.w, x1 = -1, y0 = size.h, y1 = -1;
        for (int y = 0; y < size.h; ++y)
            for (int x = 0; x < size.w; ++x) {
                Color c = Pixel(*shot, static_cast<float>(x), static_cast<float>(y));
                if (c.r < 0.5f || c.g > 0.5f) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        // 400 units give 112.5 px at height 540 and 93.75 px at height 450; the tolerance of 2 px
        // absorbs the rounding to whole pixels.
        const float side = 400.f * size.h / 1920.f;
        EXPECT_NEAR(x1 - x0 + 1, side, 2.f) << "the square's width";
        EXPECT_NEAR(y1 - y0 + 1, side, 2.f) << "the square's height";
        // Pixel indices run from 0 to w - 1, so the middle of a 540 px row is 269.5, not 270.
        EXPECT_NEAR((x0 + x1) * 0.5f, (size.w - 1) * 0.5f, 2.f) << "off-centre";
        EXPECT_NEAR((y0 + y1) * 0.5f, (size.h - 1) * 0.5f, 2.f) << "off-centre";
        // The bar anchored to the top edge spans the window corner to corner.
        for (float x : {1.f, size.w - 2.f}) {
            EXPECT_GT(Pixel(*shot, x, size.h - 2.f).g, 0.9f) << "top bar at x " << x;
            // At height 540 the bar is 22.5 px high and ends at y 517.5; the probe at 512.5 is
            // already on the black background.
            EXPECT_LT(Pixel(*shot, x, size.h - 2.f - 80.f * size.h / 1920.f - 3.f).g, 0.1f)
                << "below the top bar at x " << x;
        }
    }
    window.Close();
}

}  // namespace engine::test
