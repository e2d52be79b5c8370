#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

// Triangle mesh in the engine's left-handed space; front faces wind clockwise seen from outside.
// Whoever edits the arrays bumps version so the GL side uploads again.
class Mesh : public Object {
public:
    Mesh() = default;
    ~Mesh() override;

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;  // (0, 0) is the bottom-left of the image
    std::vector<uint32_t> triangles;

    Vector3 boundsMin{0.f};
    Vector3 boundsMax{0.f};
    Vector3 boundsCenter() const { return (boundsMin + boundsMax) * 0.5f; }
    Vector3 boundsExtents() const { return (boundsMax - boundsMin) * 0.5f; }

    void RecalculateBounds();
    // Smooth normals weighted by face area.
    void RecalculateNormals();
    // Empty when the arrays agree (sizes, indices in range); else the reason.
    const char* Validate() const;

    uint32_t version = 1;
    // Renderer-owned GL names; 0 until uploaded.
    uint32_t glVao = 0, glVbo = 0, glIbo = 0;
    uint32_t uploadedVersion = 0;
};

}  // namespace engine
