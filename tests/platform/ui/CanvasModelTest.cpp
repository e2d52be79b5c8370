#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasModel.h"
#include "platform/ui/Image.h"

namespace engine::test {

// Canvas models on the headless host: the fit and the pixel projection, their place among the
// canvas's quads, and their renderers kept out of the world cameras.
class CanvasModelTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        PrimitiveMeshes::RegisterAll();
    }
    Mesh* Builtin(const char* name) {
        return Resources::Get().Load<Mesh>(std::string("builtin/") + name);
    }
    Material* NewMaterial(Color c = Color(1.f)) {
        materials.push_back(std::make_unique<Material>());
        materials.back()->color = c;
        return materials.back().get();
    }
    // A mesh object under parent, in the parent's units.
    GameObject* MeshObject(const char* name, Transform* parent, const char* mesh,
                           Vector3 pos = Vector3(0.f), Vector3 scale = Vector3(1.f)) {
        GameObject* go = engine->CreateGameObject(name);
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->SetLocalPosition(pos);
        go->transform()->SetLocalScale(scale);
        go->AddComponent<MeshFilter>()->SetSharedMesh(Builtin(mesh));
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(NewMaterial());
        return go;
    }
    CanvasModel* Model(Vector2 size, Vector2 pos = {0.f, 0.f}) {
        RectTransform* r =
            MakeRect("model", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        return r->gameObject()->AddComponent<CanvasModel>();
    }
    Camera* WorldCamera() {
        GameObject* go = engine->CreateGameObject("Main Camera");
        go->transform()->SetPosition({0.f, 0.f, -10.f});
        return go->AddComponent<Camera>();
    }
    std::vector<MeshRenderer*> WorldList(Camera* c) {
        std::vector<MeshRenderer*> out;
        RenderWorld::Get().CameraDrawList(*c, out);
        return out;
    }
    static bool Has(const std::vector<MeshRenderer*>& list, GameObject* go) {
        return std::find(list.begin(), list.end(), go->GetComponent<MeshRenderer>()) != list.end();
    }
    // Pixel-space box of every vertex of the model's meshes, from the emitted draw (so the
    // matrices the renderer gets are what is checked), and every vertex's clip depth range.
    struct Projected {
        Vector3 lo{1e9f}, hi{-1e9f};
        float ndcLo = 1e9f, ndcHi = -1e9f;
        Vector2 ndcOfLo{0.f}, ndcOfHi{0.f};
    };
    Projected Project(const Model2D& m) {
        Projected p;
        const DrawList2D& list = Quads();
        for (uint32_t k = 0; k < m.meshCount; ++k) {
            const ModelMesh2D& d = list.modelMeshes()[m.firstMesh + k];
            for (const Vector3& v : d.mesh->vertices) {
                Vector4 px = d.model * Vector4(v, 1.f);
                p.lo = glm::min(p.lo, Vector3(px));
                p.hi = glm::max(p.hi, Vector3(px));
                Vector4 clip = m.Projection(1080.f, 1920.f) * px;
                p.ndcLo = std::min(p.ndcLo, clip.z / clip.w);
                p.ndcHi = std::max(p.ndcHi, clip.z / clip.w);
            }
        }
        const Matrix4 projection = m.Projection(1080.f, 1920.f);
        Vector4 a = projection * Vector4(p.lo, 1.f), b = projection * Vector4(p.hi, 1.f);
        p.ndcOfLo = Vector2(a) / a.w;
        p.ndcOfHi = Vector2(b) / b.w;
        return p;
    }
    std::vector<std::unique_ptr<Material>> materials;
};

struct FitCase {
    const char* name;
    Vector2 rect;
    Vector3 rotation;
    float scale;
    float expectedScale;
    Vector2 expectedPixels;  // size of the drawn box on screen
};

class CanvasModelFit : public CanvasModelTest, public ::testing::WithParamInterface<FitCase> {};

// A 2 × 1 × 1 box, fitted or scaled into a wide and a tall rectangle, straight and turned a
// quarter round z (which swaps its width and height on screen).
TEST_P(CanvasModelFit, BoxLandsInsideTheRectangleAtItsCentre) {
    const FitCase& c = GetParam();
    CanvasModel* model = Model(c.rect, {100.f, -200.f});
    model->rotation = c.rotation;
    model->scale = c.scale;
    MeshObject("box", model->transform(), "cube", Vector3(0.f), {2.f, 1.f, 1.f});
    host->Step(1);

    EXPECT_NEAR(model->appliedScale(), c.expectedScale, 1e-3f);
    ASSERT_EQ(Quads().models().size(), 1u);
    const Model2D& m = Quads().models()[0];
    Projected p = Project(m);
    // Screen centre 540 × 960, moved by the anchored position.
    EXPECT_NEAR((p.lo.x + p.hi.x) * 0.5f, 640.f, 0.01f);
    EXPECT_NEAR((p.lo.y + p.hi.y) * 0.5f, 760.f, 0.01f);
    EXPECT_NEAR(p.hi.x - p.lo.x, c.expectedPixels.x, 0.01f);
    EXPECT_NEAR(p.hi.y - p.lo.y, c.expectedPixels.y, 0.01f);
    EXPECT_NEAR(model->pixelBounds().width, c.expectedPixels.x, 0.01f);
    EXPECT_NEAR(model->pixelBounds().height, c.expectedPixels.y, 0.01f);
    // The projection takes pixels to clip space and holds the whole depth of the model.
    EXPECT_NEAR(p.ndcOfLo.x, p.lo.x / 1080.f * 2.f - 1.f, 1e-4f);
    EXPECT_NEAR(p.ndcOfHi.y, p.hi.y / 1920.f * 2.f - 1.f, 1e-4f);
    EXPECT_GT(p.ndcLo, -1.f);
    EXPECT_LT(p.ndcHi, 1.f);
    EXPECT_LT(p.ndcLo, p.ndcHi);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasModelFit,
    ::testing::Values(FitCase{"Wide", {200, 100}, {0, 0, 0}, 0.f, 100.f, {200, 100}},
                      FitCase{"Tall", {100, 300}, {0, 0, 0}, 0.f, 50.f, {100, 50}},
                      FitCase{"WideTurned", {200, 100}, {0, 0, 90}, 0.f, 50.f, {50, 100}},
                      FitCase{"TallTurned", {100, 300}, {0, 0, 90}, 0.f, 100.f, {100, 200}},
                      FitCase{"Scaled", {200, 100}, {0, 0, 0}, 30.f, 30.f, {60, 30}},
                      FitCase{"ScaledOverflows", {100, 100}, {0, 0, 0}, 80.f, 80.f, {160, 80}}),
    [](const ::testing::TestParamInfo<FitCase>& i) { return std::string(i.param.name); });

TEST_F(CanvasModelTest, RotationTurnsTheModelAndATiltedSphereStillFitsEdgeToEdge) {
    // Turned a quarter round z, a part on the model's right ends up above its centre.
    CanvasModel* model = Model({300.f, 300.f});
    model->scale = 100.f;
    MeshObject("core", model->transform(), "cube");
    MeshObject("arm", model->transform(), "cube", {1.f, 0.f, 0.f}, Vector3(0.5f));
    model->rotation = {0.f, 0.f, 90.f};
    host->Step(1);
    ASSERT_EQ(model->meshCount(), 2);
    Vector4 arm = model->MeshToPixels(1) * Vector4(0.f, 0.f, 0.f, 1.f);
    EXPECT_NEAR(arm.x, 540.f, 0.01f);
    EXPECT_NEAR(arm.y, 960.f + 100.f, 0.01f);

    // A sphere tilted every which way is measured by its vertices, not its box: it keeps
    // filling the rectangle instead of shrinking by up to a third.
    CanvasModel* ball = Model({200.f, 120.f}, {0.f, 400.f});
    MeshObject("sphere", ball->transform(), "sphere");
    for (Vector3 tilt : {Vector3(0.f), Vector3(35.f, 20.f, 10.f), Vector3(-60.f, 45.f, 0.f)}) {
        ball->rotation = tilt;
        host->Step(1);
        EXPECT_NEAR(ball->pixelBounds().height, 120.f, 0.01f);
        EXPECT_NEAR(ball->pixelBounds().width, 120.f, 3.f) << "tessellation only";
        EXPECT_NEAR(ball->appliedScale(), 120.f, 3.f);
    }
}

TEST_F(CanvasModelTest, CanvasScaleAndUiScaleCarryIntoPixelsWithDepthToMatch) {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {2160.f, 3840.f};  // half a pixel per canvas unit
    CanvasModel* model = Model({400.f, 400.f});
    model->transform()->SetLocalScale({0.5f, 0.5f, 1.f});  // a panel popping in
    MeshObject("sphere", model->transform(), "sphere");
    host->Step(1);
    EXPECT_NEAR(model->appliedScale(), 400.f, 1e-3f);
    EXPECT_NEAR(model->pixelBounds().width, 100.f, 0.01f);
    EXPECT_NEAR(model->pixelBounds().height, 100.f, 0.01f);
    // Round in depth too (a z scale of 1 would flatten it and its shading).
    Matrix4 m = model->MeshToPixels(0);
    EXPECT_NEAR(glm::length(Vector3(m[2])), glm::length(Vector3(m[0])), 1e-3f);

    // Scaled to nothing: nothing to draw, and no division by zero on the way.
    model->transform()->SetLocalScale({0.f, 0.f, 1.f});
    host->Step(1);
    EXPECT_TRUE(Quads().models().empty());
}

TEST_F(CanvasModelTest, DrawsBetweenTheGraphicsBeforeAndAfterItWithTheGroupAlpha) {
    RectTransform* panel = MakeRect("panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    RectTransform* under = MakeRect("under", panel);
    under->gameObject()->AddComponent<Image>();
    RectTransform* slot = MakeRect("slot", panel);
    auto* model = slot->gameObject()->AddComponent<CanvasModel>();
    model->color = {1.f, 0.5f, 1.f, 0.8f};
    MeshObject("ball", slot->transform(), "sphere");
    MeshObject("ring", slot->transform(), "torus");
    RectTransform* over = MakeRect("over", panel);
    over->gameObject()->AddComponent<Image>();
    host->Step(1);

    ASSERT_EQ(Quads().models().size(), 1u);
    const Model2D& m = Quads().models()[0];
    EXPECT_EQ(m.quadIndex, 1u) << "after the image under it";
    EXPECT_EQ(Quads().quads().size(), 2u) << "the image over it follows";
    EXPECT_EQ(m.meshCount, 2u);
    EXPECT_NEAR(m.tint.a, 0.4f, 1e-5f) << "colour alpha times the group's";
    EXPECT_NEAR(m.tint.g, 0.5f, 1e-5f);
    EXPECT_EQ(m.lightDirection, model->lightDirection);
    EXPECT_EQ(m.ambientColor, model->ambientColor);

    // Faded out with its panel: nothing drawn, the quads still in order.
    group->alpha = 0.f;
    host->Step(1);
    EXPECT_TRUE(Quads().models().empty());
}

TEST_F(CanvasModelTest, ItsRenderersAreUiContentNotWorldContent) {
    Camera* camera = WorldCamera();
    GameObject* worldBall = MeshObject("world ball", nullptr, "sphere");
    CanvasModel* model = Model({200.f, 200.f});
    GameObject* uiBall = MeshObject("ui ball", model->transform(), "sphere");
    GameObject* deco = MeshObject("decoration", uiBall->transform(), "cone", {0.f, 0.6f, 0.f});
    host->Step(1);
    auto list = WorldList(camera);
    EXPECT_TRUE(Has(list, worldBall));
    EXPECT_FALSE(Has(list, uiBall));
    EXPECT_FALSE(Has(list, deco));
    EXPECT_EQ(model->meshCount(), 2) << "decorations are part of the model";

    // A decoration added later (a re-skin) joins the model at the next pass; one that is
    // switched off and on again never shows in the world in between.
    GameObject* horn = MeshObject("horn", uiBall->transform(), "cone", {0.3f, 0.5f, 0.f});
    deco->GetComponent<MeshRenderer>()->SetEnabled(false);
    host->Step(1);
    EXPECT_EQ(model->meshCount(), 2);
    deco->GetComponent<MeshRenderer>()->SetEnabled(true);
    list = WorldList(camera);
    EXPECT_FALSE(Has(list, horn));
    EXPECT_FALSE(Has(list, deco));

    // Taken out of the model, a ball is a world object again.
    uiBall->transform()->SetParent(nullptr, false);
    host->Step(1);
    list = WorldList(camera);
    EXPECT_TRUE(Has(list, uiBall));
    EXPECT_TRUE(Has(list, deco));
    EXPECT_EQ(model->meshCount(), 0);
    EXPECT_TRUE(Quads().models().empty());
}

TEST_F(CanvasModelTest, TargetPicksAnotherSubtreeAndSwappedMeshesAreMeasuredAgain) {
    Camera* camera = WorldCamera();
    CanvasModel* model = Model({100.f, 100.f});
    GameObject* holder = engine->CreateGameObject("holder");
    GameObject* ball = MeshObject("ball", holder->transform(), "sphere");
    GameObject* own = MeshObject("own child", model->transform(), "cube");
    model->target = holder->transform();
    host->Step(1);
    EXPECT_EQ(model->modelRoot(), holder->transform());
    EXPECT_EQ(model->meshCount(), 1);
    EXPECT_FALSE(Has(WorldList(camera), ball));
    EXPECT_TRUE(Has(WorldList(camera), own)) << "not drawn by the model, so still the world's";

    // The skin applier swaps meshes and materials in place: the next pass draws and fits them.
    Material* gold = NewMaterial({1.f, 0.8f, 0.2f, 1.f});
    ball->GetComponent<MeshFilter>()->SetSharedMesh(Builtin("capsule"));  // 2 high, 1 across
    ball->GetComponent<MeshRenderer>()->SetSharedMaterial(gold);
    host->Step(1);
    ASSERT_EQ(Quads().models().size(), 1u);
    const ModelMesh2D& drawn = Quads().modelMeshes()[Quads().models()[0].firstMesh];
    EXPECT_EQ(drawn.material, gold);
    EXPECT_EQ(drawn.mesh, Builtin("capsule"));
    EXPECT_NEAR(model->pixelBounds().height, 100.f, 0.01f);
    EXPECT_NEAR(model->pixelBounds().width, 50.f, 0.01f);

    // Turned back to its own children: the holder's ball is the world's again.
    model->target = nullptr;
    host->Step(1);
    EXPECT_TRUE(Has(WorldList(camera), ball));
    EXPECT_FALSE(Has(WorldList(camera), own));
    model->target = holder->transform();
    host->Step(1);
    EXPECT_FALSE(Has(WorldList(camera), ball));
    EXPECT_TRUE(Has(WorldList(camera), own));

    // Once the model is gone its renderers belong to the world again.
    DestroyImmediate(model->gameObject());
    host->Step(1);
    EXPECT_TRUE(Has(WorldList(camera), ball));
}

TEST_F(CanvasModelTest, HeadlessHostMeasuresButDrawsNothing) {
    UiSystem::Get().drawMode = UiSystem::DrawMode::Auto;  // the headless host's own choice
    CanvasModel* model = Model({200.f, 100.f});
    MeshObject("sphere", model->transform(), "sphere");
    host->Step(2);
    EXPECT_NEAR(model->appliedScale(), 100.f, 1e-3f);
    EXPECT_NEAR(model->pixelBounds().height, 100.f, 0.01f);
    EXPECT_TRUE(Quads().models().empty());
    EXPECT_TRUE(Quads().modelMeshes().empty());
}

TEST_F(CanvasModelTest, EmptyOrBrokenSubtreesDrawNothingAndSayNothing) {
    std::vector<std::string> lines;
    int sink = Debug::AddSink([&](LogLevel l, std::string_view m) {
        if (l != LogLevel::Info) lines.emplace_back(m);
    });
    CanvasModel* empty = Model({100.f, 100.f});
    CanvasModel* broken = Model({100.f, 100.f});
    GameObject* noMesh = MeshObject("no mesh", broken->transform(), "sphere");
    noMesh->GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
    GameObject* noMaterial = MeshObject("no material", broken->transform(), "sphere");
    noMaterial->GetComponent<MeshRenderer>()->SetSharedMaterial(nullptr);
    broken->rotation = {NAN, 0.f, 0.f};
    broken->scale = -3.f;
    host->Step(1);
    Debug::RemoveSink(sink);
    EXPECT_EQ(empty->meshCount(), 0);
    EXPECT_EQ(broken->meshCount(), 0);
    EXPECT_EQ(empty->appliedScale(), 0.f);
    EXPECT_TRUE(Quads().models().empty());
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(CanvasModelTest, LoadsFromSceneDataByItsEditorFields) {
    const char* json = R"({"objects": [
      {"id": 1, "name": "Slot", "components": [
         {"type": "RectTransform", "fields": {"sizeDelta": [160, 160]}},
         {"type": "CanvasModel", "id": 2, "fields": {"target": {"id": 3}, "scale": 40,
            "rotation": [10, 20, 0], "lightDirection": [0, -1, 0], "lightColor": "#ffeecc",
            "ambientColor": [0.2, 0.3, 0.4, 1], "color": [1, 1, 1, 0.5]}}],
       "children": [
         {"id": 3, "name": "Ball", "components": [
            {"type": "MeshFilter", "fields": {"mesh": "builtin/sphere"}},
            {"type": "MeshRenderer", "fields": {"materials": ["materials/balls/Lime"]}}]}]}]})";
    std::vector<std::string> lines;
    int sink = Debug::AddSink([&](LogLevel l, std::string_view m) {
        if (l != LogLevel::Info) lines.emplace_back(m);
    });
    auto roots = SceneFile::BuildTrees(SceneFile::Parse(json, "slot.json"), "slot.json");
    Debug::RemoveSink(sink);
    ASSERT_EQ(roots.size(), 1u) << (lines.empty() ? "" : lines.front());
    roots[0]->transform()->SetParent(canvasObject->transform(), false);
    engine->PlaceInScene(roots[0], engine->activeScene());
    host->Step(1);
    auto* model = roots[0]->GetComponent<CanvasModel>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->target.get(), roots[0]->transform()->Find("Ball"));
    EXPECT_EQ(model->rotation, Vector3(10.f, 20.f, 0.f));
    EXPECT_EQ(model->lightDirection, Vector3(0.f, -1.f, 0.f));
    EXPECT_NEAR(model->lightColor.b, 0.8f, 0.01f);
    EXPECT_EQ(model->ambientColor, Color(0.2f, 0.3f, 0.4f, 1.f));
    EXPECT_EQ(model->meshCount(), 1);
    EXPECT_NEAR(model->appliedScale(), 40.f, 1e-4f);
    ASSERT_EQ(Quads().models().size(), 1u);
    EXPECT_NEAR(Quads().models()[0].tint.a, 0.5f, 1e-5f);
    EXPECT_FALSE(CanvasModel().raycastTarget) << "icons let drags through";
}

}  // namespace engine::test
