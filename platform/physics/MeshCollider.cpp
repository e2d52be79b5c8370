/*
 * Holds triangles, given directly or loaded by path, and turns them into a Bullet hull or triangle
 * surface. A path is resolved in OnEnable through the installed mesh source, and the result goes
 * through SetTriangles, so both routes share one validation. _resolvedPath records which path has
 * been dealt with and keeps given triangles from being overwritten. For a non-convex mesh,
 * BuildShape lends the stored arrays to Bullet.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BulletConvert.h"

namespace engine {

namespace {

// A function-local static exists from first use, so the source can be installed during static
// initialisation too.
MeshCollider::MeshSource& Source() {
    static MeshCollider::MeshSource s;
    return s;
}

// Nearest point of triangle abc to p (the region test of Ericson's book).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    // d1 to d6 project p, seen from each corner, on the edges ab and ac; their signs tell which
    // corner, edge or face is nearest. With a = (0, 0, 0), b = (2, 0, 0), c = (0, 2, 0) and p =
    // (1, -1, 0), d1 = 2, d3 = -2 and vc = -8, so edge ab answers with (1, 0, 0).
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.f && d2 <= 0.f) return a;
    Vector3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.f && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.f && d1 >= 0.f && d3 <= 0.f) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.f && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.f && d2 >= 0.f && d6 <= 0.f) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.f && (d4 - d3) >= 0.f && (d5 - d6) >= 0.f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Only the face remains: vb and vc, divided by the sum, are the barycentric weights of b and
    // c.
    float denom = 1.f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

struct MeshCollider::TriangleData {
    btTriangleIndexVertexArray array;
};

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.Field("convex", &MeshCollider::_convex).Field("mesh", &MeshCollider::_mesh);
}

void MeshCollider::SetMeshSource(MeshSource source) {
    Source() = std::move(source);
}

void MeshCollider::SetConvex(bool c) {
    if (c == _convex) return;
    _convex = c;
    MarkShapeDirty();
}

void MeshCollider::SetTriangles(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
    const char* bad = nullptr;
    if (indices.size() % 3 != 0) bad = "the index count is not a multiple of 3";
    // BuildShape and ClosestPointLocal use the indices without checks and rely on this test.
    for (uint32_t i : indices)
        if (i >= vertices.size()) bad = "an index is past the last vertex";
    for (const Vector3& v : vertices)
        if (!IsFinite(v)) bad = "a vertex is not finite";
    if (bad) {
        Debug::LogError("MeshCollider on '" + (gameObject() ? gameObject()->name() : "") +
                        "': triangles refused, " + bad);
        vertices.clear();
        indices.clear();
    }
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    _resolvedPath = _mesh;  // given triangles win over the path
    MarkShapeDirty();
}

void MeshCollider::SetMeshPath(std::string path) {
    if (path == _mesh) return;
    _mesh = std::move(path);
    _resolvedPath.clear();
    if (IsRegistered()) {
        _vertices.clear();
        _indices.clear();
        OnEnable();  // resolves and rebuilds
    }
}

void MeshCollider::OnEnable() {
    if (!_mesh.empty() && _resolvedPath != _mesh) {
        // Recorded before the load, so a path that fails is not tried again on each enable.
        _resolvedPath = _mesh;
        std::vector<Vector3> v;
        std::vector<uint32_t> i;
        if (Source() && Source()(_mesh, v, i)) {
            SetTriangles(std::move(v), std::move(i));
        } else {
            Debug::LogError("MeshCollider on '" + gameObject()->name() + "': mesh '" + _mesh +
                            "' cannot be had; the collider stays empty");
        }
    }
    // SetMeshPath also calls this on a registered collider, which must not be added twice.
    if (!IsRegistered()) Collider::OnEnable();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) {
    Vector3 s = glm::abs(scale);
    if (_indices.empty()) {
        _triangles.reset();
        return std::make_unique<btCompoundShape>(false, 0);  // touches nothing
    }
    if (_convex) {
        // The hull is made from the vertices alone, and Bullet copies them.
        auto hull = std::make_unique<btConvexHullShape>(
            &_vertices[0].x, static_cast<int>(_vertices.size()), static_cast<int>(sizeof(Vector3)));
        hull->setLocalScaling(ToBt(s));
        hull->setMargin(0.01f);
        return hull;
    }
    _triangles = std::make_unique<TriangleData>();
    btIndexedMesh m;
    m.m_numTriangles = static_cast<int>(_indices.size() / 3);
    // Bullet keeps these pointers instead of copying the data, so a change to either vector needs
    // a rebuild.
    m.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(_indices.data());
    m.m_triangleIndexStride = 3 * static_cast<int>(sizeof(uint32_t));
    m.m_numVertices = static_cast<int>(_vertices.size());
    m.m_vertexBase = reinterpret_cast<const unsigned char*>(_vertices.data());
    m.m_vertexStride = static_cast<int>(sizeof(Vector3));
    m.m_indexType = PHY_INTEGER;
    m.m_vertexType = PHY_FLOAT;
    _triangles->array.addIndexedMesh(m, PHY_INTEGER);
    // Set before the shape is made, because its constructor builds the tree from the scaled
    // triangles.
    _triangles->array.setScaling(ToBt(s));
    return std::make_unique<btBvhTriangleMeshShape>(&_triangles->array, true);
}

Vector3 MeshCollider::ClosestPointLocal(const Vector3& p, const Vector3& scale) const {
    if (_indices.empty()) return p;
    Vector3 best = p;
    float bestSq = Mathf::Infinity;
    for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
        Vector3 q =
            ClosestOnTriangle(p, _vertices[_indices[i]] * scale, _vertices[_indices[i + 1]] * scale,
                              _vertices[_indices[i + 2]] * scale);
        float d = SqrMagnitude(q - p);
        if (d < bestSq) bestSq = d, best = q;
    }
    return best;
}

// Volume of the scaled bounding box, not of the mesh itself. The floor gives a flat mesh some
// thickness: 2 by 0 by 3 yields 2 * 0.001 * 3 = 0.006.
float MeshCollider::Volume(const Vector3& scale) const {
    if (_vertices.empty()) return 0.f;
    Vector3 lo(Mathf::Infinity), hi(-Mathf::Infinity);
    for (const Vector3& v : _vertices) {
        lo = glm::min(lo, v * scale);
        hi = glm::max(hi, v * scale);
    }
    Vector3 d = glm::max(hi - lo, Vector3(1e-3f));
    return d.x * d.y * d.z;
}

}  // namespace engine
