/*
 * Shows shipped ball skins under canvas models and checks what gets drawn, first from the recorded
 * 2D draw list without a window, then from the pixels of a real window's screenshot. The fixture
 * registers types and primitive meshes before a template is loaded and builds the one canvas that
 * the slots hang from. A test makes a slot, adds a CanvasModel to it, puts a ball below it and
 * steps or runs the engine, after which the model's mesh count and pixel bounds can be read.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/GameplayTypes.h"
#include "gameplay/database/BallGraphicDatabase.h"
#include "gameplay/entities/BallGraphics.h"
#include "platform/core/Transform.h"
#include "platform/data/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Overlay2D.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureLoader.h"
#include "platform/render/WindowHost.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasModel.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/EngineFixture.h"

namespace {

using Velmaro::Scripts::GameEntities::BallGraphics;
using Velmaro::Scripts::GameEntities::Database::BallGraphicDatabase;

// Shipped ball skins shown on a canvas through canvas models, as the HUD and the shop show them.
class CanvasModelBall : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterUiTypes();
        RegisterGameplayTypes();
        engine::PrimitiveMeshes::RegisterAll();
        canvas = eng().CreateGameObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }
    // Both anchors get the same point, so size is the rectangle's real size and pos its offset
    // from that point. To stretch a rectangle, a caller has to set the anchors apart afterwards.
    engine::RectTransform* Rect(const char* name, engine::Vector2 pos, engine::Vector2 size,
                                engine::Vector2 anchor = {0.5f, 0.5f}) {
        engine::GameObject* go = eng().CreateGameObject(name);
        go->transform()->SetParent(canvas->transform(), false);
        auto* r = go->AddComponent<engine::RectTransform>();
        r->SetAnchorMin(anchor);
        r->SetAnchorMax(anchor);
        r->SetAnchoredPosition(pos);
        r->SetSizeDelta(size);
        return r;
    }
    // A preview ball template put under a canvas model in a slot.
    engine::GameObject* BallInSlot(const std::string& tpl, engine::RectTransform* slot) {
        // Returns null when the template is missing or cannot be instantiated, so callers assert
        // on the result. The pose saved in the template is replaced by a neutral one, which leaves
        // placing and sizing to the slot.
        auto* t = engine::Resources::Get().Load<engine::GameObject>(tpl);
        if (!t) return nullptr;
        engine::GameObject* ball = engine::Instantiate(t, slot->transform(), false);
        if (!ball) return nullptr;
        ball->transform()->SetLocalPosition(engine::Vector3(0.f));
        ball->transform()->SetLocalRotation(engine::Quat::identity);
        ball->transform()->SetLocalScale(engine::Vector3(1.f));
        return ball;
    }
    engine::GameObject* canvas = nullptr;
};

TEST_F(CanvasModelBall, ReskinnedUiBallDrawsItsNewMeshesAndDecorationsOnlyOnTheCanvas) {
    // No window is opened in this test, yet it reads the draw list, so drawing is forced on.
    engine::UiSystem::Get().drawMode = engine::UiSystem::DrawMode::Always;
    auto* skins =
        engine::Resources::Get().Load<BallGraphicDatabase>("database/BallGraphicDatabase");
    ASSERT_NE(skins, nullptr);
    const BallGraphicProperty* tiger = nullptr;
    for (int i = 0; i < skins->Size(); ++i)
        if (const BallGraphicProperty* p = skins->GetBallGraphic(i); p && p->Name() == "Tiger")
            tiger = p;
    ASSERT_NE(tiger, nullptr);
    // Without a UI decoration on this skin the mesh count could not grow below, so its absence is
    // reported here first.
    ASSERT_NE(tiger->DecorateRollableObjectUI(), nullptr);

    auto* cameraObject = eng().CreateGameObject("Main Camera");
    engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
    engine::RectTransform* slot = Rect("life icon", {0.f, 0.f}, {120.f, 120.f});
    auto* model = slot->gameObject()->AddComponent<engine::CanvasModel>();
    engine::GameObject* ball = BallInSlot("templates/balls/Preview_Cherry", slot);
    ASSERT_NE(ball, nullptr);
    auto* graphics = ball->GetComponent<BallGraphics>();
    ASSERT_NE(graphics, nullptr);
    Step(1);
    const int plain = model->meshCount();
    EXPECT_EQ(plain, 2) << "ball and belt";

    // Set before InitGraphic, so that it is already in force when the new skin creates its
    // decorations.
    graphics->isSpawnDynamicDecorateUI = true;
    graphics->InitGraphic(tiger);
    Step(1);
    EXPECT_GT(model->meshCount(), plain) << "the UI spikes are part of the model";
    const engine::DrawList2D& list = engine::Overlay2D::List();
    ASSERT_EQ(list.models().size(), 1u);
    const engine::Model2D& drawn = list.models()[0];
    bool tigerSkin = false;
    // The meshes of all models sit in one flat list and a model owns the range of meshCount
    // entries from firstMesh. One mesh with the skin's material is enough, since the spikes may
    // use others.
    for (uint32_t k = 0; k < drawn.meshCount; ++k)
        tigerSkin |= list.modelMeshes()[drawn.firstMesh + k].material == tiger->Material();
    EXPECT_TRUE(tigerSkin);
    // The slot is 120 high, so spikes that widen the model must shrink it as a whole and not stick
    // out.
    EXPECT_NEAR(model->pixelBounds().height, 120.f, 0.5f) << "spikes and all fit the slot";

    // world holds what the 3D camera would draw, ui the renderers below the ball. More than two
    // are required, so the loop covers the decorations besides ball and belt; any of them found in
    // world would be drawn in the scene as well as on the canvas.
    std::vector<engine::MeshRenderer*> world, ui;
    engine::RenderWorld::Get().CameraDrawList(*camera, world);
    ball->GetComponentsInChildren(ui);
    ASSERT_GT(ui.size(), 2u);
    for (engine::MeshRenderer* r : ui)
        EXPECT_EQ(std::count(world.begin(), world.end(), r), 0) << r->gameObject()->name();

    // Back to a plain skin: the old decoration leaves the model with its destruction.
    graphics->InitGraphic(skins->GetBallGraphic(0));
    // Two steps, so that the old decoration is really gone before the model's meshes are counted
    // again.
    Step(2);
    EXPECT_EQ(model->meshCount(), plain);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));
}

class CanvasModelBallScreenshot : public CanvasModelBall {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
        CanvasModelBall::SetUp();
    }
    // Takes x and y in pixels from the lower left corner, while image rows run from the top: in a
    // picture 400 high, y = 5 reads row 394. Positions outside are clamped to the edge. A pixel is
    // four bytes, scaled here to 0..1.
    static engine::Color Pixel(const engine::Texture& t, float x, float y) {
        int px = std::clamp(static_cast<int>(x), 0, t.width - 1);
        int py = std::clamp(t.height - 1 - static_cast<int>(y), 0, t.height - 1);
        const uint8_t* p = &t.pixels[(static_cast<size_t>(py) * t.width + px) * 4];
        return engine::Color(p[0], p[1], p[2], p[3]) / 255.f;
    }
    // The weights add up to 1, so white gives 1 and black 0.
    static float Luma(const engine::Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
};

// Every skin's preview ball in a row of canvas slots over a panel colour; the picture is kept
// in the temp folder for a person to compare with the balls in the 3D game.
TEST_F(CanvasModelBallScreenshot, ShippedSkinsDrawAsLitModelsInTheirSlots) {
    engine::WindowHost& window = eng().Service<engine::WindowHost>();
    if (!window.Open("canvas balls", 960, 400)) GTEST_SKIP() << "no GL 3.3 window here";
    engine::UiSystem::Get().drawMode = engine::UiSystem::DrawMode::Auto;
    // A zero size with anchors spread from corner to corner fills the whole canvas. The panel is
    // created before the slots, so it lies behind them.
    engine::RectTransform* panel = Rect("panel", {0.f, 0.f}, {0.f, 0.f});
    panel->SetAnchorMin({0.f, 0.f});
    panel->SetAnchorMax({1.f, 1.f});
    panel->gameObject()->AddComponent<engine::Image>()->color = {0.16f, 0.42f, 0.78f, 1.f};

    // A name must match a template called Preview_ plus that name, and the loop's 12 must match
    // the length of this list. Planet has to stay at index 1, where the lighting check looks for
    // it.
    const char* names[] = {"Tiger", "Planet", "King",     "Bubble", "Devil",  "Galaxy",
                           "Angel", "Candy",  "NeonPink", "Ocean",  "Cherry", "Striker"};
    std::vector<engine::CanvasModel*> models;
    for (int i = 0; i < 12; ++i) {
        // Six columns 160 apart from -400 to 400, in two rows: i = 7 lands at (-240, -95). Slots
        // of 140 leave a gap of 20 between neighbours, so no ball covers another's sample points.
        float x = -400.f + 160.f * static_cast<float>(i % 6);
        float y = i < 6 ? 95.f : -95.f;
        engine::RectTransform* slot = Rect(names[i], {x, y}, {140.f, 140.f});
        auto* model = slot->gameObject()->AddComponent<engine::CanvasModel>();
        model->rotation = {12.f, -18.f, 0.f};
        models.push_back(model);
        ASSERT_NE(BallInSlot(std::string("templates/balls/Preview_") + names[i], slot), nullptr)
            << names[i];
    }
    window.screenshotPath =
        (std::filesystem::temp_directory_path() / "skyroll_canvas_balls.png").string();
    window.Run(4);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));
    auto shot = engine::TextureLoader::LoadFile(window.screenshotPath);
    ASSERT_NE(shot, nullptr);
    // Pixel bounds are used below directly as picture coordinates, which works only if the picture
    // has the width that was asked for.
    ASSERT_EQ(shot->width, 960);

    // Near the lower left corner there is only panel: the leftmost slot starts at 480 - 400 - 70 =
    // 10 pixels.
    const engine::Color panelColour = Pixel(*shot, 5.f, 5.f);
    for (size_t i = 0; i < models.size(); ++i) {
        const engine::Rect& b = models[i]->pixelBounds();
        SCOPED_TRACE(names[i]);
        // The lower limit catches a ball that shrank or was not built; the upper one is the slot's
        // 140 plus a pixel for rounding.
        ASSERT_GT(b.width, 60.f);
        ASSERT_LE(b.width, 141.f);
        ASSERT_LE(b.height, 141.f);
        engine::Color centre = Pixel(*shot, b.x + b.width * 0.5f, b.y + b.height * 0.5f);
        EXPECT_GT(std::abs(centre.r - panelColour.r) + std::abs(centre.g - panelColour.g) +
                      std::abs(centre.b - panelColour.b),
                  0.1f)
            << "the ball is drawn over the panel";
    }
    // The plain lime planet: lit towards the light at its upper left, shaded at its lower right.
    const engine::Rect& planet = models[1]->pixelBounds();
    float cx = planet.x + planet.width * 0.5f, cy = planet.y + planet.height * 0.5f;
    // y grows upwards here, so the first sample lies up and left of the centre and the second down
    // and right. Both are close enough to the centre to fall on the ball.
    float lit = Luma(Pixel(*shot, cx - 14.f, cy + 14.f));
    float dark = Luma(Pixel(*shot, cx + 20.f, cy - 20.f));
    EXPECT_GT(lit, dark + 0.15f);
    window.Close();
}

}  // namespace
