#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace engine {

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

// A UTF-8 text label. With richText on, markup tags such as <color=#ff0000>…</color>, <b> and
// <size=40> are dropped and their content is shown as plain text in the label's colour.
// Layout (line breaks, glyph placement) is redone only when the text, size, font, alignment,
// rectangle or canvas scale changes.
class Text : public Graphic {
public:
    static void Reflect(TypeBuilder<Text>& t);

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

    // The text as shown: markup removed, as code points.
    const std::u32string& displayText() const { return _display; }
    // Size of the laid-out text block in canvas units (the last layout).
    float preferredWidth();
    float preferredHeight();

    void Awake() override;
    void Populate(UiDrawContext& ctx) override;

    // Decodes UTF-8; malformed bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view s);
    // Drops markup tags <...> when they look like rich-text tags.
    static std::u32string StripRichText(const std::u32string& s);

    int _layoutCount = 0;  // how often the layout ran (tests check it is cached)

private:
    struct LaidGlyph {
        Vector2 p0, p1;  // local units, lower-left and upper-right
        Vector4 uv;
    };
    void RefreshDisplay();
    void Relayout(float rasterScale, const Rect& r);

    std::string text_;
    float fontSize_ = 14.f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    Ref<Font> font_;

    std::u32string _display;
    std::vector<LaidGlyph> _glyphs;
    Texture* _atlasTexture = nullptr;
    bool _dirty = true;
    bool _fallback = false;  // no font: plain quads per glyph cell
    float _lastScale = 0.f;
    Rect _lastRect{};
    uint32_t _lastGeneration = 0;
    float _preferredW = 0.f, _preferredH = 0.f;
    Font* _usedFont = nullptr;
    Font::Atlas* _atlas = nullptr;  // of _usedFont, which outlives it
};

}  // namespace engine
