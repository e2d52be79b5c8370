/*
 * Checks that meshes, textures and materials load correctly and that bad input is refused with a
 * useful message. Obj text goes straight into ObjLoader::Parse where the parser alone matters;
 * other tests load through Resources, which turns a failed load into nullptr plus a logged error.
 * Tests that need their own files write them into a per-test folder that serves as the Resources
 * root until the test ends. The errors list filled by the log sink in RenderTest is how the tests
 * count what was reported.
 */
#include <filesystem>
#include <fstream>

#include "RenderTestFixture.h"
#include "platform/data/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ObjLoader.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/TextureLoader.h"

using namespace engine;
namespace fs = std::filesystem;

// Assets written into a scratch folder that Resources reads from.
class AssetFolder : public RenderTest {
protected:
    // The current root is saved before it is replaced, so that TearDown can restore it. The
    // process id and test name in the folder name keep tests that run at the same time out of each
    // other's files.
    void SetUp() override {
        RenderTest::SetUp();
        oldRoot = Resources::Root();
        dir = fs::temp_directory_path() /
              ("skyroll_render_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        Resources::SetRoot(dir.string());
    }
    // Undoes SetUp in reverse: Resources stops pointing at the folder before the folder is
    // deleted, and the engine goes last.
    void TearDown() override {
        Resources::SetRoot(oldRoot);
        fs::remove_all(dir);
        RenderTest::TearDown();
    }
    // Binary mode writes the bytes as given, with no line-end translation. The stream is a
    // temporary, so it is flushed and closed by the end of the statement and a load on the next
    // line sees the whole file.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    fs::path dir;
    std::string oldRoot;
};

// The four-corner face is fanned into two triangles and the second face adds one, which gives 3 *
// 3 = 9 indices. Negative indices count back from the last entry read: with four vertices, -4, -3
// and -1 mean vertices 1, 2 and 4. The last line ends in a carriage return and newline, so the
// parser must cope with both line endings.
TEST(ObjLoader, ReadsCornersFansAndNegativeIndices) {
    const char* text =
        "# a quad and a triangle\n"
        "o thing\n"
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
        "vn 0 0 1\n"
        "usemtl whatever\n"
        "f 1/1/1 2/2/1 3/3/1 4/4/1\n"
        "f -4//-1 -3//-1 -1//-1\r\n";
    auto m = ObjLoader::Parse(text, "quad.obj");
    EXPECT_STREQ(m->Validate(), "");
    EXPECT_EQ(m->triangles.size(), 9u);
    // x is mirrored into the left-handed world; the file's +Z normal stays +Z.
    EXPECT_FLOAT_EQ(m->boundsMin.x, -1.f);
    EXPECT_FLOAT_EQ(m->boundsMax.x, 0.f);
    EXPECT_FLOAT_EQ(m->normals[0].z, 1.f);
    // The face still faces its normal after the mirror: clockwise seen from that side.
    const Vector3 &a = m->vertices[m->triangles[0]], &b = m->vertices[m->triangles[1]],
                  &c = m->vertices[m->triangles[2]];
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), m->normals[m->triangles[0]]), 0.f);
    // The second index carries uv (1, 1), which belongs to corner 3 of the file, while corner 2
    // has (1, 0). Mirroring x reverses the winding, and swapping two corners turns it back.
    EXPECT_EQ(m->uv[m->triangles[1]], Vector2(1, 1));
}

// The triangle lies in the XZ plane, so its normal must run along Y. The absolute value accepts
// either sign.
TEST(ObjLoader, ComputesNormalsWhenMissing) {
    auto m = ObjLoader::Parse("v 0 0 0\nv 0 0 1\nv 1 0 0\nf 1 2 3\n", "flat.obj");
    ASSERT_EQ(m->normals.size(), 3u);
    EXPECT_NEAR(std::fabs(m->normals[0].y), 1.f, 1e-5f);
}

// The message must contain the 1-based line of the fault; a file with no faces has no line to
// name. 1e39 is refused because it exceeds the float range (about 3.4e38), and index 0 because obj
// indices start at 1.
TEST(ObjLoader, RefusesBadFilesWithTheLine) {
    struct Case {
        const char* text;
        const char* expect;
    } cases[] = {
        {"v 0 0\n", ":1: a vertex needs x y z"},
        {"v 0 0 0\nv 1 nan 0\nv 0 1 0\nf 1 2 3\n", ":2: a vertex needs x y z"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 -inf\nf 1 2 3\n", ":3: a vertex needs x y z"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 1e39\nf 1 2 3\n", ":3: a vertex needs x y z"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 infinity 0\nf 1//1 2//1 3//1\n",
         ":4: a normal needs x y z"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", ":4: a face index is out of range"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", ":3: a face needs at least 3 corners"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/5 2 3\n", ":4: a face index is out of range"},
        {"v 0 0 0\nf a b c\n", ":2: a face corner must start with a vertex index"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", ":4: a face index is out of range"},
        {"# nothing\n", "the file has no faces"},
        {"", "the file has no faces"},
    };
    for (const Case& c : cases) {
        try {
            ObjLoader::Parse(c.text, "bad.obj");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        }
    }
}

TEST_F(RenderTest, BuiltinMeshesAreValidAndFaceOutward) {
    // Extents are half sizes, so the plane measures 10 by 10 and the cylinder is 2 tall.
    struct Case {
        const char* name;
        Vector3 extents;
    } cases[] = {{"cube", {0.5f, 0.5f, 0.5f}},  {"sphere", {0.5f, 0.5f, 0.5f}},
                 {"cylinder", {0.5f, 1, 0.5f}}, {"capsule", {0.5f, 1, 0.5f}},
                 {"cone", {0.5f, 0.5f, 0.5f}},  {"plane", {5, 0, 5}},
                 {"quad", {0.5f, 0.5f, 0}},     {"torus", {0.5f, 0.15f, 0.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh* m = Resources::Get().Load<Mesh>(std::string("builtin/") + c.name);
        ASSERT_NE(m, nullptr);
        EXPECT_STREQ(m->Validate(), "");
        EXPECT_NEAR(glm::length(m->boundsExtents() - c.extents), 0.f, 1e-3f);
        EXPECT_NEAR(glm::length(m->boundsCenter()), 0.f, 1e-3f);
        // For a convex shape centred on the origin, the vector from the origin to a triangle's
        // centre points outward, so it can judge the winding. On the torus the triangles around
        // the hole face the axis, so the check does not apply.
        bool convex = std::string(c.name) != "torus";
        for (size_t i = 0; convex && i < m->triangles.size(); i += 3) {
            const Vector3 &a = m->vertices[m->triangles[i]], &b = m->vertices[m->triangles[i + 1]],
                          &d = m->vertices[m->triangles[i + 2]];
            Vector3 face = glm::cross(b - a, d - a);
            if (glm::length(face) < 1e-7f) continue;  // the poles' slivers
            Vector3 out = (a + b + d) / 3.f;
            // Plane and quad pass through the origin, so the centre vector would lie in the
            // surface and give a dot product of 0. A fixed facing direction takes its place.
            if (std::string(c.name) == "plane") out = Vec3::up;
            if (std::string(c.name) == "quad") out = Vec3::back;
            ASSERT_GT(glm::dot(face, out), 0.f) << "triangle " << i / 3 << " faces inward";
        }
    }
    EXPECT_EQ(PrimitiveMeshes::Make("dodecahedron"), nullptr);
    // Every listed name is made and registered.
    for (const char* n : PrimitiveMeshes::NAMES)
        EXPECT_NE(PrimitiveMeshes::Make(n), nullptr) << n;
    // Fails when a name is added to NAMES without a row in the table above, so a new mesh cannot
    // skip the bounds and winding checks.
    EXPECT_EQ(std::size(PrimitiveMeshes::NAMES), std::size(cases));
}

TEST_F(AssetFolder, LoadsObjAndPngThroughResources) {
    Write("tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    // 2 x 2: red, green on top; blue, white below.
    const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    // The reload must give back the same bytes in the same row order. The white pixel with alpha
    // 128 must keep its 255s, so alpha is not multiplied into the colour.
    ASSERT_TRUE(TextureLoader::WritePng((dir / "tex.png").string(), 2, 2, px, false));
    Mesh* m = Resources::Get().Load<Mesh>("tri");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->triangles.size(), 3u);
    Texture* t = Resources::Get().Load<Texture>("tex.png");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->width, 2);
    ASSERT_EQ(t->pixels.size(), 16u);
    EXPECT_EQ(std::vector<uint8_t>(t->pixels.begin(), t->pixels.end()),
              std::vector<uint8_t>(px, px + 16));
    EXPECT_FALSE(t->keepPixels) << "a content image lets the renderer drop its CPU copy";
    EXPECT_TRUE(errors.empty());
}

TEST_F(AssetFolder, BadFilesGiveOneErrorAndNone) {
    Write("broken.obj", "v 0 0 0\nf 1 2 3\n");
    Write("broken.png", "not an image at all");
    Write("empty.png", "");
    // The list is cleared for each path so that one error naming that path can be counted.
    // empty.png exists with zero bytes, while missing.obj is not written at all.
    for (const char* path : {"broken.obj", "broken.png", "empty.png", "missing.obj"}) {
        errors.clear();
        EXPECT_EQ(Resources::Get().LoadObject(path), nullptr) << path;
        ASSERT_EQ(errors.size(), 1u) << path;
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    }
}

TEST_F(AssetFolder, MaterialDataAssetReadsFieldsAndTexture) {
    const uint8_t px[4] = {10, 20, 30, 255};
    // The image must be on disk before Red is loaded, since the material's mainTexture field names
    // it.
    ASSERT_TRUE(TextureLoader::WritePng((dir / "dot.png").string(), 1, 1, px, false));
    Write("Red.json",
          R"({"type": "Material", "fields": {"color": [1, 0, 0, 1], "mainTexture": "dot.png",
        "emission": "#336699", "transparent": true}})");
    Write("Sky.json",
          R"({"type": "Material", "fields": {"shader": "SkyGradient", "skyTopColor": [0, 0, 1],
        "cloudCover": 0.7}})");
    Write("Bad.json", R"({"type": "Material", "fields": {"color": "red"}})");
    Write("BadTex.json", R"({"type": "Material", "fields": {"mainTexture": "nope.png"}})");
    auto* red = Resources::Get().Load<Material>("Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->color, Color(1, 0, 0, 1));
    EXPECT_TRUE(red->transparent);
    // 0x99 is 153, so blue comes to 153 / 255 = 0.6.
    EXPECT_NEAR(red->emission.b, 0x99 / 255.f, 1e-3f);
    ASSERT_NE(red->mainTexture.get(), nullptr);
    EXPECT_EQ(red->mainTexture->pixels[1], 20);
    auto* sky = Resources::Get().Load<Material>("Sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->shader, MaterialShader::SkyGradient);
    EXPECT_FLOAT_EQ(sky->cloudCover, 0.7f);
    EXPECT_EQ(Resources::Get().Load<Material>("Sky"), sky) << "one asset, one identity";
    errors.clear();
    // Bad gives a string that is no colour and BadTex names an image that does not exist. A
    // texture that cannot be loaded fails the whole material instead of leaving it untextured.
    EXPECT_EQ(Resources::Get().Load<Material>("Bad"), nullptr);
    EXPECT_EQ(Resources::Get().Load<Material>("BadTex"), nullptr);
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(RenderTest, ShippedSkiesAndMaterialsLoad) {
    const fs::path root = Resources::Root();
    int skies = 0;
    for (const char* folder : {"skyboxes", "materials"}) {
        // directory_iterator throws on a folder that does not exist, so this stops the test with
        // the path first.
        ASSERT_TRUE(fs::is_directory(root / folder)) << (root / folder);
        for (const auto& f : fs::directory_iterator(root / folder)) {
            if (f.path().extension() != ".json") continue;
            std::string path = std::string(folder) + "/" + f.path().stem().string();
            Material* m = Resources::Get().Load<Material>(path);
            ASSERT_NE(m, nullptr) << path;
            if (std::string(folder) == "skyboxes") {
                EXPECT_EQ(m->shader, MaterialShader::SkyGradient) << path;
                ++skies;
            }
        }
    }
    // Without a lower bound the test would also pass on an empty skyboxes folder.
    EXPECT_GE(skies, 6);
    EXPECT_TRUE(errors.empty());
}
