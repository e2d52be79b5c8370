#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {
struct Line {
    size_t start, end;
    float width;
};
// Reused by every label's layout: layout runs on the main thread, one label at a time.
std::vector<Line>& LineScratch() {
    static std::vector<Line> lines;
    return lines;
}
}  // namespace

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text_)
        .Field("fontSize", &Text::fontSize_)
        .Field("alignment", &Text::alignment_)
        .Field("font", &Text::font_)
        .Field("richText", &Text::richText)
        .Field("wordWrap", &Text::wordWrap)
        .Field("lineSpacing", &Text::lineSpacing);
}

void Text::Awake() {
    Graphic::Awake();
    if (!std::isfinite(fontSize_) || fontSize_ < 0.f) SetFontSize(fontSize_);
    RefreshDisplay();
}

void Text::SetText(std::string_view utf8) {
    if (utf8 == text_) return;
    text_.assign(utf8);
    RefreshDisplay();
}

void Text::SetFontSize(float size) {
    if (!std::isfinite(size) || size < 0.f) {
        Debug::LogWarning("Text '" + (gameObject() ? gameObject()->name() : std::string()) +
                          "': bad font size; using 14");
        size = 14.f;
    }
    if (size == fontSize_) return;
    fontSize_ = size;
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
    std::u32string decoded = DecodeUtf8(text_);
    _display = richText ? StripRichText(decoded) : std::move(decoded);
    _dirty = true;
}

float Text::preferredWidth() {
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
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static const char32_t MIN_BY_LEN[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < MIN_BY_LEN[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

std::u32string Text::StripRichText(const std::u32string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == U'<') {
            size_t j = i + 1;
            if (j < s.size() && s[j] == U'/') ++j;
            bool looksLikeTag = j < s.size() && ((s[j] >= U'a' && s[j] <= U'z') ||
                                                 (s[j] >= U'A' && s[j] <= U'Z') || s[j] == U'#');
            size_t close = looksLikeTag ? s.find(U'>', j) : std::u32string::npos;
            if (close != std::u32string::npos && close - i < 64 && s.find(U'<', j) > close) {
                i = close;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

void Text::Relayout(float rasterScale, const Rect& r) {
    ++_layoutCount;
    _dirty = false;
    _lastScale = rasterScale;
    _lastRect = r;
    _glyphs.clear();
    _preferredW = _preferredH = 0.f;
    _atlasTexture = nullptr;
    if (fontSize_ <= 0.f) return;

    Font* f = font_.get();
    if (!f) {
        UiSystem* ui = UiSystem::Find();
        f = ui ? ui->DefaultFont() : nullptr;
    }
    int pixelSize =
        std::clamp(static_cast<int>(std::lround(fontSize_ * rasterScale)), 1, Font::MAX_PIXEL_SIZE);
    Font::Atlas* atlas = f ? f->GetAtlas(pixelSize) : nullptr;
    _usedFont = f;
    _atlas = atlas;
    _fallback = atlas == nullptr;
    float k = fontSize_ / static_cast<float>(pixelSize);  // canvas units per atlas pixel
    float ascent = atlas ? atlas->ascent() * k : fontSize_ * 0.8f;
    float lineHeight = (atlas ? atlas->lineSkip() * k : fontSize_ * 1.2f) * lineSpacing;
    auto advance = [&](char32_t cp) {
        return atlas ? atlas->GetGlyph(cp).advance * k : fontSize_ * 0.55f;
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
        float a = advance(cp);
        if (wordWrap && width + a > r.width + 0.01f && cp != U' ' &&
            lastSpace != std::u32string::npos && lastSpace >= start) {
            lines.push_back({start, lastSpace, widthAtSpace});
            start = lastSpace + 1;
            width = 0.f;
            for (size_t j = start; j < i; ++j)
                width += advance(_display[j]);
            lastSpace = std::u32string::npos;
        }
        if (cp == U' ') {
            lastSpace = i;
            widthAtSpace = width;
        }
        width += a;
    }
    lines.push_back({start, _display.size(), width});

    float blockHeight = lineHeight * static_cast<float>(lines.size());
    int row = static_cast<int>(alignment_) / 3, col = static_cast<int>(alignment_) % 3;
    float top = row == 0   ? r.yMax()
                : row == 1 ? r.y + (r.height + blockHeight) * 0.5f
                           : r.y + blockHeight;
    _preferredH = blockHeight;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        _preferredW = std::max(_preferredW, line.width);
        float x = col == 0   ? r.x
                  : col == 1 ? r.x + (r.width - line.width) * 0.5f
                             : r.xMax() - line.width;
        float baseline = top - ascent - lineHeight * static_cast<float>(li);
        for (size_t i = line.start; i < line.end; ++i) {
            char32_t cp = _display[i];
            if (!atlas) {
                float a = fontSize_ * 0.55f;
                if (cp != U' ')
                    _glyphs.push_back({{x + a * 0.1f, baseline},
                                       {x + a * 0.9f, baseline + fontSize_ * 0.7f},
                                       {0.f, 0.f, 1.f, 1.f}});
                x += a;
                continue;
            }
            const Font::Glyph& g = atlas->GetGlyph(cp);
            if (g.w > 0) {
                Vector2 p0{x + g.left * k, baseline + (g.top - g.h) * k};
                Vector2 p1{p0.x + g.w * k, baseline + g.top * k};
                // Atlas pixels for now: the atlas may still grow during this layout.
                _glyphs.push_back({p0, p1, Vector4(g.x, g.y, g.w, g.h)});
            }
            x += g.advance * k;
        }
    }
    if (atlas) {
        float tw = static_cast<float>(atlas->texture().width);
        float th = static_cast<float>(atlas->texture().height);
        for (auto& g : _glyphs)
            g.uv = {g.uv.x / tw, g.uv.y / th, g.uv.z / tw, g.uv.w / th};
        _atlasTexture = &atlas->texture();
        _lastGeneration = atlas->generation();
    }
}

void Text::Populate(UiDrawContext& ctx) {
    float scale = ctx.canvasScale > 0.f ? ctx.canvasScale : 1.f;
    // Another label may have grown the shared atlas, which moves every uv in it.
    bool atlasGrew = _atlas && _atlas->generation() != _lastGeneration;
    if (font_.WasSet() && font_.get() != _usedFont) _dirty = true;
    if (_dirty || scale != _lastScale || !(ctx.rect == _lastRect) || atlasGrew)
        Relayout(scale, ctx.rect);
    if (!ctx.draw) return;
    Color c = DrawColor(ctx.groupAlpha);
    if (c.a <= 0.f) return;
    for (const LaidGlyph& g : _glyphs)
        EmitQuad(ctx, g.p0, g.p1, g.uv, c, _atlasTexture, _atlasTexture != nullptr);
}

}  // namespace engine
