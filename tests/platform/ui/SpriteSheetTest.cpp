/*
 * Checks sprite sheets from their JSON to the quads they produce. The fixture registers a 64 x 32
 * texture in code, builds sheets through SceneFile and puts them into Resources, where sprite
 * references of the form "path#name" find them. One group of tests covers loading: rects, borders,
 * colour bleeding into padding, refused input and files on disk. The other sets a sheet's sprite
 * on an Image, steps the headless host and compares the emitted corners and uvs with hand-computed
 * cuts. Sheet rows count from the top, canvas y from the bottom, so v runs against y.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteSheet.h"

namespace engine::test {

namespace {
// Rects are x, y, width, height in texels; borders are left, bottom, right, top. The frame covers
// x 2 to 42 and y 2 to 32, so it ends exactly on the texture's lower edge, which must still be
// accepted. Many expected numbers below derive from these values.
constexpr const char* GOOD_SHEET = R"({"type": "SpriteSheet", "fields": {
  "texture": "kit/Test.png",
  "sprites": [{"name": "frame", "rect": [2, 2, 40, 30], "border": [10, 6, 12, 8]},
              {"name": "dot", "rect": [46, 2, 16, 16]}]}})";

// A sheet file whose texture is a 64 x 32 image registered in code.
class SheetTest : public UiFixture {
protected:
    // The base SetUp goes first, so the texture is registered with this test's engine in place.
    void SetUp() override {
        UiFixture::SetUp();
        auto tex = std::make_unique<Texture>(64, 32);
        tex->SetName("Test");
        Resources::Get().Register("kit/Test.png", std::move(tex));
    }
    // Registers the sheet under path without the extension, the form references use, while errors
    // carry the name with ".json". If building throws, nothing is registered. The cast gives null
    // when the asset is of another type.
    SpriteSheet* Build(const std::string& json, const std::string& path = "kit/Test") {
        auto asset = SceneFile::BuildAsset(SceneFile::Parse(json, path + ".json"), path + ".json");
        return dynamic_cast<SpriteSheet*>(Resources::Get().Register(path, std::move(asset)));
    }
    // A one-image scene whose sprite field names ref; the image, or the error it raised.
    Image* LoadImage(const std::string& ref, std::string* error = nullptr) {
        // ref is pasted into the JSON as it is, so it must not contain quotes or backslashes.
        std::string scene = R"({"objects": [{"name": "Icon", "components": [
            {"type": "RectTransform"}, {"type": "Image", "fields": {"sprite": ")" +
                            ref + R"("}}]}]})";
        try {
            auto roots = SceneFile::BuildTrees(SceneFile::Parse(scene, "hud.json"), "hud.json");
            return roots.at(0)->GetComponent<Image>();
        } catch (const std::exception& e) {
            if (error) *error = e.what();
            return nullptr;
        }
    }
};
}  // namespace

TEST_F(SheetTest, SpritesCutTheirRectsOutOfTheTexture) {
    SpriteSheet* sheet = Build(GOOD_SHEET);
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->sprites().size(), 2u);
    Sprite* frame = sheet->Find("frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->texture, sheet->texture());
    EXPECT_EQ(frame->rect, (Rect{2, 2, 40, 30}));
    EXPECT_EQ(frame->border, Vector4(10, 6, 12, 8));
    // UvRect holds an origin and a size, not two corners: z is 40/64, the width, rather than
    // 42/64, the right edge.
    Vector4 uv = frame->UvRect();
    EXPECT_FLOAT_EQ(uv.x, 2.f / 64.f);
    EXPECT_FLOAT_EQ(uv.z, 40.f / 64.f);
    EXPECT_FLOAT_EQ(uv.w, 30.f / 32.f);
    EXPECT_EQ(sheet->Find("dot")->border, Vector4(0.f));

    // A scene's sprite field and Sprite::Load resolve to the same sprite the sheet owns.
    Image* img = LoadImage("kit/Test#frame");
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->sprite.get(), frame);
    EXPECT_EQ(Sprite::Load("kit/Test#dot"), sheet->Find("dot"));
}

// Texture filtering mixes neighbouring texels, so black behind transparent padding would darken a
// sprite's edge. Building the sheet therefore rewrites the colour of nearby padding in the texture
// itself and leaves its alpha alone.
TEST_F(SheetTest, TransparentPaddingTakesTheColourOfTheSpriteBesideIt) {
    auto tex = std::make_unique<Texture>(16, 8);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) {
            // Four bytes per texel in rows of 16: texel (2, 2) starts at byte (2 * 16 + 2) * 4 =
            // 136.
            uint8_t* p = &tex->pixels[(static_cast<size_t>(y) * 16 + x) * 4];
            p[0] = 200;
            p[1] = 40;
            p[3] = 255;
        }
    // Ownership moves to Resources on the next line; this pointer is kept to read the pixels after
    // the sheet has changed them.
    Texture* raw = tex.get();
    Resources::Get().Register("kit/Pad.png", std::move(tex));
    Build(R"({"type": "SpriteSheet", "fields": {"texture": "kit/Pad.png",
        "sprites": [{"name": "a", "rect": [2, 2, 4, 4]}]}})",
          "kit/Pad");
    auto texel = [raw](int x, int y) {
        return &raw->pixels[(static_cast<size_t>(y) * 16 + x) * 4];
    };
    // The sprite covers columns and rows 2 to 5. The probes lie one texel left of it, two texels
    // out on the diagonal, two to the right and two below, so the bleed must reach at least two
    // texels, diagonals included.
    for (auto [x, y] : {std::pair{1, 3}, {0, 0}, {7, 5}, {3, 7}}) {
        EXPECT_EQ(texel(x, y)[0], 200) << x << "," << y;
        EXPECT_EQ(texel(x, y)[1], 40) << x << "," << y;
        EXPECT_EQ(texel(x, y)[3], 0) << "still transparent";
    }
    EXPECT_EQ(texel(15, 0)[0], 0);  // far from any sprite: left alone
}

struct SheetErrorCase {
    // Becomes the test's suffix, so it has to be unique in the table and made of characters
    // GoogleTest accepts in names.
    const char* name;
    const char* sprites;  // the "sprites" value
    const char* texture;  // the "texture" value
    const char* says;     // part of the one-line reason
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class SheetErrors : public SheetTest, public ::testing::WithParamInterface<SheetErrorCase> {};

// The table's values are pasted in as raw JSON, which is why texture strings carry their own
// quotes and a bare 7 can stand for a wrong type. An exception other than runtime_error is not
// caught here and fails the test too.
TEST_P(SheetErrors, BadSheetIsRefusedWithOneLineNamingTheFile) {
    const SheetErrorCase& c = GetParam();
    std::string json = std::string(R"({"type": "SpriteSheet", "fields": {"texture": )") +
                       c.texture + R"(, "sprites": )" + c.sprites + "}}";
    try {
        Build(json, "kit/Bad");
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("kit/Bad.json"), std::string::npos) << what;
        EXPECT_NE(what.find(c.says), std::string::npos) << what;
        EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    }
}

// The bad numbers miss by a little, to pin the limits: 40 + 30 = 70 passes the width of 64, 20 +
// 13 = 33 passes the height of 32, borders 12 + 10 = 22 exceed a width of 20 and 6 + 6 = 12 a
// height of 10. The two texture cases use an empty sprite list, so only the texture can be at
// fault.
INSTANTIATE_TEST_SUITE_P(
    Table, SheetErrors,
    ::testing::Values(
        SheetErrorCase{"rectPastTheRightEdge", R"([{"name": "a", "rect": [40, 0, 30, 10]}])",
                       R"("kit/Test.png")",
                       "sprites[0] 'a': rect [40, 0, 30, 10] lies outside the 64 x 32"},
        SheetErrorCase{"rectPastTheBottom", R"([{"name": "a", "rect": [0, 20, 8, 13]}])",
                       R"("kit/Test.png")", "lies outside"},
        SheetErrorCase{"negativeRect", R"([{"name": "a", "rect": [-1, 0, 8, 8]}])",
                       R"("kit/Test.png")", "lies outside"},
        SheetErrorCase{"emptyRect", R"([{"name": "a", "rect": [0, 0, 0, 8]}])", R"("kit/Test.png")",
                       "is empty"},
        SheetErrorCase{"borderWiderThanRect",
                       R"([{"name": "a", "rect": [0, 0, 20, 20], "border": [12, 0, 10, 0]}])",
                       R"("kit/Test.png")",
                       "border [12, 0, 10, 0] is larger than its 20 x 20 rect"},
        SheetErrorCase{"borderTallerThanRect",
                       R"([{"name": "a", "rect": [0, 0, 20, 10], "border": [0, 6, 0, 6]}])",
                       R"("kit/Test.png")", "is larger than"},
        SheetErrorCase{"negativeBorder",
                       R"([{"name": "a", "rect": [0, 0, 20, 10], "border": [0, -1, 0, 0]}])",
                       R"("kit/Test.png")", "is negative"},
        SheetErrorCase{"rectOfThreeNumbers", R"([{"name": "a", "rect": [0, 0, 8]}])",
                       R"("kit/Test.png")", "[0].rect: expected [x, y, w, h]"},
        SheetErrorCase{"noRect", R"([{"name": "a"}])", R"("kit/Test.png")", "needs a \"rect\""},
        SheetErrorCase{"noName", R"([{"rect": [0, 0, 8, 8]}])", R"("kit/Test.png")",
                       "needs a \"name\""},
        SheetErrorCase{"unknownKey", R"([{"name": "a", "rect": [0, 0, 8, 8], "pivot": [0, 0]}])",
                       R"("kit/Test.png")", "[0].pivot: unknown key"},
        SheetErrorCase{
            "sameNameTwice",
            R"([{"name": "a", "rect": [0, 0, 8, 8]}, {"name": "a", "rect": [8, 0, 8, 8]}])",
            R"("kit/Test.png")", "sprites[1] 'a' is named twice"},
        SheetErrorCase{"missingTexture", R"([])", R"("kit/Nope.png")", "kit/Nope.png"},
        SheetErrorCase{"textureNotAnImage", R"([])", "7", "expected an image path"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers a missing sheet, a missing sprite, an empty name, a sheet without a sprite name and a
// texture used as a sheet. The scene loader has to add the file, object, component and field to
// the reason.
TEST_F(SheetTest, BadReferencesAreRefusedWithTheFieldAndTheSheet) {
    Build(GOOD_SHEET);
    struct Case {
        const char* ref;
        const char* says;
    } cases[] = {{"kit/Nope#frame", "asset 'kit/Nope' not found"},
                 {"kit/Test#nope", "has no sprite 'nope'"},
                 {"kit/Test#", "names no sprite after '#'"},
                 {"kit/Test", "is a sprite sheet; name one of its sprites as 'kit/Test#name'"},
                 {"kit/Test.png#frame", "is not a sprite sheet"}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(LoadImage(c.ref, &error), nullptr) << c.ref;
        EXPECT_NE(error.find("hud.json: object 'Icon', component 'Image', field 'sprite'"),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // Sprite::Load says the same in one logged line and gives none.
    std::vector<std::string> lines;
    // Warnings are collected along with errors, so the count of one below also rules out an extra
    // warning.
    int sink = Debug::AddSink([&](LogLevel l, std::string_view m) {
        if (l != LogLevel::Info) lines.emplace_back(m);
    });
    EXPECT_EQ(Sprite::Load("kit/Test#nope"), nullptr);
    Debug::RemoveSink(sink);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("has no sprite 'nope'"), std::string::npos) << lines[0];
}

TEST_F(SheetTest, SheetOnDiskLoadsThroughTheResources) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("skyroll-sheet-" + std::to_string(::getpid()));
    fs::create_directories(dir / "kit");
    std::vector<uint8_t> rgba(64 * 32 * 4, 255);
    ASSERT_TRUE(
        TextureLoader::WritePng((dir / "kit/Disk.png").string(), 64, 32, rgba.data(), false));
    std::string json = GOOD_SHEET;
    // The search text is 12 characters long, hence the count; the rects stay valid because the
    // image on disk is 64 x 32 as well.
    json.replace(json.find("kit/Test.png"), 12, "kit/Disk.png");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir / "kit/Disk.json") << json;
    // This rect ends at 60 + 8 = 68, past the width of 64.
    std::ofstream(dir / "kit/Broken.json")
        << R"({"type": "SpriteSheet", "fields": {"texture": "kit/Disk.png",
              "sprites": [{"name": "x", "rect": [60, 0, 8, 8]}]}})";
    // The root is shared by the whole process. It is put back, and the directory removed, before
    // the assertions below, which may return early.
    std::string oldRoot = Resources::Root();
    Resources::SetRoot(dir.string());
    Sprite* frame = Sprite::Load("kit/Disk#frame");
    std::vector<std::string> lines;
    // Added after the good load, so the lines counted below come from the broken sheet alone.
    int sink = Debug::AddSink([&](LogLevel l, std::string_view m) {
        if (l != LogLevel::Info) lines.emplace_back(m);
    });
    Sprite* broken = Sprite::Load("kit/Broken#x");
    Debug::RemoveSink(sink);
    Resources::SetRoot(oldRoot);
    fs::remove_all(dir);

    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->texture->width, 64);
    EXPECT_EQ(frame->border, Vector4(10, 6, 12, 8));
    EXPECT_EQ(broken, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Broken.json"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("lies outside"), std::string::npos) << lines[0];
}

// The nine quads of a sliced image: corners keep their size, edges stretch one way, the centre
// both; all of it is drawn from inside the sprite's own rectangle of the sheet.
struct SliceCase {
    const char* name;
    float canvasScale;
    Vector2 size;  // canvas units
};

class SlicedImage : public SheetTest, public ::testing::WithParamInterface<SliceCase> {};

// Anchors, pivot and position are all zero, so the image starts at the canvas origin and its
// corners equal its size times the scale.
TEST_P(SlicedImage, CornersKeepTheirSizeAndTheCentreStretches) {
    const SliceCase& c = GetParam();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->scaleFactor = c.canvasScale;
    SpriteSheet* sheet = Build(GOOD_SHEET);
    Sprite* frame = sheet->Find("frame");  // rect [2, 2, 40, 30], border l10 b6 r12 t8
    RectTransform* r = MakeRect("frame", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, c.size);
    auto* img = r->gameObject()->AddComponent<Image>();
    img->sprite = frame;
    img->type = ImageType::Sliced;
    host->Step();
    const auto& quads = Quads().quads();
    ASSERT_EQ(quads.size(), 9u);
    float k = c.canvasScale;
    // Borders are measured in canvas units and grow with the scale, not with the image. At 60 x 40
    // and scale 1 the cuts are 0, 10, 48, 60; at 400 x 300 and scale 2 they are 0, 20, 776, 800.
    float xs[4] = {0.f, 10.f * k, (c.size.x - 12.f) * k, c.size.x * k};
    float ys[4] = {0.f, 6.f * k, (c.size.y - 8.f) * k, c.size.y * k};
    // Texture pixels of the cuts: x from the left, y from the top (the sheet's convention).
    float us[4] = {2.f, 12.f, 30.f, 42.f};
    // The sprite's rows run from 2 to 32. The bottom border of 6 cuts at 32 - 6 = 26 and the top
    // border of 8 at 2 + 8 = 10.
    float vs[4] = {32.f, 26.f, 10.f, 2.f};  // bottom up, as ys
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Quads come row by row from the bottom, left to right within a row. Corner 0 is the
            // lower left and corner 2 the upper right.
            const Quad2D& q = quads[static_cast<size_t>(j * 3 + i)];
            SCOPED_TRACE("piece " + std::to_string(i) + "," + std::to_string(j));
            EXPECT_EQ(q.texture, sheet->texture());
            EXPECT_NEAR(q.corners[0].x, xs[i], 1e-3f);
            EXPECT_NEAR(q.corners[0].y, ys[j], 1e-3f);
            EXPECT_NEAR(q.corners[2].x, xs[i + 1], 1e-3f);
            EXPECT_NEAR(q.corners[2].y, ys[j + 1], 1e-3f);
            EXPECT_NEAR(q.uv[0].x * 64.f, us[i], 1e-3f);
            EXPECT_NEAR(q.uv[2].x * 64.f, us[i + 1], 1e-3f);
            EXPECT_NEAR(q.uv[0].y * 32.f, vs[j], 1e-3f);
            EXPECT_NEAR(q.uv[2].y * 32.f, vs[j + 1], 1e-3f);
        }
}

INSTANTIATE_TEST_SUITE_P(Table, SlicedImage,
                         ::testing::Values(SliceCase{"small", 1.f, {60, 40}},
                                           SliceCase{"large", 1.f, {400, 300}},
                                           SliceCase{"largeAtTwicePixels", 2.f, {400, 300}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SheetTest, SlicedSmallerThanItsBordersShrinksThem) {
    Sprite* frame = Build(GOOD_SHEET)->Find("frame");
    RectTransform* r = MakeRect("frame", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {11, 28});
    auto* img = r->gameObject()->AddComponent<Image>();
    img->sprite = frame;
    img->type = ImageType::Sliced;
    host->Step();
    // 22 units of left and right border in 11: both halve, the middle column is gone.
    const auto& quads = Quads().quads();
    // The width factor is 11 / (10 + 12) = 0.5, giving 5 and 6 units. The height of 28 holds its
    // borders of 6 + 8 and keeps a middle row, so two columns by three rows remain; the empty
    // column emits no quads.
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_NEAR(quads[0].corners[2].x, 5.f, 1e-3f);
    EXPECT_NEAR(quads[1].corners[2].x, 11.f, 1e-3f);
}

TEST_F(SheetTest, SimpleAndFilledImagesStayInsideTheSubRect) {
    SpriteSheet* sheet = Build(GOOD_SHEET);
    Sprite* dot = sheet->Find("dot");  // [46, 2, 16, 16]
    RectTransform* r = MakeRect("dot", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100});
    auto* img = r->gameObject()->AddComponent<Image>();
    img->sprite = dot;
    img->preserveAspect = true;
    host->Step();
    ASSERT_EQ(Quads().quads().size(), 1u);
    const Quad2D& q = Quads().quads()[0];
    // Square sprite in a 200 x 100 rect: 100 x 100, centred.
    EXPECT_NEAR(q.corners[0].x, 50.f, 1e-3f);
    EXPECT_NEAR(q.corners[2].x, 150.f, 1e-3f);
    // Corner 1 is the upper left and corner 3 the lower right, so these uvs are the sprite's texel
    // corners (46, 2) and (62, 18).
    EXPECT_NEAR(q.uv[1].x * 64.f, 46.f, 1e-3f);
    EXPECT_NEAR(q.uv[1].y * 32.f, 2.f, 1e-3f);
    EXPECT_NEAR(q.uv[3].x * 64.f, 62.f, 1e-3f);
    EXPECT_NEAR(q.uv[3].y * 32.f, 18.f, 1e-3f);

    // Filled from the top, 25 %: the top quarter of the sprite's own rows.
    img->preserveAspect = false;
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Vertical;
    img->fillOrigin = 1;
    // A quarter of the 100 unit height leaves the lower edge at y 75, and a quarter of 16 rows is
    // 4, so the texels run from row 2 to row 6.
    img->SetFillAmount(0.25f);
    host->Step();
    ASSERT_EQ(Quads().quads().size(), 1u);
    // Taken afresh, since q refers into the list that the last Step refilled.
    const Quad2D& f = Quads().quads()[0];
    EXPECT_NEAR(f.corners[0].y, 75.f, 1e-3f);
    EXPECT_NEAR(f.uv[1].y * 32.f, 2.f, 1e-3f);
    EXPECT_NEAR(f.uv[0].y * 32.f, 6.f, 1e-3f);

    // Radial: every uv of the fan lies inside the sprite's rectangle.
    img->fillMethod = FillMethod::Radial360;
    // A fraction that is no whole number of quarter turns makes the fan end in a partly cut piece,
    // whose uvs have to be computed rather than copied from the corners.
    img->SetFillAmount(0.7f);
    host->Step();
    ASSERT_FALSE(Quads().quads().empty());
    for (const Quad2D& p : Quads().quads())
        for (const Vector2& uv : p.uv) {
            EXPECT_GE(uv.x * 64.f, 46.f - 1e-3f);
            EXPECT_LE(uv.x * 64.f, 62.f + 1e-3f);
            EXPECT_GE(uv.y * 32.f, 2.f - 1e-3f);
            EXPECT_LE(uv.y * 32.f, 18.f + 1e-3f);
        }
}

}  // namespace engine::test
