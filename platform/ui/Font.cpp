#include "platform/ui/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"

namespace engine {

namespace {
bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Debug::LogError(std::string("Text: cannot start the font library: ") + TTF_GetError());
        return false;
    }
    return true;
}
}  // namespace

Font::Atlas::Atlas(_TTF_Font* f, int pixelSize) : _font(f), _pixelSize(pixelSize) {
    _ascent = static_cast<float>(TTF_FontAscent(f));
    _descent = static_cast<float>(TTF_FontDescent(f));
    _lineSkip = static_cast<float>(TTF_FontLineSkip(f));
    int startHeight = std::clamp(pixelSize * 4, 64, 512);
    _texture.width = ATLAS_WIDTH;
    _texture.height = startHeight;
    // Coverage only, drawn as white: bilinear filtering at glyph edges never darkens the colour.
    _texture.alphaOnly = true;
    _texture.pixels.assign(_texture.byteSize(), 0);
    _texture.SetName("glyph atlas " + std::to_string(pixelSize) + " px");
}

Font::Atlas::~Atlas() = default;

const Font::Glyph& Font::Atlas::GetGlyph(uint32_t cp) {
    if (cp < 128) {
        if (!_asciiReady[cp]) {
            _ascii[cp] = Rasterise(cp);
            _asciiReady[cp] = true;
        }
        return _ascii[cp];
    }
    auto it = _other.find(cp);
    if (it != _other.end()) return it->second;
    return _other.emplace(cp, Rasterise(cp)).first->second;
}

bool Font::Atlas::Place(int w, int h, int& x, int& y) {
    if (w + 2 > ATLAS_WIDTH) return false;
    if (_cursorX + w + 1 > ATLAS_WIDTH) {
        _cursorX = 1;
        _cursorY += _shelfHeight + 1;
        _shelfHeight = 0;
    }
    while (_cursorY + h + 1 > _texture.height) {
        if (_texture.height * 2 > MAX_ATLAS_HEIGHT) return false;
        // Rows are stored top first, so growing appends rows and keeps every glyph in place.
        _texture.height *= 2;
        _texture.pixels.resize(_texture.byteSize(), 0);
        ++_generation;
    }
    x = _cursorX;
    y = _cursorY;
    _cursorX += w + 1;
    _shelfHeight = std::max(_shelfHeight, h);
    return true;
}

Font::Glyph Font::Atlas::Rasterise(uint32_t cp) {
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(_font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        g.advance = _pixelSize * 0.5f;
        return g;
    }
    g.advance = static_cast<float>(advance);
    if (cp == ' ' || cp == '\t' || _full) return g;
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(_font, cp, SDL_Color{255, 255, 255, 255});
    if (!raw) return g;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return g;
    // Trim the empty margin around the coverage to keep the atlas small.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    const auto* px = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (px[y * s->pitch + x * 4 + 3] > 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= x0 && y1 >= y0) {
        int w = x1 - x0 + 1, h = y1 - y0 + 1, ax = 0, ay = 0;
        if (Place(w, h, ax, ay)) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    uint8_t a = px[(y0 + y) * s->pitch + (x0 + x) * 4 + 3];
                    _texture.pixels[static_cast<size_t>(ay + y) * ATLAS_WIDTH + ax + x] = a;
                }
            g.x = ax;
            g.y = ay;
            g.w = w;
            g.h = h;
            // The rendered cell starts at the pen (shifted right by a negative bearing) with the
            // baseline at the font's ascent.
            g.left = x0 + std::min(0, minx);
            g.top = static_cast<int>(_ascent) - y0;
            ++_texture.version;
        } else {
            _full = true;
            Debug::LogWarning("Text: the glyph atlas of " + std::to_string(_pixelSize) +
                              " px is full; further glyphs are left blank");
        }
    }
    SDL_FreeSurface(s);
    return g;
}

Font::~Font() {
    for (auto& s : _sizes) {
        s.atlas.reset();
        if (s.font && TTF_WasInit()) TTF_CloseFont(s.font);
    }
}

Font::Atlas* Font::GetAtlas(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    for (auto& s : _sizes)
        if (s.pixelSize == pixelSize) return s.atlas.get();
    if (_openFailed || !EnsureTtf()) return nullptr;
    TTF_Font* f = TTF_OpenFont(_path.c_str(), pixelSize);
    if (!f) {
        _openFailed = true;
        Debug::LogWarning("Text: cannot open the font " + _path + ": " + TTF_GetError());
        return nullptr;
    }
    _sizes.push_back({pixelSize, f, std::make_unique<Atlas>(f, pixelSize)});
    return _sizes.back().atlas.get();
}

std::unique_ptr<Font> Font::LoadTtf(const std::string& fullPath) {
    if (!EnsureTtf()) throw std::runtime_error(fullPath + ": the font library cannot start");
    TTF_Font* probe = TTF_OpenFont(fullPath.c_str(), 16);
    if (!probe)
        throw std::runtime_error(fullPath + ": not a readable font (" + TTF_GetError() + ")");
    TTF_CloseFont(probe);
    auto font = std::make_unique<Font>();
    font->_path = fullPath;
    font->SetName(fullPath);
    return font;
}

Font* Font::Default() {
    if (!Engine::Exists()) return nullptr;
    return Resources::Get().Load<Font>("fonts/DejaVuSans.ttf");
}

}  // namespace engine
