#pragma once
#include <memory>
#include <string>

#include "platform/render/Mesh.h"

namespace engine {

// Wavefront OBJ: v, vt, vn and f (triangles, quads and fans; v, v/t, v//n, v/t/n; negative
// indices). Files are written right-handed with counter-clockwise faces, so x is mirrored into
// our left-handed space and each face reversed to wind clockwise. Missing normals are computed.
struct ObjLoader {
    // Throws std::runtime_error with "<name>:<line>: reason" on a bad file.
    static std::unique_ptr<Mesh> Parse(const std::string& text, const std::string& name);
    static std::unique_ptr<Mesh> LoadFile(const std::string& path);
};

}  // namespace engine
