/*
 * Renders a sliced sheet sprite, a small enlarged sprite and outlined, shadowed text in a real
 * window and checks the saved picture. The sheet's texture is painted in code with a flat colour
 * per region, so a pixel's colour tells which part of the sheet it came from. The texture must be
 * registered before the sheet that names it, and the sheet before Sprite::Load looks up its parts.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "UiScreenshotFixture.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"
#include "platform/render/TextureLoader.h"
#include "platform/render/WindowHost.h"
#include "platform/ui/Font.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/Text.h"

namespace engine::test {

namespace {
// A 64 x 64 test sheet: a 48 x 48 frame at (2, 2) whose 16 px corners are red, edges green and
// centre blue, and an 8 x 8 magenta dot at (54, 2); transparent padding between them.
std::unique_ptr<Texture> TestSheetTexture() {
    // The frame ends at texel 50 and the dot begins at 54, leaving four untouched columns between
    // them.
    auto tex = std::make_unique<Texture>(64, 64);
    auto put = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        uint8_t* p = &tex->pixels[(static_cast<size_t>(y) * 64 + x) * 4];
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = 255;
    };
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // Adds one for being in an outer column and one for an outer row: texel (5, 40) gives
            // 2, a corner; (5, 20) gives 1, an edge; (20, 20) gives 0, the centre.
            int edges = (x < 16 || x >= 32) + (y < 16 || y >= 32);
            if (edges == 2)
                put(2 + x, 2 + y, 255, 0, 0);
            else if (edges == 1)
                put(2 + x, 2 + y, 0, 255, 0);
            else
                put(2 + x, 2 + y, 0, 0, 255);
        }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            put(54 + x, 2 + y, 255, 0, 255);
    return tex;
}

// Compares the three colour channels separately and ignores alpha; a difference equal to tol
// already fails.
bool Near(const Color& c, float r, float g, float b, float tol = 0.12f) {
    return std::fabs(c.r - r) < tol && std::fabs(c.g - g) < tol && std::fabs(c.b - b) < tol;
}
}  // namespace

TEST_F(UiScreenshot, SlicedSheetSpriteAndOutlinedDisplayText) {
    WindowHost& window = engine->Service<WindowHost>();
    if (!window.Open("ui kit test", 540, 960)) GTEST_SKIP() << "no GL 3.3 window here";
    std::vector<std::string> errors;
    // In place before the sprites are loaded, because Sprite::Load reports a bad reference through
    // the log and returns null. Warnings fail the test as well.
    int sink = Debug::AddSink([&](LogLevel l, std::string_view m) {
        if (l != LogLevel::Info) errors.emplace_back(m);
    });
    UiSystem::Get().drawMode = UiSystem::DrawMode::Auto;
    canvasObject->AddComponent<CanvasScaler>()->scaleFactor = 1.f;  // texel for pixel

    Resources::Get().Register("test/Kit.png", TestSheetTexture());
    const char* sheetJson = R"({"type": "SpriteSheet", "fields": {"texture": "test/Kit.png",
        "sprites": [{"name": "frame", "rect": [2, 2, 48, 48], "border": [16, 16, 16, 16]},
                    {"name": "dot", "rect": [54, 2, 8, 8]}]}})";
    Resources::Get().Register(
        "test/Kit", SceneFile::BuildAsset(SceneFile::Parse(sheetJson, "Kit"), "test/Kit.json"));

    const Color background{0.35f, 0.35f, 0.38f, 1.f};
    Box("background", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0}, background);
    // The frame: 300 x 200 px with its lower-left corner at (20, 700).
    RectTransform* frameRect =
        MakeRect("frame", nullptr, {0, 0}, {0, 0}, {0, 0}, {20, 700}, {300, 200});
    auto* frame = frameRect->gameObject()->AddComponent<Image>();
    frame->sprite = Sprite::Load("test/Kit#frame");
    frame->type = ImageType::Sliced;
    // Eight texels over 80 px make each texel 10 px wide, which enlarges whatever happens at the
    // sprite's border.
    RectTransform* dotRect = MakeRect("dot", nullptr, {0, 0}, {0, 0}, {0, 0}, {400, 760}, {80, 80});
    auto* dot = dotRect->gameObject()->AddComponent<Image>();
    dot->sprite = Sprite::Load("test/Kit#dot");

    // "GO!" in the display font: white, a 5 px orange outline and a black drop shadow.
    RectTransform* goRect =
        MakeRect("go", nullptr, {0, 0}, {1, 0}, {0.5f, 0.f}, {0, 300}, {0, 240});
    auto* go = goRect->gameObject()->AddComponent<Text>();
    go->SetFont(Resources::Get().Load<Font>("fonts/Comfortaa-Bold.ttf"));
    go->SetFontSize(120.f);
    go->SetAlignment(TextAnchor::MiddleCenter);
    go->SetText("GO!");
    go->outline.enabled = true;
    go->outline.color = {1.f, 0.5f, 0.f, 1.f};
    go->outline.distance = 5.f;
    go->shadow.enabled = true;
    go->shadow.color = {0.f, 0.f, 0.f, 1.f};
    go->shadow.distance = {5.f, -7.f};
    // Small rich text under it, for the eye.
    RectTransform* lineRect =
        MakeRect("line", nullptr, {0, 0}, {1, 0}, {0.5f, 0.f}, {0, 200}, {0, 80});
    // It fills rows 200 to 280, below the rows 300 to 539 that are scanned for the big text, so
    // its colours do not enter the counts.
    auto* line = lineRect->gameObject()->AddComponent<Text>();
    line->SetFont(go->font());
    line->SetFontSize(44.f);
    line->SetAlignment(TextAnchor::MiddleCenter);
    line->SetText("<color=#ffd23f>Level</color> <size=60>12</size> <color=green>ok</color>");
    line->outline.enabled = true;
    line->outline.distance = 2.f;

    window.screenshotPath =
        (std::filesystem::temp_directory_path() / "skyroll_uikit_shot.png").string();
    window.Run(3);
    Debug::RemoveSink(sink);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_NE(frame->sprite.get(), nullptr);
    auto shot = TextureLoader::LoadFile(window.screenshotPath);
    ASSERT_EQ(shot->width, 540);

    // Corners stay 16 px squares of red; beside them the edges are green, the middle blue.
    struct Probe {
        float x, y;
        float r, g, b;
        const char* what;
    } probes[] = {{28, 708, 1, 0, 0, "lower-left corner"},
                  {312, 892, 1, 0, 0, "upper-right corner"},
                  {28, 892, 1, 0, 0, "upper-left corner"},
                  {312, 708, 1, 0, 0, "lower-right corner"},
                  {28, 740, 0, 1, 0, "left edge just above the corner"},
                  {28, 800, 0, 1, 0, "left edge middle"},
                  {60, 708, 0, 1, 0, "bottom edge just right of the corner"},
                  {170, 892, 0, 1, 0, "top edge middle"},
                  {170, 800, 0, 0, 1, "centre"},
                  {60, 740, 0, 0, 1, "centre, clear of the stretched seam"},
                  {440, 800, 1, 0, 1, "the dot sprite, only its own texels"},
                  {410, 770, 1, 0, 1, "the dot near its corner"}};
    // The frame covers (20, 700) to (320, 900), so its lower-left corner piece ends at (36, 716).
    // The centre's 16 texels stretch over 268 px, about 17 px each, so a blend at the cut spreads
    // over several pixels; the probe at x 60 stands 24 px inside it.
    for (const Probe& p : probes) {
        Color c = Pixel(*shot, p.x, p.y);
        EXPECT_TRUE(Near(c, p.r, p.g, p.b)) << p.what << ": " << c.r << " " << c.g << " " << c.b;
    }

    // Across the dot's left edge each pixel is magenta over the background in some measure:
    // no dark fringe from the sheet's transparent padding.
    for (int x = 392; x < 410; ++x) {
        Color c = Pixel(*shot, static_cast<float>(x), 800.f);
        // Magenta has no green, so the loss of green measures the coverage. Green at 0.175, half
        // the background's 0.35, gives a = 0.5 and an expected red of 0.5 + 0.175 = 0.675. A black
        // fringe would halve the green too, but leave red at 0.175.
        float a = 1.f - c.g / background.g;  // how much magenta covers the background
        EXPECT_NEAR(c.r, a + background.r * (1.f - a), 0.06f) << "x " << x;
    }

    // The text: white fill ringed with orange; fill never touches the background directly.
    int white = 0, orange = 0, black = 0, fillTouchesBackground = 0;
    auto isWhite = [](const Color& c) { return c.r > 0.92f && c.g > 0.92f && c.b > 0.92f; };
    auto isBackground = [&](const Color& c) {
        return Near(c, background.r, background.g, background.b, 0.03f);
    };
    // Exactly the rows of the "GO!" box, across the full window width.
    for (int y = 300; y < 540; ++y)
        for (int x = 0; x < 540; ++x) {
            Color c = Pixel(*shot, static_cast<float>(x), static_cast<float>(y));
            if (Near(c, 1.f, 0.5f, 0.f, 0.06f)) ++orange;
            if (c.r < 0.05f && c.g < 0.05f && c.b < 0.05f) ++black;
            // Only fill pixels go on to the neighbour test, since the outer side of the outline
            // does border the background.
            if (!isWhite(c)) continue;
            ++white;
            // The four direct neighbours are enough: a gap in the outline puts background, within
            // the tight 0.03 tolerance, right beside a white pixel.
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                if (isBackground(
                        Pixel(*shot, static_cast<float>(x + dx), static_cast<float>(y + dy))))
                    ++fillTouchesBackground;
        }
    EXPECT_GT(white, 2000) << "the glyphs are drawn";
    EXPECT_GT(orange, 1000) << "the outline is drawn";
    EXPECT_GT(black, 300) << "the shadow is drawn";
    EXPECT_EQ(fillTouchesBackground, 0) << "the outline surrounds every glyph";
    window.Close();
}

}  // namespace engine::test
