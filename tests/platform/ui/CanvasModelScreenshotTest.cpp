#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "UiScreenshotFixture.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/TextureLoader.h"
#include "platform/render/WindowHost.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasModel.h"

namespace engine::test {

namespace {
float Luma(const Color& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}
}  // namespace

// A lit sphere model between an image under it and one over it, over a 3D world whose depth
// would hide it if the model shared it; then faded to half with its canvas group.
TEST_F(UiScreenshot, CanvasModelIsLitSitsInCanvasOrderAndFadesWhole) {
    WindowHost& window = engine->Service<WindowHost>();
    if (!window.Open("canvas model", 400, 400)) GTEST_SKIP() << "no GL 3.3 window here";
    std::vector<std::string> errors;
    int sink = Debug::AddSink([&](LogLevel l, std::string_view m) {
        if (l == LogLevel::Error) errors.emplace_back(m);
    });
    UiSystem::Get().drawMode = UiSystem::DrawMode::Auto;
    PrimitiveMeshes::RegisterAll();
    Mesh* sphere = Resources::Get().Load<Mesh>("builtin/sphere");
    ASSERT_NE(sphere, nullptr);
    std::vector<std::unique_ptr<Material>> materials;
    auto mesh = [&](const char* name, Transform* parent, Mesh* m, Color c, Vector3 pos,
                    Vector3 scale) {
        GameObject* go = engine->CreateGameObject(name);
        go->transform()->SetParent(parent, false);
        go->transform()->SetLocalPosition(pos);
        go->transform()->SetLocalScale(scale);
        go->AddComponent<MeshFilter>()->SetSharedMesh(m);
        materials.push_back(std::make_unique<Material>());
        materials.back()->color = c;
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(materials.back().get());
        return go;
    };
    // The world: a wall right in front of the camera fills the depth buffer with near values.
    GameObject* cam = engine->CreateGameObject("Main Camera");
    cam->transform()->SetPosition({0.f, 0.f, -10.f});
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    mesh("wall", nullptr, Resources::Get().Load<Mesh>("builtin/cube"), {0.3f, 0.6f, 0.3f, 1.f},
         {0.f, 0.f, -9.f}, {40.f, 40.f, 0.1f});

    Box("background", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.1f, 0.1f, 0.12f, 1.f});
    Box("under", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {-60, 0}, {160, 160},
        {0.9f, 0.1f, 0.1f, 1.f});
    RectTransform* slot =
        MakeRect("slot", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    slot->gameObject()->AddComponent<CanvasModel>();
    auto* group = slot->gameObject()->AddComponent<CanvasGroup>();
    mesh("ball", slot->transform(), sphere, {0.85f, 0.85f, 0.85f, 1.f}, {0, 0, 0}, Vector3(1.f));
    // Hidden behind the ball: it must not show through when the model fades.
    mesh("inner", slot->transform(), sphere, {0.f, 1.f, 0.f, 1.f}, {0, 0, 0.3f}, Vector3(0.8f));
    Box("over", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {70, 70}, {100, 100},
        {0.1f, 0.2f, 0.95f, 1.f});

    const auto dir = std::filesystem::temp_directory_path();
    window.screenshotPath = (dir / "skyroll_ui_canvas_model.png").string();
    window.Run(3);
    auto shot = TextureLoader::LoadFile(window.screenshotPath);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->width, 400);

    // Screen centre (200, 200); the ball covers the circle of radius 100 around it.
    Color covered = Pixel(*shot, 250, 250);    // ball under the front image
    Color overUnder = Pixel(*shot, 150, 200);  // ball over the back image
    Color lit = Pixel(*shot, 155, 255);        // towards the light, upper left
    Color dark = Pixel(*shot, 260, 140);       // away from it, lower right
    Color plainBall = Pixel(*shot, 250, 160);  // ball over the background only
    Color underOnly = Pixel(*shot, 70, 130);   // back image beside the ball
    EXPECT_GT(covered.b, 0.85f) << "the image after the model covers it";
    EXPECT_LT(covered.r, 0.2f);
    EXPECT_NEAR(overUnder.r, overUnder.g, 0.08f) << "the model covers the image before it";
    EXPECT_GT(overUnder.g, 0.3f);
    EXPECT_GT(underOnly.r, 0.8f);
    EXPECT_GT(Luma(lit), Luma(dark) + 0.25f) << "shaded: lit side brighter than the dark side";
    EXPECT_GT(Luma(dark), 0.12f) << "ambient keeps the dark side from black";
    EXPECT_LT(plainBall.g - plainBall.r, 0.05f) << "no trace of the hidden inner sphere";

    group->alpha = 0.5f;
    window.screenshotPath = (dir / "skyroll_ui_canvas_model_half.png").string();
    window.Run(6);
    Debug::RemoveSink(sink);
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto half = TextureLoader::LoadFile(window.screenshotPath);
    ASSERT_NE(half, nullptr);
    const Color red{0.9f, 0.1f, 0.1f, 1.f}, bg{0.1f, 0.1f, 0.12f, 1.f};
    Color fadedOverUnder = Pixel(*half, 150, 200);
    Color fadedPlain = Pixel(*half, 250, 160);
    for (int ch = 0; ch < 3; ++ch) {
        EXPECT_NEAR(fadedOverUnder[ch], (overUnder[ch] + red[ch]) * 0.5f, 0.04f) << ch;
        // Blending the inner sphere too would leave a quarter of its green in here.
        EXPECT_NEAR(fadedPlain[ch], (plainBall[ch] + bg[ch]) * 0.5f, 0.04f) << ch;
    }
    EXPECT_GT(Pixel(*half, 250, 250).b, 0.85f) << "the front image stays opaque over it";
    window.Close();
}

}  // namespace engine::test
