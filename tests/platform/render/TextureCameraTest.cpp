/*
 * Checks in which frames a camera that draws into a texture is rendered. The fixture swaps in a
 * backend that records camera names instead of drawing, and builds a screen camera, a mirror
 * camera with a target texture, and a quad that can wear that texture. Frame() clears the record,
 * steps the host one frame and returns the names in drawing order. The backend and the fixture
 * share that one vector.
 */
#include <memory>
#include <string>
#include <vector>

#include "RenderTestFixture.h"
#include "platform/core/Transform.h"
#include "platform/data/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"

using namespace engine;

namespace {

// Notes which cameras a frame draws, in order.
class CameraLog : public RenderBackend {
public:
    explicit CameraLog(std::vector<std::string>& out) : out_(out) {}
    void RenderCamera(RenderWorld&, Camera& c) override { out_.push_back(c.gameObject()->name()); }

private:
    std::vector<std::string>& out_;
};

class TextureCamera : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        RenderWorld::Get().SetBackend(std::make_unique<CameraLog>(drawn));
        screen = engine->CreateGameObject("screen")->AddComponent<Camera>();
        mirror = engine->CreateGameObject("mirror")->AddComponent<Camera>();
        mirror->targetTexture = &view;
        // The mirror camera writes view and this material samples it, so the quad shows the
        // mirror's picture only while it wears this material.
        shows.mainTexture = &view;
        surface = engine->CreateGameObject("surface");
        surface->AddComponent<MeshFilter>()->SetMesh(Resources::Get().Load<Mesh>("builtin/quad"));
        surface->AddComponent<MeshRenderer>()->SetSharedMaterial(&shows);
    }
    std::vector<std::string> Frame() {
        drawn.clear();
        host->Step(1);
        return drawn;
    }
    std::vector<std::string> drawn;
    RenderTexture view{64, 64, 16};
    Material shows, plain;
    Camera* screen = nullptr;
    Camera* mirror = nullptr;
    GameObject* surface = nullptr;
};

// The camera into a texture draws, before the screen camera, only in frames where the screen
// camera has a mesh showing that texture in view.
TEST_F(TextureCamera, DrawsOnlyWhileItsTextureIsSeenOnScreen) {
    const std::vector<std::string> both{"mirror", "screen"}, screenOnly{"screen"};
    struct Case {
        const char* what;
        Vector3 at;
        int layer;
        bool showsTexture;
        bool seen;
    } cases[] = {
        {"in front of the screen camera", {0, 0, 10}, 0, true, true},
        {"behind the screen camera", {0, 0, -10}, 0, true, false},
        {"far off to the side", {500, 0, 10}, 0, true, false},
        {"on a layer the screen camera does not draw", {0, 0, 10}, 5, true, false},
        {"in view with another material", {0, 0, 10}, 0, false, false},
    };
    // Clears bit 5 alone, so the screen camera draws every layer except 5, where the fourth case
    // puts the quad.
    screen->cullingMask = ~(1 << 5);
    // The counter belongs to the RenderWorld singleton, so the test compares a difference and does
    // not assume it starts at zero.
    const int64_t skippedBefore = RenderWorld::Get().textureCamerasSkipped;
    int skips = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        surface->transform()->SetPosition(c.at);
        surface->SetLayer(c.layer);
        surface->GetComponent<MeshRenderer>()->SetSharedMaterial(c.showsTexture ? &shows : &plain);
        EXPECT_EQ(Frame(), c.seen ? both : screenOnly);
        // Each unseen case runs one frame and must add one skip: four of the five cases, so 4 in
        // the end.
        skips += c.seen ? 0 : 1;
    }
    EXPECT_EQ(RenderWorld::Get().textureCamerasSkipped - skippedBefore, skips);

    // A camera into a texture is no viewer of its own texture, nor of another's.
    surface->transform()->SetPosition({0, 0, 10});
    surface->SetLayer(0);
    surface->GetComponent<MeshRenderer>()->SetSharedMaterial(&shows);
    RenderTexture other(8, 8, 0);
    // Now both cameras have a target texture and none draws to the screen, so neither is drawn
    // although the quad is in view.
    screen->targetTexture = &other;
    EXPECT_TRUE(Frame().empty());
    screen->targetTexture = nullptr;
    EXPECT_EQ(Frame(), both) << "seen again the first frame it is back in view";
}

}  // namespace
