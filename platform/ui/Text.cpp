/*
 * Turns a label's UTF-8 string into positioned glyph quads and draws them with optional shadow and
 * outline. RefreshDisplay decodes the string and strips markup into _display and the parallel
 * _style; Relayout breaks that into lines and places glyphs in canvas units; Populate redoes
 * whichever stage is out of date and then emits the quads. Setters mostly just mark the layout
 * dirty, so several changes cost one layout. Glyphs come from atlases that may be shared and may
 * grow, which is why their generations are recorded and compared. LineWidth and DrawLine handle
 * single lines directly in pixels, without a label.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFieldChecks.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {
struct Line {
    // Indices into _display, with end excluded. The newline or space that ended the line belongs
    // to no line.
    size_t start, end;
    float width;
    float ascent = 0.f, height = 0.f;
};
// Reused by every label's layout: layout runs on the main thread, one label at a time.
std::vector<Line>& LineScratch() {
    // Keeps its capacity between calls; the contents last only until the next layout clears them.
    static std::vector<Line> lines;
    return lines;
}

// The next code point of UTF-8 text at i (advancing i); malformed bytes give U+FFFD.
char32_t NextCodepoint(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the sequence length; 0 marks a stray continuation byte or
    // an invalid lead.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        // Bad input consumes a single byte, so decoding picks up again at the next valid lead
        // byte.
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte. For C3 A9, 0xC3 leaves 3, and adding the low six
    // bits of 0xA9 gives 0xE9.
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((c >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed too.
    static const char32_t MIN_BY_LEN[5] = {0, 0, 0x80, 0x800, 0x10000};
    // For example, C0 80 decodes to 0, below the two-byte minimum of 0x80, and is refused.
    if (cp < MIN_BY_LEN[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<size_t>(len);
    return cp;
}

char32_t Lower(char32_t c) {
    // Only ASCII letters are folded, which is enough for tag and colour names.
    return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

// s[a, b) equals the lower-case ASCII word, ignoring case.
bool Is(const std::u32string& s, size_t a, size_t b, const char* word) {
    size_t n = 0;
    for (; word[n]; ++n)
        if (a + n >= b || Lower(s[a + n]) != static_cast<char32_t>(word[n])) return false;
    // The whole range must be used up, so "bold" does not match "b".
    return a + n == b;
}

int HexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    c = Lower(c);
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
    return -1;
}

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or one of the colour names.
bool ParseColor(const std::u32string& s, size_t a, size_t b, Color& out) {
    // Strips one pair of matching quotes, so color="red" and color=red mean the same.
    if (b - a >= 2 && (s[a] == U'"' || s[a] == U'\'') && s[b - 1] == s[a]) {
        ++a;
        --b;
    }
    if (a < b && s[a] == U'#') {
        size_t n = b - a - 1;
        if (n != 3 && n != 4 && n != 6 && n != 8) return false;
        int digits[8];
        for (size_t k = 0; k < n; ++k)
            if ((digits[k] = HexDigit(s[a + 1 + k])) < 0) return false;
        // Alpha stays 1 when the form has no alpha digits.
        float ch[4] = {1.f, 1.f, 1.f, 1.f};
        bool shortForm = n <= 4;
        // A short digit stands for itself doubled: 8 becomes 8 * 17 = 136, the same as 0x88, and F
        // becomes 255.
        for (size_t c = 0; c < (shortForm ? n : n / 2); ++c)
            ch[c] = shortForm ? static_cast<float>(digits[c] * 17) / 255.f
                              : static_cast<float>(digits[2 * c] * 16 + digits[2 * c + 1]) / 255.f;
        out = Color(ch[0], ch[1], ch[2], ch[3]);
        return true;
    }
    struct Named {
        const char* name;
        Color color;
    };
    static const Named NAMES[] = {
        {"white", {1.f, 1.f, 1.f, 1.f}},   {"black", {0.f, 0.f, 0.f, 1.f}},
        {"red", {1.f, 0.f, 0.f, 1.f}},     {"green", {0.f, 0.5f, 0.f, 1.f}},
        {"blue", {0.f, 0.f, 1.f, 1.f}},    {"yellow", {1.f, 0.92f, 0.016f, 1.f}},
        {"orange", {1.f, 0.65f, 0.f, 1.f}}};
    for (const Named& n : NAMES)
        if (Is(s, a, b, n.name)) {
            out = n.color;
            return true;
        }
    return false;
}

// A positive size in canvas units: digits with at most one decimal point.
bool ParseSize(const std::u32string& s, size_t a, size_t b, float& out) {
    if (a >= b || b - a > 8) return false;
    // scale is 0 until a decimal point is seen, so a second point falls through to the digit test
    // and fails. For "12.5", v reaches 12, scale becomes 0.1, and 5 * 0.1 is added.
    double v = 0.0, scale = 0.0;
    for (size_t k = a; k < b; ++k) {
        if (s[k] == U'.' && scale == 0.0) {
            scale = 1.0;
            continue;
        }
        if (s[k] < U'0' || s[k] > U'9') return false;
        if (scale > 0.0) {
            scale *= 0.1;
            v += static_cast<double>(s[k] - U'0') * scale;
        } else {
            v = v * 10.0 + static_cast<double>(s[k] - U'0');
        }
    }
    // Also refuses a lone ".", which leaves v at 0.
    if (v <= 0.0 || v > static_cast<double>(Font::MAX_PIXEL_SIZE) * 4.0) return false;
    out = static_cast<float>(v);
    return true;
}

// Outline offsets around the circle; thin outlines use every other one.
const Vector2 DIRECTIONS[16] = {
    {1.f, 0.f},  {0.923880f, 0.382683f},   {0.707107f, 0.707107f},   {0.382683f, 0.923880f},
    {0.f, 1.f},  {-0.382683f, 0.923880f},  {-0.707107f, 0.707107f},  {-0.923880f, 0.382683f},
    {-1.f, 0.f}, {-0.923880f, -0.382683f}, {-0.707107f, -0.707107f}, {-0.382683f, -0.923880f},
    {0.f, -1.f}, {0.382683f, -0.923880f},  {0.707107f, -0.707107f},  {0.923880f, -0.382683f}};
}  // namespace

void TextOutline::Reflect(TypeBuilder<TextOutline>& t) {
    t.Field("enabled", &TextOutline::enabled)
        .Field("color", &TextOutline::color)
        .Field("distance", &TextOutline::distance, ui_checks::NotNegative);
}

void TextShadow::Reflect(TypeBuilder<TextShadow>& t) {
    t.Field("enabled", &TextShadow::enabled)
        .Field("color", &TextShadow::color)
        .Field("distance", &TextShadow::distance);
}

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text_)
        .Field("fontSize", &Text::fontSize_, ui_checks::NotNegative)
        .Field("alignment", &Text::alignment_)
        .Field("font", &Text::font_)
        .Field("richText", &Text::richText)
        .Field("wordWrap", &Text::wordWrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("outline", &Text::outline)
        .Field("shadow", &Text::shadow);
}

void Text::Awake() {
    Graphic::Awake();
    // The outline is a plain field code may set; the file's value was checked on load.
    if (ui_checks::NotNegative(outline.distance)) {
        Debug::LogWarning("Text '" + gameObject()->name() + "': bad outline distance; using 2");
        outline.distance = 2.f;
    }
    // A non-finite offset would otherwise reach every corner of the shadow's quads.
    if (!std::isfinite(shadow.distance.x) || !std::isfinite(shadow.distance.y)) {
        Debug::LogWarning("Text '" + gameObject()->name() + "': bad shadow distance; using none");
        shadow.distance = {0.f, 0.f};
    }
    RefreshDisplay();
}

void Text::SetText(std::string_view utf8) {
    if (utf8 == text_) return;
    text_.assign(utf8);
    RefreshDisplay();
}

void Text::SetFontSize(float size) {
    // The check gives a true result for a bad value, so this branch is the failure case.
    if (ui_checks::NotNegative(size)) {
        Debug::LogWarning("Text '" + (gameObject() ? gameObject()->name() : std::string()) +
                          "': bad font size; using 14");
        size = 14.f;
    }
    if (size == fontSize_) return;
    fontSize_ = size;
    // Size does not affect decoding or markup, so the display text stays and only the layout is
    // redone, on the next draw or preferred size query.
    _dirty = true;
}

void Text::SetAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    _dirty = true;
}

void Text::SetFont(Font* f) {
    font_ = f;
    _dirty = true;
}

void Text::RefreshDisplay() {
    // Into buffers the label keeps, so a counter that changes every frame allocates nothing.
    std::u32string& decoded = richText ? _decoded : _display;
    // Plain text is decoded straight into _display; marked-up text goes to _decoded first, and the
    // parser fills _display from it.
    decoded.clear();
    for (size_t i = 0; i < text_.size();)
        decoded.push_back(NextCodepoint(text_, i));
    // richText is a public field without a setter. Populate compares it with this copy to notice a
    // change.
    _parsedRich = richText;
    if (richText)
        ParseRichText(_decoded, _display, _style);
    else
        _style.clear();
    _dirty = true;
}

float Text::preferredWidth() {
    // Lets callers ask for the size before the first draw, at scale 1 if none is known yet.
    // Populate lays out again if its scale or rect turns out different.
    if (_dirty && _rect) Relayout(_lastScale > 0.f ? _lastScale : 1.f, _rect->rect());
    return _preferredW;
}

float Text::preferredHeight() {
    if (_dirty && _rect) Relayout(_lastScale > 0.f ? _lastScale : 1.f, _rect->rect());
    return _preferredH;
}

std::u32string Text::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size())
        out.push_back(NextCodepoint(s, i));
    return out;
}

std::u32string Text::StripRichText(const std::u32string& s) {
    std::u32string text;
    // Parsed only to satisfy the call; the styles are dropped. Unknown tags stay in the returned
    // text.
    std::vector<RichChar> style;
    ParseRichText(s, text, style);
    return text;
}

void Text::ParseRichText(const std::u32string& s, std::u32string& text,
                         std::vector<RichChar>& style) {
    text.clear();
    style.clear();
    text.reserve(s.size());
    style.reserve(s.size());
    // Open tags; deeper nesting than this keeps the innermost kept style but still balances.
    constexpr int DEPTH = 16;
    Color colors[DEPTH];
    float sizes[DEPTH];
    // The depths go on counting past the arrays' end, so closing tags still pair up. Reads are
    // capped at the last stored slot.
    int colorDepth = 0, sizeDepth = 0;
    // Bold and italic are only counted, so their tags vanish from the text and must balance; they
    // change nothing in the style.
    int bold = 0, italic = 0;
    RichChar current;
    auto restyle = [&] {
        current.colored = colorDepth > 0;
        current.color = colorDepth > 0 ? colors[std::min(colorDepth, DEPTH) - 1] : Color(1.f);
        current.size = sizeDepth > 0 ? sizes[std::min(sizeDepth, DEPTH) - 1] : 0.f;
    };
    // Applies the tag s[a, b) (without its brackets); false when it is not one we know.
    auto apply = [&](size_t a, size_t b) {
        // A closing tag with nothing open is not accepted and therefore shows up as ordinary text.
        // Colour and size have separate stacks, so tags of different kinds may overlap without
        // nesting.
        if (a < b && s[a] == U'/') {
            ++a;
            if (Is(s, a, b, "color") && colorDepth > 0) {
                --colorDepth;
            } else if (Is(s, a, b, "size") && sizeDepth > 0) {
                --sizeDepth;
            } else if (Is(s, a, b, "b") && bold > 0) {
                --bold;
            } else if (Is(s, a, b, "i") && italic > 0) {
                --italic;
            } else {
                return false;
            }
            restyle();
            return true;
        }
        if (Is(s, a, b, "b")) return ++bold, true;
        if (Is(s, a, b, "i")) return ++italic, true;
        size_t eq = a;
        while (eq < b && s[eq] != U'=')
            ++eq;
        if (eq == b) return false;
        if (Is(s, a, eq, "color")) {
            Color c;
            // A value that cannot be parsed rejects the tag before any stack changes, so the tag
            // is shown as typed.
            if (!ParseColor(s, eq + 1, b, c)) return false;
            if (colorDepth < DEPTH) colors[colorDepth] = c;
            ++colorDepth;
        } else if (Is(s, a, eq, "size")) {
            float v = 0.f;
            if (!ParseSize(s, eq + 1, b, v)) return false;
            if (sizeDepth < DEPTH) sizes[sizeDepth] = v;
            ++sizeDepth;
        } else {
            return false;
        }
        restyle();
        return true;
    };
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == U'<') {
            size_t close = i + 1;
            // The search for '>' stops at another '<', at the end of the text or after about 64
            // characters. In "a < b <b>x</b>" the first '<' is therefore kept as text and the
            // later tag still works.
            while (close < s.size() && close - i <= 64 && s[close] != U'>' && s[close] != U'<')
                ++close;
            if (close < s.size() && s[close] == U'>' && apply(i + 1, close)) {
                // The loop's own increment then steps past the '>'.
                i = close;
                continue;
            }
        }
        // Both lists grow together, so one index serves a character and its style.
        text.push_back(s[i]);
        style.push_back(current);
    }
}

void Text::Relayout(float rasterScale, const Rect& r) {
    ++_layoutCount;
    _dirty = false;
    _lastScale = rasterScale;
    _lastRect = r;
    _glyphs.clear();
    _atlases.clear();
    _preferredW = _preferredH = 0.f;
    // Size 0 gives no glyphs and a preferred size of zero.
    if (fontSize_ <= 0.f) return;

    Font* f = font_.get();
    if (!f) {
        UiSystem* ui = UiSystem::Find();
        f = ui ? ui->DefaultFont() : nullptr;
    }
    // Remembered so Populate can see when the font reference leads to a different font.
    _usedFont = f;

    // The atlas of each size in use; most labels have one, markup adds a few.
    struct Sized {
        float size;
        Font::Atlas* atlas;
        float k;  // canvas units per atlas pixel
    };
    Sized sized[8];
    int sizedCount = 0;
    auto at = [&](float size) -> Sized {
        for (int i = 0; i < sizedCount; ++i)
            if (sized[i].size == size) return sized[i];
        // Glyphs are rasterised at screen resolution and scaled back to canvas units. Size 14 at
        // scale 1.5 uses a 21 pixel atlas with k = 14 / 21. Beyond the largest pixel size k keeps
        // growing, so the text still gets its requested size by magnification.
        int px =
            std::clamp(static_cast<int>(std::lround(size * rasterScale)), 1, Font::MAX_PIXEL_SIZE);
        Sized s{size, f ? f->GetAtlas(px) : nullptr, size / static_cast<float>(px)};
        // From the ninth distinct size on, the last slot is overwritten. Results are returned by
        // value, so callers are not affected; the size is merely looked up again.
        sized[sizedCount < 8 ? sizedCount++ : 7] = s;
        // A missing atlas counts as known, which keeps null out of _atlases. Two sizes that round
        // to the same pixels may share an atlas, which is then listed once.
        bool known = !s.atlas;
        for (const auto& used : _atlases)
            known = known || used.first == s.atlas;
        if (!known) _atlases.emplace_back(s.atlas, 0u);
        return s;
    };
    auto sizeOf = [&](size_t i) {
        // A style size of 0 means no size tag applies, and an empty _style means plain text.
        return i < _style.size() && _style[i].size > 0.f ? _style[i].size : fontSize_;
    };
    auto advance = [&](size_t i) {
        float size = sizeOf(i);
        Sized s = at(size);
        // Without an atlas the widths are estimated, so the label still wraps and reports a size.
        return s.atlas ? s.atlas->GetGlyph(_display[i]).advance * s.k : size * 0.55f;
    };
    auto ascentOf = [&](float size) {
        Sized s = at(size);
        return s.atlas ? s.atlas->ascent() * s.k : size * 0.8f;
    };
    auto heightOf = [&](float size) {
        Sized s = at(size);
        return (s.atlas ? s.atlas->lineSkip() * s.k : size * 1.2f) * lineSpacing;
    };

    // Break into lines: at '\n', and at spaces when a word would cross the right edge.
    auto& lines = LineScratch();
    lines.clear();
    size_t start = 0, lastSpace = std::u32string::npos;
    float width = 0.f, widthAtSpace = 0.f;
    for (size_t i = 0; i < _display.size(); ++i) {
        char32_t cp = _display[i];
        if (cp == U'\n') {
            lines.push_back({start, i, width});
            start = i + 1;
            width = 0.f;
            lastSpace = std::u32string::npos;
            continue;
        }
        float a = advance(i);
        // The small allowance absorbs float error when the rect is exactly as wide as the text. A
        // space never starts a wrap, and a word with no space before it on its line runs over the
        // edge instead of being split.
        if (wordWrap && width + a > r.width + 0.01f && cp != U' ' &&
            lastSpace != std::u32string::npos && lastSpace >= start) {
            // With characters 10 wide and a rect of 45, "ab cd" overflows at 'd'. The first line
            // becomes "ab" with width 20, the next starts at 'c', and the loop below measures 'c'
            // again before 'd' is added.
            lines.push_back({start, lastSpace, widthAtSpace});
            start = lastSpace + 1;
            width = 0.f;
            for (size_t j = start; j < i; ++j)
                width += advance(j);
            lastSpace = std::u32string::npos;
        }
        if (cp == U' ') {
            lastSpace = i;
            widthAtSpace = width;
        }
        width += a;
    }
    // Always added, so empty text still has one line and a trailing newline opens an empty one.
    lines.push_back({start, _display.size(), width});

    // Each line is as tall as its largest characters.
    float blockHeight = 0.f;
    for (Line& line : lines) {
        // An empty line has no characters to take its height from, so it uses the label's own
        // size.
        if (line.start == line.end) {
            line.ascent = ascentOf(fontSize_);
            line.height = heightOf(fontSize_);
        }
        for (size_t i = line.start; i < line.end; ++i) {
            float size = sizeOf(i);
            line.ascent = std::max(line.ascent, ascentOf(size));
            line.height = std::max(line.height, heightOf(size));
        }
        blockHeight += line.height;
    }
    // Splits the anchor into a grid of three by three: value 5 gives row 1 and column 2, centred
    // vertically and flush right.
    int row = static_cast<int>(alignment_) / 3, col = static_cast<int>(alignment_) % 3;
    // y grows upwards and lines are placed from the top down. A block 40 high centred in a rect
    // from 0 to 100 starts at 70 and ends at 30.
    float top = row == 0   ? r.yMax()
                : row == 1 ? r.y + (r.height + blockHeight) * 0.5f
                           : r.y + blockHeight;
    _preferredH = blockHeight;
    float lineTop = top;
    for (const Line& line : lines) {
        _preferredW = std::max(_preferredW, line.width);
        float x = col == 0   ? r.x
                  : col == 1 ? r.x + (r.width - line.width) * 0.5f
                             : r.xMax() - line.width;
        // Mixed sizes on a line share this baseline, set by the tallest ascent among them.
        float baseline = lineTop - line.ascent;
        lineTop -= line.height;
        for (size_t i = line.start; i < line.end; ++i) {
            char32_t cp = _display[i];
            float size = sizeOf(i);
            Sized s = at(size);
            auto index = static_cast<uint32_t>(i);
            if (!s.atlas) {
                float a = size * 0.55f;
                // With no font, each character except a space becomes an untextured box, so the
                // text's extent remains visible.
                if (cp != U' ')
                    _glyphs.push_back({{x + a * 0.1f, baseline},
                                       {x + a * 0.9f, baseline + size * 0.7f},
                                       {0.f, 0.f, 1.f, 1.f},
                                       nullptr,
                                       index});
                x += a;
                continue;
            }
            const Font::Glyph& g = s.atlas->GetGlyph(cp);
            // A glyph without pixels only moves the pen.
            if (g.w > 0) {
                // Bottom edge first: with top 10, height 12 and k 0.5, the glyph reaches from 1
                // below the baseline to 5 above it.
                Vector2 p0{x + g.left * s.k, baseline + (g.top - g.h) * s.k};
                Vector2 p1{p0.x + g.w * s.k, baseline + g.top * s.k};
                // Atlas pixels for now: the atlas may still grow during this layout.
                _glyphs.push_back({p0, p1, Vector4(g.x, g.y, g.w, g.h), s.atlas, index});
            }
            x += g.advance * s.k;
        }
    }
    // All glyphs have been fetched by now, so the texture sizes are final and pixel positions can
    // be turned into uvs.
    for (auto& g : _glyphs) {
        if (!g.atlas) continue;
        float tw = static_cast<float>(g.atlas->texture().width);
        float th = static_cast<float>(g.atlas->texture().height);
        g.uv = {g.uv.x / tw, g.uv.y / th, g.uv.z / tw, g.uv.w / th};
    }
    // Recorded after the last fetch; taken earlier, growth caused by this very layout would look
    // like another label's and force a needless relayout.
    for (auto& [atlas, generation] : _atlases)
        generation = atlas->generation();
}

void Text::EmitGlyphs(UiDrawContext& ctx, Vector2 offset, const Color* flat, float baseAlpha,
                      bool snap) const {
    const Matrix4& m = ctx.world;
    // flat is the single colour of a shadow or outline copy; null means the glyphs' own colours.
    Color base = DrawColor(ctx.groupAlpha);
    for (const LaidGlyph& g : _glyphs) {
        Color c = base;
        if (flat) {
            if (!g.atlas) continue;  // no font: outline and shadow of plain cells would be boxes
            c = *flat;
        } else if (g.index < _style.size() && _style[g.index].colored) {
            const Color& tag = _style[g.index].color;
            // A colour tag replaces the label's colour but still takes the widget's tint and fade:
            // tag alpha 0.5 with base alpha 0.5 gives 0.25.
            c = Color(tag.r * _tint.r, tag.g * _tint.g, tag.b * _tint.b, tag.a * baseAlpha);
        }
        Vector4 w0 = m * Vector4(g.p0.x + offset.x, g.p0.y + offset.y, 0.f, 1.f);
        Vector4 w1 = m * Vector4(g.p1.x + offset.x, g.p1.y + offset.y, 0.f, 1.f);
        Quad2D q;
        // One offset, taken from the first corner, moves the whole quad, so its size is kept:
        // edges at 10.3 and 18.3 become 10 and 18. Two corners suffice because snapping is used
        // only for upright, axis-aligned text.
        if (snap) {
            // Bitmap texels on screen pixels: no half-pixel blur.
            float dx = std::round(w0.x) - w0.x, dy = std::round(w0.y) - w0.y;
            q.corners[0] = {w0.x + dx, w0.y + dy};
            q.corners[1] = {w0.x + dx, w1.y + dy};
            q.corners[2] = {w1.x + dx, w1.y + dy};
            q.corners[3] = {w1.x + dx, w0.y + dy};
        } else {
            // Under rotation or skew the other two corners do not follow from the first two and
            // need their own transform.
            Vector4 a = m * Vector4(g.p0.x + offset.x, g.p1.y + offset.y, 0.f, 1.f);
            Vector4 b = m * Vector4(g.p1.x + offset.x, g.p0.y + offset.y, 0.f, 1.f);
            q.corners[0] = {w0.x, w0.y};
            q.corners[1] = {a.x, a.y};
            q.corners[2] = {w1.x, w1.y};
            q.corners[3] = {b.x, b.y};
        }
        const Vector4& uv = g.uv;
        // Corner 0 is the lower left one. v grows downwards in the texture, so that corner takes v
        // plus the height.
        q.uv[0] = {uv.x, uv.y + uv.w};
        q.uv[1] = {uv.x, uv.y};
        q.uv[2] = {uv.x + uv.z, uv.y};
        q.uv[3] = {uv.x + uv.z, uv.y + uv.w};
        q.color = c;
        q.texture = g.atlas ? &g.atlas->texture() : nullptr;
        q.alphaMask = g.atlas != nullptr;
        ctx.list->Add(q);
    }
}

void Text::Populate(UiDrawContext& ctx) {
    float scale = ctx.canvasScale > 0.f ? ctx.canvasScale : 1.f;
    if (richText != _parsedRich) RefreshDisplay();
    // Another label may have grown a shared atlas, which moves every uv in it.
    bool atlasGrew = false;
    // Compares with the generation stored by Relayout; a difference means the stored uvs no longer
    // fit.
    for (const auto& [atlas, generation] : _atlases)
        atlasGrew = atlasGrew || atlas->generation() != generation;
    // Applies only to labels given a font; those on the default font skip this test.
    if (font_.WasSet() && font_.get() != _usedFont) _dirty = true;
    if (_dirty || scale != _lastScale || !(ctx.rect == _lastRect) || atlasGrew)
        Relayout(scale, ctx.rect);
    // Layout comes before this test, so a pass with draw off still brings the glyphs and preferred
    // size up to date.
    if (!ctx.draw || _glyphs.empty()) return;
    Color c = DrawColor(ctx.groupAlpha);
    if (c.a <= 0.f) return;
    const Matrix4& m = ctx.world;
    // Snapping needs a matrix that scales x and y by the canvas scale with no rotation, skew or
    // extra scale. The tolerance follows the scale.
    float tol = scale * 1e-4f;
    bool snap = std::fabs(m[0][0] - scale) < tol && std::fabs(m[1][1] - scale) < tol &&
                std::fabs(m[0][1]) < tol && std::fabs(m[1][0]) < tol;
    bool outlined = outline.enabled && outline.distance > 0.f;
    // Eight copies make a round outline up to a few pixels; thicker ones need sixteen.
    int step = outline.distance * scale > 4.f ? 1 : 2;
    if (shadow.enabled && shadow.color.a > 0.f) {
        Color sc = shadow.color;
        // Multiplying by the label's alpha makes the shadow fade along with the text.
        sc.a *= c.a;
        if (outlined) {
            // The outlined shape: overlapping copies, each faint enough that the inside of a
            // stroke comes out at the shadow's own alpha.
            Color each = sc;
            // One centre copy plus those on the circle: 9 with step 2, 17 with step 1.
            float copies = 1.f + 16.f / static_cast<float>(step);
            // Solves 1 - (1 - each)^copies = alpha. For alpha 0.5 and 9 copies each gets about
            // 0.074, and nine layers together give 0.5 again.
            each.a = sc.a >= 1.f ? 1.f : 1.f - std::pow(1.f - sc.a, 1.f / copies);
            EmitGlyphs(ctx, shadow.distance, &each, c.a, snap);
            for (int i = 0; i < 16; i += step)
                EmitGlyphs(ctx, shadow.distance + DIRECTIONS[i] * outline.distance, &each, c.a,
                           snap);
        } else {
            EmitGlyphs(ctx, shadow.distance, &sc, c.a, snap);
        }
    }
    if (outlined && outline.color.a > 0.f) {
        Color oc = outline.color;
        oc.a *= c.a;
        for (int i = 0; i < 16; i += step)
            EmitGlyphs(ctx, DIRECTIONS[i] * outline.distance, &oc, c.a, snap);
    }
    // Drawn last, so the letters lie over their outline, which lies over the shadow.
    EmitGlyphs(ctx, {0.f, 0.f}, nullptr, c.a, snap);
}

float Text::LineWidth(Font* font, std::string_view utf8, float pixelSize) {
    // Written as a negated comparison so that NaN is refused as well as zero and negative sizes.
    if (!font || !(pixelSize > 0.f)) return 0.f;
    Font::Atlas* atlas = font->GetAtlas(static_cast<int>(std::lround(pixelSize)));
    if (!atlas) return 0.f;
    float width = 0.f;
    // Widths are simply added up: there is no line breaking, and a newline is looked up like any
    // other character.
    for (size_t i = 0; i < utf8.size();)
        width += atlas->GetGlyph(NextCodepoint(utf8, i)).advance;
    return width;
}

float Text::DrawLine(DrawList2D& list, Font* font, std::string_view utf8, float pixelSize,
                     Vector2 pos, TextAnchor anchor, const Color& color) {
    if (!font || !(pixelSize > 0.f)) return 0.f;
    Font::Atlas* atlas = font->GetAtlas(static_cast<int>(std::lround(pixelSize)));
    if (!atlas) return 0.f;
    // Measure first: that rasterises new glyphs, so the atlas is final when the uvs are taken.
    float width = 0.f;
    for (size_t i = 0; i < utf8.size();)
        width += atlas->GetGlyph(NextCodepoint(utf8, i)).advance;
    // Same split of the anchor as in Relayout, but here it says which point of the line lies on
    // pos.
    int row = static_cast<int>(anchor) / 3, col = static_cast<int>(anchor) % 3;
    float height = atlas->ascent() - atlas->descent();
    float x = col == 0 ? pos.x : col == 1 ? pos.x - width * 0.5f : pos.x - width;
    float top = row == 0 ? pos.y : row == 1 ? pos.y + height * 0.5f : pos.y + height;
    // Whole-pixel origins keep the glyph texels aligned with the target's pixels.
    x = std::round(x);
    float baseline = std::round(top - atlas->ascent());
    Texture& tex = atlas->texture();
    float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    for (size_t i = 0; i < utf8.size();) {
        const Font::Glyph& g = atlas->GetGlyph(NextCodepoint(utf8, i));
        if (g.w > 0) {
            Vector4 uv{g.x / tw, g.y / th, g.w / tw, g.h / th};
            // AddRect gets the lower left corner; g.top is the height of the glyph's upper edge
            // above the baseline, so g.h is taken off it.
            list.AddRect(x + static_cast<float>(g.left), baseline + static_cast<float>(g.top - g.h),
                         static_cast<float>(g.w), static_cast<float>(g.h), color, &tex, uv, true);
        }
        x += g.advance;
    }
    return width;
}

}  // namespace engine
