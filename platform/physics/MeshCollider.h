#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

// Triangles in the collider's frame. A non-convex mesh is a static (or kinematic) surface; a
// convex one is the hull of its vertices and may move freely.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;
    static void Reflect(TypeBuilder<MeshCollider>& t);

    bool convex() const { return _convex; }
    void SetConvex(bool c);
    // Indices come in threes; a bad list is refused with a logged line and leaves the mesh empty.
    void SetTriangles(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vector3>& vertices() const { return _vertices; }
    const std::vector<uint32_t>& indices() const { return _indices; }
    // Asset path of the mesh; resolved through the mesh source when no triangles were given.
    const std::string& meshPath() const { return _mesh; }
    void SetMeshPath(std::string path);

    // Where "mesh" paths turn into triangles; installed by whoever owns the mesh assets.
    using MeshSource = std::function<bool(const std::string& path, std::vector<Vector3>& vertices,
                                          std::vector<uint32_t>& indices)>;
    static void SetMeshSource(MeshSource source);

    void OnEnable() override;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
    Vector3 ClosestPointLocal(const Vector3& p, const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;
    bool CanBeDynamic() const override { return _convex; }

private:
    struct TriangleData;
    bool _convex = false;
    std::string _mesh;
    std::vector<Vector3> _vertices;
    std::vector<uint32_t> _indices;
    std::unique_ptr<TriangleData> _triangles;  // Bullet's view of the arrays
    std::string _resolvedPath;
};

}  // namespace engine
