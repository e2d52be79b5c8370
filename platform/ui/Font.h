#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Texture.h"

struct _TTF_Font;

namespace engine {

// A TrueType font. Glyphs are rasterised on first use into one atlas texture per pixel size
// (white with coverage in alpha, drawn as an alpha mask tinted by the text colour).
class Font : public Object {
public:
    struct Glyph {
        float advance = 0.f;
        int x = 0, y = 0, w = 0, h = 0;  // atlas pixels; w = 0 for blank glyphs
        int left = 0;                    // from the pen to the bitmap's left edge
        int top = 0;                     // from the baseline up to the bitmap's top edge
    };

    class Atlas {
    public:
        Atlas(_TTF_Font* f, int pixelSize);
        ~Atlas();
        Atlas(const Atlas&) = delete;
        Atlas& operator=(const Atlas&) = delete;
        // Rasterises on first use; a glyph the font lacks comes back blank with an advance.
        const Glyph& GetGlyph(uint32_t codepoint);
        int pixelSize() const { return _pixelSize; }
        float ascent() const { return _ascent; }
        float descent() const { return _descent; }  // negative: below the baseline
        float lineSkip() const { return _lineSkip; }
        Texture& texture() { return _texture; }
        // Moves when the atlas grows, since every uv of it changes.
        uint32_t generation() const { return _generation; }

    private:
        Glyph Rasterise(uint32_t cp);
        bool Place(int w, int h, int& x, int& y);
        _TTF_Font* _font;
        int _pixelSize;
        float _ascent = 0.f, _descent = 0.f, _lineSkip = 0.f;
        Texture _texture;
        uint32_t _generation = 1;
        int _cursorX = 1, _cursorY = 1, _shelfHeight = 0;
        bool _full = false;
        std::array<Glyph, 128> _ascii{};
        std::array<bool, 128> _asciiReady{};
        std::unordered_map<uint32_t, Glyph> _other;
    };

    ~Font() override;
    const std::string& path() const { return _path; }
    // None when the font cannot be opened at that size (logged once).
    Atlas* GetAtlas(int pixelSize);

    // Throws std::runtime_error when the file is not a readable font.
    static std::unique_ptr<Font> LoadTtf(const std::string& fullPath);
    // The shipped DejaVu Sans (assets/fonts/DejaVuSans.ttf); none when it is missing.
    static Font* Default();

    static constexpr int MAX_PIXEL_SIZE = 512;
    static constexpr int ATLAS_WIDTH = 1024;
    static constexpr int MAX_ATLAS_HEIGHT = 4096;

private:
    struct SizedFont {
        int pixelSize;
        _TTF_Font* font;
        std::unique_ptr<Atlas> atlas;
    };
    std::string _path;
    std::vector<SizedFont> _sizes;
    bool _openFailed = false;
};

}  // namespace engine
