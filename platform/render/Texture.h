#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

// An RGBA8 image in memory (or one coverage byte a texel, see alphaOnly). Whoever changes the
// pixels bumps version; the GL renderer uploads the texture again when its version moved. The
// headless host never uploads.
class Texture : public Object {
public:
    Texture() = default;
    Texture(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
    ~Texture() override;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // row 0 is the top row
    bool bilinear = true;
    // One byte a texel, drawn as white with that alpha: a quarter of the memory for masks
    // such as glyph atlases.
    bool alphaOnly = false;
    size_t bytesPerTexel() const { return alphaOnly ? 1 : 4; }
    size_t byteSize() const {
        return static_cast<size_t>(width) * static_cast<size_t>(height) * bytesPerTexel();
    }
    bool repeat = false;
    uint32_t version = 1;
    // False for images nobody edits (files the content loads): the GL renderer frees `pixels`
    // once they are on the GPU, and reads them back should the GPU copy go first (a window
    // closed while the texture lives on).
    bool keepPixels = true;
    // True while the only copy of the pixels is the GPU's.
    bool pixelsOnGpuOnly = false;
    // Renderer-owned GL name; 0 until uploaded.
    uint32_t glName = 0;
    uint32_t uploadedVersion = 0;
};

}  // namespace engine
