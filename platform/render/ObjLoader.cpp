/*
 * Turns Wavefront OBJ text into a Mesh in one pass over its lines. Positions, normals and texture
 * coordinates collect in separate lists, and each face corner picks one entry from each. Corners
 * with the same picks share a mesh vertex, because a mesh has a single index per vertex. Space and
 * winding are converted on the way, and bad input throws with the name and, where one is known,
 * the line number.
 */
#include "platform/render/ObjLoader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

namespace engine {

namespace {

// A read position within one line of the text. It points into the caller's string and owns
// nothing.
struct Cursor {
    const char* p;
    const char* end;
    void SkipSpace() {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r'))
            ++p;
    }
    // Skips blanks first, so trailing spaces or the carriage return of a Windows line ending do
    // not count as another corner.
    bool AtEnd() {
        SkipSpace();
        return p >= end;
    }
};

bool ReadFloat(Cursor& c, float& out) {
    c.SkipSpace();
    // A number too large for a float fails here as well, and the cursor then stays where it was.
    auto r = std::from_chars(c.p, c.end, out);
    // from_chars takes "nan" and "inf" too; no mesh has use for them.
    if (r.ec != std::errc() || !std::isfinite(out)) return false;
    c.p = r.ptr;
    return true;
}

bool ReadInt(Cursor& c, long& out) {
    // Skips no blanks, so the numbers of a corner must touch their slashes: "3/ 4" is rejected.
    auto r = std::from_chars(c.p, c.end, out);
    if (r.ec != std::errc()) return false;
    c.p = r.ptr;
    return true;
}

// An OBJ index (1-based, negative from the end) to 0-based; -1 when out of range.
long Resolve(long i, size_t count) {
    long n = static_cast<long>(count);
    // With 5 entries, 1 gives 0, -1 gives 4 and -5 gives 0, while 0, 6 and -6 give -1.
    long r = i > 0 ? i - 1 : n + i;
    return (i == 0 || r < 0 || r >= n) ? -1 : r;
}

}  // namespace

std::unique_ptr<Mesh> ObjLoader::Parse(const std::string& text, const std::string& name) {
    std::vector<Vector3> pos, nrm;
    std::vector<Vector2> tex;
    auto mesh = std::make_unique<Mesh>();
    std::unordered_map<uint64_t, uint32_t> corners;  // (v, t, n) → vertex
    bool anyNormal = true;
    std::vector<uint32_t> face;
    int lineNo = 0;
    size_t start = 0;
    // Captures lineNo by reference, so the message names the line being read at the time of the
    // throw.
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(name + ":" + std::to_string(lineNo) + ": " + why);
    };
    // The <= lets a last line without a newline through; start then becomes size + 1 and the loop
    // ends.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        ++lineNo;
        Cursor c{text.data() + start, text.data() + nl};
        start = nl + 1;
        c.SkipSpace();
        if (c.p >= c.end || *c.p == '#') continue;
        const char* kw = c.p;
        while (c.p < c.end && *c.p != ' ' && *c.p != '\t')
            ++c.p;
        std::string_view key(kw, static_cast<size_t>(c.p - kw));
        if (key == "v") {
            Vector3 v;
            // Anything after the third number, such as a w value, is ignored.
            if (!ReadFloat(c, v.x) || !ReadFloat(c, v.y) || !ReadFloat(c, v.z))
                fail("a vertex needs x y z, finite numbers");
            // Negating x takes OBJ's right-handed space to the engine's left-handed one. Normals
            // get the same flip below, or they would no longer match their surface.
            pos.push_back({-v.x, v.y, v.z});
        } else if (key == "vn") {
            Vector3 v;
            if (!ReadFloat(c, v.x) || !ReadFloat(c, v.y) || !ReadFloat(c, v.z))
                fail("a normal needs x y z, finite numbers");
            nrm.push_back(Normalized(Vector3(-v.x, v.y, v.z)));
        } else if (key == "vt") {
            Vector2 v;
            if (!ReadFloat(c, v.x) || !ReadFloat(c, v.y))
                fail("a texture coordinate needs u v, finite numbers");
            tex.push_back(v);
        } else if (key == "f") {
            face.clear();
            while (!c.AtEnd()) {
                long vi = 0, ti = 0, ni = 0;
                if (!ReadInt(c, vi)) fail("a face corner must start with a vertex index");
                if (c.p < c.end && *c.p == '/') {
                    ++c.p;
                    // In "3//1" the second slash follows at once, so ti stays 0, which stands for
                    // no texture coordinate.
                    if (c.p < c.end && *c.p != '/' && !ReadInt(c, ti)) fail("bad texture index");
                    if (c.p < c.end && *c.p == '/') {
                        ++c.p;
                        if (!ReadInt(c, ni)) fail("bad normal index");
                    }
                }
                // Indices resolve against the entries read so far, so a face can only use data
                // listed above it, and -1 means the latest entry.
                long v = Resolve(vi, pos.size());
                // -2 marks an index that was not given, keeping it apart from -1, which is an
                // error.
                long t = ti ? Resolve(ti, tex.size()) : -2;
                long n = ni ? Resolve(ni, nrm.size()) : -2;
                if (v < 0 || t == -1 || n == -1) fail("a face index is out of range");
                if (n < 0) anyNormal = false;
                // Adding 2 turns the missing marker -2 into 0 and index 0 into 2, so neither part
                // goes negative before the cast and shift.
                uint64_t key64 = (static_cast<uint64_t>(v) << 42) ^
                                 (static_cast<uint64_t>(t + 2) << 21) ^
                                 static_cast<uint64_t>(n + 2);
                // The candidate index is the current vertex count, which is the slot the pushes
                // below fill if the corner is new. A known corner keeps its old index.
                auto [it, fresh] =
                    corners.try_emplace(key64, static_cast<uint32_t>(mesh->vertices.size()));
                if (fresh) {
                    mesh->vertices.push_back(pos[static_cast<size_t>(v)]);
                    mesh->uv.push_back(t >= 0 ? tex[static_cast<size_t>(t)] : Vector2(0.f));
                    // The placeholder keeps normals as long as vertices; RecalculateNormals
                    // overwrites it at the end.
                    mesh->normals.push_back(n >= 0 ? nrm[static_cast<size_t>(n)]
                                                   : Vector3(0, 1, 0));
                }
                face.push_back(it->second);
            }
            // Corners 0 1 2 3 become the triangles 0 2 1 and 0 3 2. Fanning out from the first
            // corner suits convex faces.
            if (face.size() < 3) fail("a face needs at least 3 corners");
            // A counter-clockwise face stays counter-clockwise on screen after the mirror (the
            // left-handed view mirrors it back): reverse it to our clockwise front faces.
            for (size_t i = 1; i + 1 < face.size(); ++i)
                mesh->triangles.insert(mesh->triangles.end(), {face[0], face[i + 1], face[i]});
        }
        // o, g, s, usemtl, mtllib and the rest do not change the geometry we draw.
    }
    if (mesh->triangles.empty()) {
        lineNo = 0;
        throw std::runtime_error(name + ": the file has no faces");
    }
    // One corner without a normal is enough to recompute them all, which discards the normals the
    // file did give.
    if (!anyNormal) mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

std::unique_ptr<Mesh> ObjLoader::LoadFile(const std::string& path) {
    // Binary mode leaves line endings as they are; the cursor skips carriage returns.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    // The path serves as the name in error messages.
    return Parse(ss.str(), path);
}

}  // namespace engine
