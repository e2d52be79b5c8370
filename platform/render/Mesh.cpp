/*
 * Computes a mesh's bounds and normals, checks its arrays and hands its GL objects back to the
 * backend on destruction. The arrays are public, so after an edit the caller picks what to run
 * again.
 */
#include "platform/render/Mesh.h"

#include "platform/render/RenderBackend.h"
#include "platform/render/RenderWorld.h"

namespace engine {

Mesh::~Mesh() {
    // Zero means the mesh was never uploaded, so there is nothing to release.
    if (glVao == 0) return;
    if (RenderWorld* w = RenderWorld::Find())
        if (RenderBackend* b = w->backend()) b->ReleaseMesh(*this);
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        // Without vertices there is no first point to start from, so the box collapses to the
        // origin.
        boundsMin = boundsMax = Vector3(0.f);
        return;
    }
    boundsMin = boundsMax = vertices[0];
    for (const Vector3& v : vertices) {
        boundsMin = glm::min(boundsMin, v);
        boundsMax = glm::max(boundsMax, v);
    }
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0.f));
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Clockwise winding in a left-handed frame: (b - a) x (c - a) points outward.
        Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product is left unnormalized on purpose: its length is twice the triangle's
        // area, so larger faces pull the shared normal further.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) {
        // A vertex that no triangle uses still has a zero sum, which has no direction, so it gets
        // up instead.
        Vector3 u = Normalized(n);
        n = u == Vector3(0.f) ? Vec3::up : u;
    }
    ++version;
}

// Success is an empty string, not null, so callers test the first character.
const char* Mesh::Validate() const {
    if (vertices.empty()) return "the mesh has no vertices";
    if (triangles.size() % 3 != 0) return "the triangle list is not a multiple of 3";
    if (!normals.empty() && normals.size() != vertices.size())
        return "normals and vertices differ in count";
    if (!uv.empty() && uv.size() != vertices.size()) return "uvs and vertices differ in count";
    for (uint32_t i : triangles)
        if (i >= vertices.size()) return "a triangle index is out of range";
    return "";
}

}  // namespace engine
