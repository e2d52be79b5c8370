/*
 * Builds images and texts on the fixture's canvas, runs a frame and inspects the quads that would
 * be drawn. UiGraphics supplies images and UiText adds labels, while Area and LogCapture reduce
 * quads and log lines to something a test can compare. Quads and layouts are brought up to date by
 * host->Step(), so a changed property shows only after the next one. The text tests also read
 * _layoutCount, which tells whether a label was laid out again or its cached layout was used.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace engine::test {

namespace {
// Area of the quads (each a convex quad or a triangle with a repeated corner).
float Area(const std::vector<Quad2D>& quads) {
    float a = 0.f;
    for (const Quad2D& q : quads) {
        float s = 0.f;
        for (int i = 0; i < 4; ++i) {
            const Vector2& p = q.corners[i];
            const Vector2& n = q.corners[(i + 1) % 4];
            s += p.x * n.y - n.x * p.y;
        }
        a += std::fabs(s) * 0.5f;
    }
    return a;
}

// Collects warnings and errors while alive.
struct LogCapture {
    LogCapture() {
        id = Debug::AddSink([this](LogLevel l, std::string_view m) {
            if (l != LogLevel::Info) lines.emplace_back(m);
        });
    }
    ~LogCapture() { Debug::RemoveSink(id); }
    int id;
    std::vector<std::string> lines;
};
}  // namespace

class UiGraphics : public UiFixture {
protected:
    // Anchors, pivot and position are all zero, so the image's lower left corner lies at the
    // origin and its size can be read directly as coordinates.
    Image* MakeImage(Vector2 size = {200, 100}) {
        RectTransform* r = MakeRect("image", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, size);
        return r->gameObject()->AddComponent<Image>();
    }
};

struct FillCase {
    float set;
    float expected;
};

class FillClamp : public UiGraphics, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillClamp, FillAmountStaysInRange) {
    Image* img = MakeImage();
    img->SetFillAmount(GetParam().set);
    EXPECT_EQ(img->fillAmount(), GetParam().expected);
}

// Infinities go to the nearer end of the range. NaN has no nearer end and passes through a plain
// comparison, so its row fixes the result at 0.
INSTANTIATE_TEST_SUITE_P(Table, FillClamp,
                         ::testing::Values(FillCase{-0.5f, 0.f}, FillCase{0.f, 0.f},
                                           FillCase{0.3f, 0.3f}, FillCase{1.f, 1.f},
                                           FillCase{1.7f, 1.f}, FillCase{INFINITY, 1.f},
                                           FillCase{-INFINITY, 0.f}, FillCase{NAN, 0.f}));

struct FillGeometryCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    float expectedArea;  // of a 200 × 100 image
};

class FillGeometry : public UiGraphics, public ::testing::WithParamInterface<FillGeometryCase> {};

TEST_P(FillGeometry, CoversTheFilledShare) {
    const FillGeometryCase& c = GetParam();
    Image* img = MakeImage();
    img->type = ImageType::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->SetFillAmount(c.amount);
    host->Step();
    EXPECT_NEAR(Area(Quads().quads()), c.expectedArea, 0.5f);
}

// Radial angles are measured as if the image were a square and then stretched with it, so 45
// degrees is exactly an eighth, 2500. For radialOdd the sliver is 0.5 * 0.5 * 0.5 * tan(36°) =
// 0.0908 of the area, about 1816, on top of 10000.
INSTANTIATE_TEST_SUITE_P(
    Table, FillGeometry,
    ::testing::Values(FillGeometryCase{"horizontalQuarter", FillMethod::Horizontal, 0, 0.25f, 5000},
                      FillGeometryCase{"verticalHalfFromTop", FillMethod::Vertical, 1, 0.5f, 10000},
                      FillGeometryCase{"empty", FillMethod::Horizontal, 0, 0.f, 0},
                      FillGeometryCase{"radialEighth", FillMethod::Radial360, 0, 0.125f, 2500},
                      FillGeometryCase{"radialQuarter", FillMethod::Radial360, 2, 0.25f, 5000},
                      // 216° from the right: half the square plus a 36° sliver at the left edge.
                      FillGeometryCase{"radialOdd", FillMethod::Radial360, 1, 0.6f, 11816.3f},
                      FillGeometryCase{"radialFull", FillMethod::Radial360, 0, 1.f, 20000},
                      FillGeometryCase{"radial180Half", FillMethod::Radial180, 0, 0.5f, 10000},
                      FillGeometryCase{"radial90Full", FillMethod::Radial90, 3, 1.f, 20000}),
    [](const auto& info) { return std::string(info.param.name); });

// Half of 200 leaves a quad 100 wide. Corner 0 is the lower left and corner 2 the upper right. The
// texture must be cut along with the shape, not squeezed into it, so u ends at 0.5; v is 0 at the
// top edge.
TEST_F(UiGraphics, HorizontalFillFromTheLeftKeepsTheLeftEdge) {
    auto tex = std::make_unique<Texture>(4, 4);
    auto sprite = Sprite::FromTexture(std::move(tex));
    Image* img = MakeImage();
    img->sprite = sprite.get();
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Horizontal;
    img->SetFillAmount(0.5f);
    host->Step();
    ASSERT_EQ(Quads().quads().size(), 1u);
    const Quad2D& q = Quads().quads()[0];
    EXPECT_EQ(q.corners[0], Vector2(0.f, 0.f));
    EXPECT_EQ(q.corners[2], Vector2(100.f, 100.f));
    EXPECT_EQ(q.uv[2], Vector2(0.5f, 0.f));  // the left half of the texture
    EXPECT_EQ(q.texture, sprite->texture);
}

// Alpha is the product of the colour and the groups above it: 0.8 * 0.5 * 0.5 = 0.2. With
// ignoreParentGroups on the inner group the outer factor drops out, which gives 0.8 * 0.5 = 0.4.
TEST_F(UiGraphics, GroupsMultiplyAlphaAndHideAtZero) {
    RectTransform* outer = MakeRect("outer", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* inner = MakeRect("inner", outer, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* a = outer->gameObject()->AddComponent<CanvasGroup>();
    auto* b = inner->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* leaf = MakeRect("leaf", inner);
    auto* img = leaf->gameObject()->AddComponent<Image>();
    img->color = {1.f, 0.f, 0.f, 0.8f};
    a->alpha = 0.5f;
    b->alpha = 0.5f;
    host->Step();
    ASSERT_EQ(Quads().quads().size(), 1u);
    EXPECT_NEAR(Quads().quads()[0].color.a, 0.2f, 1e-5f);
    b->ignoreParentGroups = true;
    host->Step();
    EXPECT_NEAR(Quads().quads()[0].color.a, 0.4f, 1e-5f);
    a->alpha = 0.f;  // ignored below b
    b->alpha = 0.f;
    host->Step();
    // At zero alpha no quad is sent, rather than one that is fully transparent.
    EXPECT_TRUE(Quads().quads().empty());
}

// Layout must not depend on drawing: in Auto mode the quad list stays empty here, yet the text has
// been measured and has a width.
TEST_F(UiGraphics, HeadlessHostLaysOutButDrawsNothing) {
    UiSystem::Get().drawMode = UiSystem::DrawMode::Auto;
    MakeImage();
    RectTransform* r = MakeRect("label", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 100});
    auto* text = r->gameObject()->AddComponent<Text>();
    text->SetText("Hello");
    host->Step();
    EXPECT_TRUE(Quads().quads().empty());
    EXPECT_EQ(text->_layoutCount, 1);
    EXPECT_GT(text->preferredWidth(), 0.f);
}

TEST_F(UiGraphics, MissingSpriteDrawsAPlainQuadWithOneWarning) {
    Image* img = MakeImage();
    auto sprite = Sprite::FromTexture(std::make_unique<Texture>(2, 2));
    img->sprite = sprite.get();
    // The sprite is destroyed while the image still refers to it, so the image has to notice this
    // before it reads the texture.
    sprite.reset();
    LogCapture log;
    // Three frames with one warning expected show that the message is not repeated in each frame.
    host->Step(3);
    ASSERT_EQ(Quads().quads().size(), 1u);
    EXPECT_EQ(Quads().quads()[0].texture, nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

class UiText : public UiGraphics {
protected:
    // Size and text are both set before the first Step, so they share one layout and _layoutCount
    // starts at 1 in the tests that read it.
    Text* MakeText(const std::string& s, float size = 40.f, Vector2 box = {600, 200}) {
        RectTransform* r = MakeRect("label", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, box);
        auto* t = r->gameObject()->AddComponent<Text>();
        t->SetFontSize(size);
        t->SetText(s);
        return t;
    }
};

TEST_F(UiText, ShapesGlyphsFromTheAtlasAndCachesTheLayout) {
    ASSERT_NE(Font::Default(), nullptr) << "assets/fonts/DejaVuSans.ttf must ship";
    Text* t = MakeText("Hi!");
    host->Step(5);
    EXPECT_EQ(t->_layoutCount, 1);  // laid out once, not every frame
    ASSERT_EQ(Quads().quads().size(), 3u);
    for (const Quad2D& q : Quads().quads()) {
        EXPECT_TRUE(q.alphaMask);
        ASSERT_NE(q.texture, nullptr);
        EXPECT_GT(q.uv[2].x, q.uv[0].x);
    }
    // Glyphs run left to right on one baseline, starting at the left edge (UpperLeft).
    EXPECT_LT(Quads().quads()[0].corners[0].x, Quads().quads()[1].corners[0].x);
    // The first glyph may start a little right of the edge because of the space the font puts
    // beside it, hence the wide tolerance.
    EXPECT_NEAR(Quads().quads()[0].corners[0].x, 0.f, 6.f);
    // Colour changes need no layout; a new text does.
    t->color = {0.f, 1.f, 0.f, 1.f};
    host->Step();
    EXPECT_EQ(t->_layoutCount, 1);
    // Setting the same string again must not count as a change.
    t->SetText("Hi!");
    host->Step();
    EXPECT_EQ(t->_layoutCount, 1);
    t->SetText("Hello");
    host->Step();
    EXPECT_EQ(t->_layoutCount, 2);
}

// displayText is ready without a Step. A lone < that opens no tag stays in the text, and with
// richText off the tags are shown as written.
TEST_F(UiText, RichTextTagsAreDroppedAndUtf8Decoded) {
    Text* t = MakeText("<color=#00FFA3>Mock log: </color><b>ok</b> a < b ✓");
    EXPECT_EQ(t->displayText(), U"Mock log: ok a < b ✓");
    t->richText = false;
    t->SetText("<b>x</b>");
    EXPECT_EQ(t->displayText(), U"<b>x</b>");
    // A byte that can never occur in UTF-8 and a sequence cut off by the end of the string each
    // become one replacement character.
    EXPECT_EQ(Text::DecodeUtf8("a\xFF\xC3"), U"a\uFFFD\uFFFD");
    EXPECT_EQ(Text::DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");  // overlong form
}

TEST_F(UiText, WrapsAtSpacesAndAligns) {
    Text* t = MakeText("one two three four five six seven", 40.f, {250, 400});
    host->Step();
    // Despite its name this is the height of the whole wrapped block. It is read before wrapping
    // is turned off and serves as the measure for the single line below.
    float lineHeight = t->preferredHeight();
    t->wordWrap = false;
    // The trailing space makes this a new string; the same string would not ask for another
    // layout.
    t->SetText("one two three four five six seven ");
    host->Step();
    // More than 2.5 times the height of one line means the text had wrapped onto at least three.
    EXPECT_GT(lineHeight, t->preferredHeight() * 2.5f);
    EXPECT_GT(t->preferredWidth(), 250.f);

    // Right and centre alignment put the line's right edge or middle where they belong.
    Text* right = MakeText("abc", 40.f, {600, 100});
    right->SetAlignment(TextAnchor::MiddleRight);
    host->Step();
    float maxX = 0.f;
    // Both labels start at the origin. The first hangs from the top of a 400 high box, so looking
    // only below y = 100 leaves just the glyphs of the right-aligned one.
    for (const Quad2D& q : Quads().quads())
        if (q.texture && q.corners[0].y < 100.f) maxX = std::max(maxX, q.corners[2].x);
    EXPECT_NEAR(maxX, 600.f, 4.f);
}

// The capture starts before MakeText because the bad size is reported as soon as it is set. The
// line count then runs on through the test: one for the size, a second for the font.
TEST_F(UiText, BadSizeAndMissingFontFallBack) {
    LogCapture log;
    Text* t = MakeText("ab", -3.f);
    EXPECT_EQ(t->fontSize(), 14.f);
    EXPECT_EQ(log.lines.size(), 1u);
    auto bogus = std::make_unique<Font>();  // no file behind it
    t->SetFont(bogus.get());
    host->Step();
    // Two plain quads, one per glyph cell, and one warning for the font.
    ASSERT_EQ(Quads().quads().size(), 2u);
    EXPECT_EQ(Quads().quads()[0].texture, nullptr);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(UiText, CanvasScaleRasterisesAtPixelSize) {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->scaleFactor = 2.f;
    Text* t = MakeText("M", 30.f);
    host->Step();
    ASSERT_EQ(Quads().quads().size(), 1u);
    const Quad2D& q = Quads().quads()[0];
    // Corner 1 lies above corner 0 on screen, while v grows downwards in the atlas, so the two
    // differences are taken in opposite order to make both positive.
    float pixelHeight = q.corners[1].y - q.corners[0].y;
    float atlasHeight = (q.uv[0].y - q.uv[1].y) * static_cast<float>(q.texture->height);
    // One atlas texel per screen pixel: crisp at any canvas scale.
    EXPECT_NEAR(pixelHeight, atlasHeight, 0.5f);
    // Taller than the font size of 30, which shows that the canvas scale of 2 has reached the
    // glyph.
    EXPECT_GT(pixelHeight, 30.f);
    (void)t;
}

}  // namespace engine::test
