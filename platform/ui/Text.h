#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace engine {

class DrawList2D;
class Texture;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A drawn outline around the glyphs: copies of them offset by distance (canvas units) in eight
// directions (sixteen past 4 px), beneath the glyphs.
struct TextOutline {
    static void Reflect(TypeBuilder<TextOutline>& t);
    bool enabled = false;
    Color color{0.f, 0.f, 0.f, 1.f};
    float distance = 2.f;
};

// A drop shadow: the glyphs (with their outline, when there is one) offset by distance (canvas
// units, y up), beneath everything else.
struct TextShadow {
    static void Reflect(TypeBuilder<TextShadow>& t);
    bool enabled = false;
    Color color{0.f, 0.f, 0.f, 0.5f};
    Vector2 distance{2.f, -2.f};
};

// Style of one shown character from rich-text markup.
struct RichChar {
    Color color{1.f};
    bool colored = false;  // false: the label's colour
    float size = 0.f;      // canvas units; 0: the label's font size
};

// A UTF-8 text label. With richText on, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (white,
// black, red, green, blue, yellow, orange) and <size=N> (canvas units) style what they enclose
// and nest; <b> and <i> are dropped; anything else that looks like a tag is shown as written.
// Layout (line breaks, glyph placement) is redone only when the text, size, font, alignment,
// rectangle or canvas scale changes; colours, outline and shadow need none.
// Labels catch no pointer unless raycastTarget is set.
class Text : public Graphic {
public:
    static void Reflect(TypeBuilder<Text>& t);
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string_view utf8);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    Font* font() const { return font_.get(); }
    void SetFont(Font* f);
    bool richText = true;
    bool wordWrap = true;
    float lineSpacing = 1.f;
    TextOutline outline;
    TextShadow shadow;

    // The text as shown: markup removed, as code points, and the style of each of them.
    const std::u32string& displayText() const { return _display; }
    const std::vector<RichChar>& displayStyle() const { return _style; }
    // Size of the laid-out text block in canvas units (the last layout).
    float preferredWidth();
    float preferredHeight();

    void Awake() override;
    void Populate(UiDrawContext& ctx) override;

    // Decodes UTF-8; malformed bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view s);
    // The text without the markup ParseRichText applies.
    static std::u32string StripRichText(const std::u32string& s);
    // Applies the markup: text gets what is shown, style one entry per shown character.
    static void ParseRichText(const std::u32string& s, std::u32string& text,
                              std::vector<RichChar>& style);

    // Width in pixels of one line drawn by DrawLine at that size (0 without a usable font).
    static float LineWidth(Font* font, std::string_view utf8, float pixelSize);
    // One line of text straight into a draw list, in pixels with (0, 0) at the bottom-left, for
    // overlays outside any canvas. anchor says which point of the line's box sits at pos. Returns
    // the line's width in pixels (0 without a usable font). Allocates nothing once its glyphs are
    // in the atlas.
    static float DrawLine(DrawList2D& list, Font* font, std::string_view utf8, float pixelSize,
                          Vector2 pos, TextAnchor anchor, const Color& color);

    int _layoutCount = 0;  // how often the layout ran (tests check it is cached)

private:
    struct LaidGlyph {
        Vector2 p0, p1;  // local units, lower-left and upper-right
        Vector4 uv;
        Font::Atlas* atlas;  // none: a plain quad (no font)
        uint32_t index;      // into _display / _style
    };
    void RefreshDisplay();
    void Relayout(float rasterScale, const Rect& r);
    void EmitGlyphs(UiDrawContext& ctx, Vector2 offset, const Color* flat, float baseAlpha,
                    bool snap) const;

    std::string text_;
    float fontSize_ = 14.f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    Ref<Font> font_;

    std::u32string _decoded;  // the text as code points, markup and all
    std::u32string _display;
    std::vector<RichChar> _style;
    std::vector<LaidGlyph> _glyphs;
    std::vector<std::pair<Font::Atlas*, uint32_t>> _atlases;  // used by the layout, generation
    bool _dirty = true;
    bool _parsedRich = true;
    float _lastScale = 0.f;
    Rect _lastRect{};
    float _preferredW = 0.f, _preferredH = 0.f;
    Font* _usedFont = nullptr;
};

}  // namespace engine
