/*
 * Builds the built-in meshes from surface functions sampled on a grid, cube faces placed one by
 * one, and flat discs used as caps. Each generator adds vertices and indices in whatever order is
 * handy, then ends in FinishMesh, which turns triangles to agree with their normals, updates the
 * bounds and names the mesh. Make maps a name to a generator at its default detail, and
 * RegisterAll uses it to publish the listed names as resources.
 */
#include "platform/render/PrimitiveMeshes.h"

#include <cmath>

#include "platform/data/Resources.h"

namespace engine {

namespace {

constexpr float TAU = Mathf::PI * 2.f;

// Generators below think in outward normals; this makes every triangle wind clockwise as seen
// from the side its normals face, so no generator has to get the order right by hand.
void FinishMesh(Mesh& m, const std::string& name) {
    // Needs a normal for each vertex. The quad's first triangle gives a face vector along +Z
    // against normals along -Z, so its last two corners swap. Triangles without area, such as
    // those at the cone's tip, give zero and stay as they are.
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        uint32_t a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
        Vector3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        Vector3 want = m.normals[a] + m.normals[b] + m.normals[c];
        if (glm::dot(face, want) < 0.f) std::swap(m.triangles[i + 1], m.triangles[i + 2]);
    }
    m.RecalculateBounds();
    m.SetName(name);
}

uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Corners must go round the edge, in either direction; the split runs from a to c.
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.triangles.insert(m.triangles.end(), {a, b, c, a, c, d});
}

// A grid of (cols + 1) x (rows + 1) vertices from a surface function of (u, v) in [0, 1]².
template <class F>
void AddGrid(Mesh& m, int cols, int rows, F&& surface) {
    // Indices start after what the mesh already holds, which lets a shape append several parts.
    // cols and rows must be at least 1, as both are divisors.
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            float u = static_cast<float>(c) / cols, v = static_cast<float>(r) / rows;
            Vector3 p, n;
            surface(u, v, p, n);
            AddVertex(m, p, n, {u, v});
        }
    // A row holds cols + 1 vertices: with 24 columns, at(2, 1) is base + 27. On closed shapes the
    // first and last columns meet in space but keep u = 0 and u = 1, so a texture does not run
    // backwards across the last cell.
    auto at = [&](int c, int r) { return base + static_cast<uint32_t>(r * (cols + 1) + c); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            AddQuad(m, at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1));
}

// The rim has its own vertices instead of sharing the wall's, since the cap needs a flat normal
// for a hard edge. Its start point is stored twice, so the last triangle needs no wrap-around
// index.
void AddDisc(Mesh& m, int segments, float y, float radius, float ny) {
    uint32_t centre = AddVertex(m, {0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int i = 0; i <= segments; ++i) {
        float a = TAU * i / segments;
        Vector3 p{std::cos(a) * radius, y, std::sin(a) * radius};
        AddVertex(m, p, {0, ny, 0}, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
    }
    for (int i = 0; i < segments; ++i)
        m.triangles.insert(m.triangles.end(), {centre, first + i, first + i + 1});
}

}  // namespace

std::unique_ptr<Mesh> PrimitiveMeshes::Cube() {
    auto m = std::make_unique<Mesh>();
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : axes) {
        // u must not be parallel to n or the cross product vanishes, so the top and bottom faces
        // take X and the others Y.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        Vector3 v = glm::cross(n, u);
        uint32_t a = AddVertex(*m, (n - u - v) * 0.5f, n, {0, 0});
        uint32_t b = AddVertex(*m, (n + u - v) * 0.5f, n, {1, 0});
        uint32_t c = AddVertex(*m, (n + u + v) * 0.5f, n, {1, 1});
        uint32_t d = AddVertex(*m, (n - u + v) * 0.5f, n, {0, 1});
        AddQuad(*m, a, b, c, d);
    }
    FinishMesh(*m, "Cube");
    return m;
}

std::unique_ptr<Mesh> PrimitiveMeshes::Sphere(int segments, int rings) {
    auto m = std::make_unique<Mesh>();
    AddGrid(*m, segments, rings, [](float u, float v, Vector3& p, Vector3& n) {
        // phi runs from -90 degrees at v = 0, the bottom pole, to 90 at v = 1.
        float theta = u * TAU, phi = (v - 0.5f) * Mathf::PI;
        n = {std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta)};
        p = n * 0.5f;
    });
    FinishMesh(*m, "Sphere");
    return m;
}

std::unique_ptr<Mesh> PrimitiveMeshes::Cylinder(int segments) {
    auto m = std::make_unique<Mesh>();
    AddGrid(*m, segments, 1, [](float u, float v, Vector3& p, Vector3& n) {
        float a = u * TAU;
        n = {std::cos(a), 0, std::sin(a)};
        p = {n.x * 0.5f, v * 2.f - 1.f, n.z * 0.5f};
    });
    AddDisc(*m, segments, 1.f, 0.5f, 1.f);
    AddDisc(*m, segments, -1.f, 0.5f, -1.f);
    FinishMesh(*m, "Cylinder");
    return m;
}

std::unique_ptr<Mesh> PrimitiveMeshes::Capsule(int segments, int rings) {
    auto m = std::make_unique<Mesh>();
    // Two half spheres of radius 0.5 around y = +-0.5 joined by the tube between them.
    AddGrid(*m, segments, rings * 2 + 1, [rings](float u, float v, Vector3& p, Vector3& n) {
        int total = rings * 2 + 1;
        // The surface function receives only v, so the row is recovered by rounding. With rings =
        // 8, rows 8 and 9 both get t = 0.5, the equator, at y = -0.5 and 0.5; the band between
        // them is the tube.
        int r = static_cast<int>(std::lround(v * total));
        bool top = r > rings;
        float t =
            top ? static_cast<float>(r - 1) / (rings * 2) : static_cast<float>(r) / (rings * 2);
        float phi = (t - 0.5f) * Mathf::PI, theta = u * TAU;
        n = {std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta)};
        p = n * 0.5f + Vector3(0, top ? 0.5f : -0.5f, 0);
    });
    FinishMesh(*m, "Capsule");
    return m;
}

std::unique_ptr<Mesh> PrimitiveMeshes::Plane(int cells) {
    auto m = std::make_unique<Mesh>();
    AddGrid(*m, cells, cells, [](float u, float v, Vector3& p, Vector3& n) {
        // The size is fixed; cells only changes how finely it is divided.
        p = {(u - 0.5f) * 10.f, 0, (v - 0.5f) * 10.f};
        n = Vec3::up;
    });
    FinishMesh(*m, "Plane");
    return m;
}

std::unique_ptr<Mesh> PrimitiveMeshes::Quad() {
    auto m = std::make_unique<Mesh>();
    AddGrid(*m, 1, 1, [](float u, float v, Vector3& p, Vector3& n) {
        p = {u - 0.5f, v - 0.5f, 0};
        n = Vec3::back;
    });
    FinishMesh(*m, "Quad");
    return m;
}

std::unique_ptr<Mesh> PrimitiveMeshes::Cone(int segments) {
    auto m = std::make_unique<Mesh>();
    // The wall narrows by 0.5 over a height of 1, so its normal leans up by about 26.6 degrees.
    // Each column keeps its own vertex and normal at the tip.
    const float slope = std::atan2(0.5f, 1.f);
    AddGrid(*m, segments, 1, [slope](float u, float v, Vector3& p, Vector3& n) {
        float a = u * TAU, r = 0.5f * (1.f - v);
        p = {std::cos(a) * r, v - 0.5f, std::sin(a) * r};
        n = Normalized(
            Vector3(std::cos(a) * std::cos(slope), std::sin(slope), std::sin(a) * std::cos(slope)));
    });
    AddDisc(*m, segments, -0.5f, 0.5f, -1.f);
    FinishMesh(*m, "Cone");
    return m;
}

std::unique_ptr<Mesh> PrimitiveMeshes::Torus(int segments, int sides) {
    auto m = std::make_unique<Mesh>();
    AddGrid(*m, segments, sides, [](float u, float v, Vector3& p, Vector3& n) {
        // 0.35 + 0.15 gives the outer radius of 0.5, and 0.35 - 0.15 leaves a hole of radius 0.2.
        const float major = 0.35f, minor = 0.15f;
        float a = u * TAU, b = v * TAU;
        Vector3 ring{std::cos(a), 0, std::sin(a)};
        n = ring * std::cos(b) + Vector3(0, std::sin(b), 0);
        p = ring * major + n * minor;
    });
    FinishMesh(*m, "Torus");
    return m;
}

// Names match exactly, case included. A name added to NAMES needs a branch here as well, or
// RegisterAll would pass a null mesh to Register.
std::unique_ptr<Mesh> PrimitiveMeshes::Make(const std::string& name) {
    if (name == "cube") return Cube();
    if (name == "sphere") return Sphere();
    if (name == "cylinder") return Cylinder();
    if (name == "capsule") return Capsule();
    if (name == "plane") return Plane();
    if (name == "quad") return Quad();
    if (name == "cone") return Cone();
    if (name == "torus") return Torus();
    return nullptr;
}

void PrimitiveMeshes::RegisterAll() {
    Resources& r = Resources::Get();
    for (const char* n : NAMES) {
        std::string path = std::string("builtin/") + n;
        // A path that already exists is kept, so a resource registered there earlier wins.
        if (!r.Exists(path)) r.Register(path, Make(n));
    }
}

}  // namespace engine
