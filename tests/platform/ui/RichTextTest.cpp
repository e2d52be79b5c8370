/*
 * Follows label text from markup to the quads it draws. A table feeds strings to
 * Text::ParseRichText, which splits them into shown characters and a parallel list of styles, and
 * known tags vanish while the rest stays as typed. The TextLook tests then lay out labels, run a
 * Step and read back the frame's quads, relying on their order: shadow, outline, glyphs. The last
 * test loads a label from scene JSON and checks its fields, its hit testing and the error for an
 * unknown field.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine::test {

namespace {
struct StyleMark {
    // Counts characters of the shown text, after the tags are gone, not of the input.
    size_t index;
    uint32_t rgba;  // 0: the label's own colour
    float size;     // 0: the label's size
};
// marks lists just the characters worth checking. Rows with no marks still compare the shown text
// and the length of the style list.
struct RichCase {
    const char* name;
    const char* input;
    const char* shown;
    std::vector<StyleMark> marks;
};

// Unpacks 0xRRGGBBAA with red in the top byte: 0x00ff0080 gives green 1 and alpha 128 / 255, about
// 0.502.
Color FromRgba(uint32_t v) {
    return Color(static_cast<float>(v >> 24 & 255u) / 255.f,
                 static_cast<float>(v >> 16 & 255u) / 255.f,
                 static_cast<float>(v >> 8 & 255u) / 255.f, static_cast<float>(v & 255u) / 255.f);
}
}  // namespace

class RichTextTable : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTable, AppliesKnownTagsAndShowsTheRest) {
    const RichCase& c = GetParam();
    std::u32string text;
    std::vector<RichChar> style;
    Text::ParseRichText(Text::DecodeUtf8(c.input), text, style);
    EXPECT_EQ(text, Text::DecodeUtf8(c.shown));
    // There must be one style for each shown character. This stops the test before the marks index
    // a list of the wrong length.
    ASSERT_EQ(style.size(), text.size());
    for (const StyleMark& m : c.marks) {
        SCOPED_TRACE("character " + std::to_string(m.index));
        ASSERT_LT(m.index, style.size());
        const RichChar& s = style[m.index];
        EXPECT_EQ(s.colored, m.rgba != 0u);
        if (m.rgba != 0u) {
            Color want = FromRgba(m.rgba);
            // The tolerance is below one colour step, 1 / 255 or about 0.0039, so a channel that
            // is off by one fails.
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(s.color[k], want[k], 0.003f);
        }
        EXPECT_EQ(s.size, m.size);
    }
}

// Colour and size nest separately. In "nested", closing the blue brings d back to red while size
// 30 stays. In "crossedCloses", </color> ends the red although <size=20> was opened after it, so b
// keeps size 20 without a colour. In "bracketInsideTag" the inner <b> is dropped as a tag of its
// own, and what is left around it shows as plain text.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextTable,
    ::testing::Values(
        RichCase{"plain", "abc", "abc", {{0, 0, 0}, {2, 0, 0}}},
        RichCase{"hex6",
                 "<color=#FF0000>ab</color>c",
                 "abc",
                 {{0, 0xff0000ff, 0}, {1, 0xff0000ff, 0}, {2, 0, 0}}},
        RichCase{"hex8", "<color=#00ff0080>a</color>", "a", {{0, 0x00ff0080, 0}}},
        RichCase{"shortHexUnclosed", "x<color=#ff0>ab", "xab", {{0, 0, 0}, {2, 0xffff00ff, 0}}},
        RichCase{"names",
                 "<color=orange>a</color><COLOR=Blue>b</color><color=white>c",
                 "abc",
                 {{0, 0xffa600ff, 0}, {1, 0x0000ffff, 0}, {2, 0xffffffff, 0}}},
        RichCase{"quoted", "<color=\"red\">a</color>", "a", {{0, 0xff0000ff, 0}}},
        RichCase{"size", "<size=60>A</size>b", "Ab", {{0, 0, 60}, {1, 0, 0}}},
        RichCase{"decimalSize", "<size=12.5>A", "A", {{0, 0, 12.5f}}},
        RichCase{"nested",
                 "<color=red>a<size=30>b<color=#0000ff>c</color>d</size>e</color>f",
                 "abcdef",
                 {{0, 0xff0000ff, 0},
                  {1, 0xff0000ff, 30},
                  {2, 0x0000ffff, 30},
                  {3, 0xff0000ff, 30},
                  {4, 0xff0000ff, 0},
                  {5, 0, 0}}},
        RichCase{"crossedCloses",
                 "<color=red><size=20>a</color>b</size>c",
                 "abc",
                 {{0, 0xff0000ff, 20}, {1, 0, 20}, {2, 0, 0}}},
        RichCase{"boldAndItalicDropped", "<b>x</b><i>y</i>", "xy", {{0, 0, 0}}},
        RichCase{"unknownTag", "<u>x</u><sprite=coin>", "<u>x</u><sprite=coin>", {{3, 0, 0}}},
        RichCase{
            "badHexLength", "<color=#12345>x</color>", "<color=#12345>x</color>", {{14, 0, 0}}},
        RichCase{"badHexDigit", "<color=#12345g>x", "<color=#12345g>x", {}},
        RichCase{"unknownName", "<color=purple>x", "<color=purple>x", {}},
        RichCase{"emptyValue", "<color=>x<size=>y", "<color=>x<size=>y", {}},
        RichCase{"badSizes",
                 "<size=-4>a<size=0>b<size=1e3>c<size=9999999>d",
                 "<size=-4>a<size=0>b<size=1e3>c<size=9999999>d",
                 {}},
        RichCase{"strayCloses", "x</size></color></b>", "x</size></color></b>", {}},
        RichCase{"unclosedBracket", "a <color=red", "a <color=red", {}},
        RichCase{"comparisons", "1 < 2 > 0 <3", "1 < 2 > 0 <3", {}},
        RichCase{"bracketInsideTag", "<color=<b>red>x", "<color=red>x", {{0, 0, 0}}},
        RichCase{"utf8Kept", "<color=green>✓ ok</color>", "✓ ok", {{0, 0x008000ff, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextParser, SurvivesDeepNestingAndLongTags) {
    std::string deep;
    // 4000 tags are opened and none closed, and the one character at the end must still come out
    // alone.
    for (int i = 0; i < 2000; ++i)
        deep += "<size=10><color=red>";
    deep += "x";
    std::u32string text;
    std::vector<RichChar> style;
    Text::ParseRichText(Text::DecodeUtf8(deep), text, style);
    EXPECT_EQ(text, U"x");
    std::string longTag = "<color=" + std::string(200, 'a') + ">";
    // text still holds "x" from the first call, so matching sizes also show that the parser
    // replaces its outputs and does not append. The tag is plain ASCII, so its 208 bytes are 208
    // characters.
    Text::ParseRichText(Text::DecodeUtf8(longTag), text, style);
    EXPECT_EQ(text.size(), longTag.size());
}

class TextLook : public UiFixture {
protected:
    // The box is anchored and pivoted at the lower left, so pos is its corner in canvas units.
    Text* MakeText(const std::string& s, float size = 40.f, Vector2 pos = {0, 0},
                   Vector2 box = {600, 200}) {
        RectTransform* r = MakeRect("label", nullptr, {0, 0}, {0, 0}, {0, 0}, pos, box);
        auto* t = r->gameObject()->AddComponent<Text>();
        t->SetFontSize(size);
        t->SetText(s);
        return t;
    }
    // Corner 0 is the lower left and corner 1 lies above it, so the difference is the quad's
    // height.
    static float Height(const Quad2D& q) { return q.corners[1].y - q.corners[0].y; }
};

TEST_F(TextLook, TagsColourAndSizeTheirGlyphs) {
    Text* t = MakeText("<color=#ff0000>M</color>M<size=80>M</size>");
    t->color = {1.f, 1.f, 1.f, 0.5f};
    host->Step();
    const auto& quads = Quads().quads();
    // The tags themselves must draw nothing: three letters, three quads. The assert also guards
    // the indexing below.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].color, Color(1.f, 0.f, 0.f, 0.5f));  // the label's alpha still fades it
    EXPECT_EQ(quads[1].color, Color(1.f, 1.f, 1.f, 0.5f));
    EXPECT_EQ(quads[2].color, Color(1.f, 1.f, 1.f, 0.5f));
    // The two sizes are rasterised separately and each rounds to pixels, hence the tolerance of
    // two.
    EXPECT_NEAR(Height(quads[2]), Height(quads[1]) * 2.f, 2.f);
    EXPECT_NE(quads[2].texture, quads[1].texture);  // rasterised at its own size
    // One baseline: an M sits on it at either size.
    EXPECT_NEAR(quads[2].corners[0].y, quads[1].corners[0].y, 1.f);
    // The tallest run decides the line height, so it must exceed 80 although the label's own size
    // is 40.
    EXPECT_GT(t->preferredHeight(), 80.f);
    EXPECT_EQ(t->_layoutCount, 1);
}

TEST_F(TextLook, OutlineAndShadowDrawBeneathTheGlyphsWithoutRelayout) {
    Text* t = MakeText("Hi", 40.f, {100, 100});
    t->shadow.enabled = true;
    t->shadow.color = {0.f, 0.f, 1.f, 1.f};
    t->shadow.distance = {4.f, -5.f};
    host->Step();
    // A reference to the live list: after each later Step it shows the new frame's quads, so it is
    // not fetched again.
    const auto& quads = Quads().quads();
    // Two letters, each drawn twice. The shadows are quads 0 and 1 and the glyphs 2 and 3, so quad
    // 2 is the letter that casts quad 0.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].color, Color(0.f, 0.f, 1.f, 1.f));
    EXPECT_EQ(quads[0].corners[0] - quads[2].corners[0], Vector2(4.f, -5.f));
    EXPECT_EQ(quads[3].color, Color(1.f));

    t->outline.enabled = true;
    t->outline.color = {0.f, 0.f, 0.f, 1.f};
    t->outline.distance = 3.f;
    host->Step();
    // Shadow of the outlined shape (9 copies), the outline (8 copies), then the glyphs.
    ASSERT_EQ(quads.size(), 2u * (9u + 8u + 1u));
    // The first glyph comes after 2 * (9 + 8) = 34 shadow and outline quads. Copies alternate
    // between the two letters, so the loops step by two to stay on the "H".
    const Quad2D& glyph = quads[34];
    EXPECT_EQ(glyph.color, Color(1.f));
    float xs = 0.f, ys = 0.f;
    for (size_t i = 18; i < 34; i += 2) {
        EXPECT_EQ(quads[i].color, Color(0.f, 0.f, 0.f, 1.f));
        Vector2 d = quads[i].corners[0] - glyph.corners[0];
        // For a distance of 3, a diagonal step is 3 / √2 = 2.12, which rounds to 2 pixels and
        // gives a length of 2.83.
        EXPECT_NEAR(glm::length(d), 3.f, 0.75f);  // whole pixels: diagonals round
        xs += d.x;
        ys += d.y;
    }
    EXPECT_NEAR(xs, 0.f, 1e-3f);  // all around the glyph
    EXPECT_NEAR(ys, 0.f, 1e-3f);
    // Blue tells the layers apart: it is 1 in the shadow colour and 0 in the black outline.
    for (size_t i = 0; i < 18; ++i)
        EXPECT_EQ(quads[i].color.b, 1.f);
    // A translucent shadow stays translucent where its copies overlap.
    t->shadow.color.a = 0.5f;
    host->Step();
    // The light that gets through stacked copies is the product of 1 - alpha. For nine equal
    // copies to add up to 0.5, each needs an alpha of about 0.074. With 0.5 each, the shadow would
    // look almost solid.
    float through = 1.f;
    for (size_t i = 0; i < 18; i += 2)
        through *= 1.f - quads[i].color.a;
    EXPECT_NEAR(1.f - through, 0.5f, 1e-3f);
    // A thick outline goes round in sixteen steps, and the shadow under it in seventeen.
    t->outline.distance = 6.f;
    host->Step();
    ASSERT_EQ(quads.size(), 2u * (17u + 16u + 1u));
    through = 1.f;
    for (size_t i = 0; i < 34; i += 2)
        through *= 1.f - quads[i].color.a;
    EXPECT_NEAR(1.f - through, 0.5f, 1e-3f);
    // Still the one layout after four Steps: outline and shadow edits change what is drawn, not
    // where the glyphs sit.
    EXPECT_EQ(t->_layoutCount, 1);
    // Fading the label fades its outline and shadow with it.
    t->color.a = 0.f;
    host->Step();
    // At alpha 0 the label emits no quads at all, rather than invisible ones.
    EXPECT_TRUE(quads.empty());
}

TEST_F(TextLook, DisplayFontAtLargeSizesLandsTexelOnPixel) {
    auto* font = Resources::Get().Load<Font>("fonts/Comfortaa-Bold.ttf");
    ASSERT_NE(font, nullptr) << "assets/fonts/Comfortaa-Bold.ttf must ship";
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->scaleFactor = 1.5f;
    // The fractional position is deliberate input for the rounding checks: 10.3 * 1.5 = 15.45 is
    // not a whole pixel.
    Text* t = MakeText("GO!", 120.f, {10.3f, 20.7f}, {500, 200});
    t->SetFont(font);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->outline.enabled = true;
    host->Step();
    const auto& quads = Quads().quads();
    // Three letters, each with eight outline copies and the glyph itself.
    ASSERT_EQ(quads.size(), 3u * 9u);
    for (const Quad2D& q : quads) {
        // On whole pixels, one atlas texel per pixel: no resampling blur.
        EXPECT_EQ(q.corners[0].x, std::round(q.corners[0].x));
        EXPECT_EQ(q.corners[0].y, std::round(q.corners[0].y));
        float w = q.corners[2].x - q.corners[0].x;
        // The uv width times the atlas width is the number of texels across the glyph. It must
        // equal the width on screen, or the glyph would be resampled.
        float texels = (q.uv[2].x - q.uv[0].x) * static_cast<float>(q.texture->width);
        EXPECT_NEAR(w, texels, 0.01f);
    }
    EXPECT_GT(Height(quads.back()), 100.f);  // the "!" rasterised at 180 px
}

TEST_F(UiFixture, LabelFieldsLoadAndLabelsLetThePressThrough) {
    const char* scene = R"({"objects": [{"name": "Play", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [400, 160]}},
        {"type": "Image"}, {"type": "Button"}],
      "children": [{"name": "Label", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
           "sizeDelta": [0, 0]}},
        {"type": "Text", "fields": {"text": "GO!", "font": "fonts/Comfortaa-Bold.ttf",
           "fontSize": 120, "alignment": "MiddleCenter",
           "outline": {"enabled": true, "color": "#1a2b3c", "distance": 4},
           "shadow": {"enabled": true, "color": [0, 0, 0, 0.5], "distance": [0, -6]}}}]}]}]})";
    auto roots = SceneFile::BuildTrees(SceneFile::Parse(scene, "play.json"), "play.json");
    ASSERT_EQ(roots.size(), 1u);
    engine->PlaceInScene(roots[0], engine->activeScene());
    roots[0]->transform()->SetParent(canvasObject->transform(), false);
    auto* label = roots[0]->transform()->Find("Label")->gameObject()->GetComponent<Text>();
    EXPECT_TRUE(label->outline.enabled);
    // The last byte of the hex string, 0x3c = 60, is the blue channel. The shadow gives its colour
    // as an array instead, so both notations have to load.
    EXPECT_NEAR(label->outline.color.b, 0x3c / 255.f, 1e-4f);
    EXPECT_EQ(label->outline.distance, 4.f);
    EXPECT_TRUE(label->shadow.enabled);
    EXPECT_EQ(label->shadow.distance, Vector2(0.f, -6.f));
    ASSERT_NE(label->font(), nullptr);
    EXPECT_NE(label->font()->path().find("Comfortaa-Bold.ttf"), std::string::npos);
    // The JSON does not set raycastTarget, so this is the value a loaded label starts with.
    EXPECT_FALSE(label->raycastTarget);
    host->Step();
    // The screen centre lies on both the button and the label stretched over it, so the label has
    // to be passed over.
    Graphic* hit = EventSystem::Get().RaycastTopmost({540.f, 960.f});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject(), roots[0]);  // the button's image, not its label

    std::string bad = scene;
    // The text replaced is exactly 13 characters long and occurs in the outline alone, as the
    // shadow's distance is an array.
    bad.replace(bad.find("\"distance\": 4"), 13, "\"width\": 4");
    try {
        SceneFile::BuildTrees(SceneFile::Parse(bad, "play.json"), "play.json");
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        // Caught by hand so that the message can be read: it has to name both the field and the
        // unknown key inside it.
        EXPECT_NE(std::string(e.what()).find("field 'outline': unknown field 'width'"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace engine::test
