/*
 * Turns PNG and JPEG bytes into RGBA8 textures and writes RGBA pixels out as PNG. LoadFile only
 * reads the file and leaves the checks to Decode, so an empty file fails there with the path in
 * the message. The stb implementation macros may be defined in just one source file of the
 * program.
 */
#include "platform/render/TextureLoader.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

std::unique_ptr<Texture> TextureLoader::Decode(const uint8_t* bytes, size_t size,
                                               const std::string& name) {
    if (!bytes || size == 0) throw std::runtime_error(name + ": the image is empty");
    if (size > 0x7fffffff) throw std::runtime_error(name + ": the image is too large");
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds, so the copy below can count on 4 bytes a
    // pixel; n gets the file's own channel count.
    stbi_uc* px = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4);
    if (!px)
        throw std::runtime_error(name + ": not a readable image (" + stbi_failure_reason() + ")");
    auto tex = std::make_unique<Texture>();
    tex->width = w;
    tex->height = h;
    tex->pixels.assign(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    return tex;
}

std::unique_ptr<Texture> TextureLoader::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    return Decode(bytes.data(), bytes.size(), path);
}

bool TextureLoader::WritePng(const std::string& path, int w, int h, const uint8_t* rgba,
                             bool bottomUp) {
    if (path.empty() || w <= 0 || h <= 0 || !rgba) return false;
    const int stride = w * 4;
    if (bottomUp) {
        // A negative stride walks the rows from the last one up.
        return stbi_write_png(path.c_str(), w, h, 4, rgba + static_cast<size_t>(h - 1) * stride,
                              -stride) != 0;
    }
    return stbi_write_png(path.c_str(), w, h, 4, rgba, stride) != 0;
}

}  // namespace engine
