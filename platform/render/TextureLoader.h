#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace engine {

// PNG (and JPEG) images to RGBA8 textures, and PNG writing for screenshots.
struct TextureLoader {
    // Throws std::runtime_error with the reason on a bad file.
    static std::unique_ptr<Texture> Decode(const uint8_t* bytes, size_t size,
                                           const std::string& name);
    static std::unique_ptr<Texture> LoadFile(const std::string& path);
    // rgba rows go top first unless bottomUp (as GL reads them back). False on failure.
    static bool WritePng(const std::string& path, int w, int h, const uint8_t* rgba, bool bottomUp);
};

}  // namespace engine
