/*
 * Checks two portal behaviours through the level fixture: a static world-change event that is
 * raised once for each new Portal when frames run, not when the component is added, and a camera
 * that draws into a texture of its own. The camera test walks a table of set and unset fields,
 * fills them in, and then reads what placing the object in the scene left behind.
 */
#include "LevelFixture.h"
#include "gameplay/levels/PortalCamera.h"
#include "platform/core/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"

using namespace engine;

namespace {

TEST_F(LevelTest, EachPortalAsksForANewWorldBeforeItsFirstFrame) {
    int raised = 0;
    Portal::OnAppearChangeWorld.Add([&raised] { ++raised; });
    for (int i = 0; i < 2; ++i)
        eng().CreateGameObject("Portal")->AddComponent<Portal>();
    EXPECT_EQ(raised, 0) << "not at creation";
    Step(3);
    EXPECT_EQ(raised, 2);
    // The event is static and outlives this test, and its handler holds a reference to the local
    // counter, so it is cleared here. The third portal then shows that an event without handlers
    // is harmless.
    Portal::OnAppearChangeWorld.Clear();
    eng().CreateGameObject("Portal")->AddComponent<Portal>();
    Step();  // no handler: nothing happens
    EXPECT_EQ(raised, 2);
}

struct PortalCameraCase {
    const char* name;
    bool camera, material, oldTexture;
};

TEST_F(LevelTest, PortalCameraRendersIntoAScreenSizedTextureOnThePortal) {
    const PortalCameraCase cases[] = {{"all set", true, true, true},
                                      {"no old texture", true, true, false},
                                      {"no material", true, false, false},
                                      {"no camera", false, true, false}};
    for (const PortalCameraCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = eng().CreateGameObject("PortalCamera", true);
        Camera* cam = go->AddComponent<Camera>();
        RenderTexture old(16, 16, 16);
        old.Create();
        if (c.oldTexture) cam->targetTexture = &old;
        Material material;
        auto* portal = go->AddComponent<PortalCamera>();
        if (c.camera) portal->secondCamera = cam;
        if (c.material) portal->portalMaterial = &material;
        // The fields have to be set before this call. No step follows it, so the texture must
        // already be made by the time it returns.
        eng().PlaceInScene(go, nullptr);

        RenderTexture* made = portal->targetTexture.get();
        ASSERT_EQ(made != nullptr, c.camera);
        // Only the first case gives old to the camera, so it alone expects a released texture; in
        // the other three old stays created.
        EXPECT_EQ(old.IsCreated(), !c.oldTexture) << "a texture it had is released";
        if (made) {
            EXPECT_EQ(made->width, Screen::width());
            EXPECT_EQ(made->height, Screen::height());
            EXPECT_EQ(made->depth, 24);
            EXPECT_TRUE(made->bilinear);
            EXPECT_EQ(cam->targetTexture.get(), made);
        }
        // Without a camera the material is assigned but gets nothing; without an assigned material
        // the local one stays empty.
        EXPECT_EQ(material.GetTexture("_MainTex"), c.camera && c.material ? made : nullptr);
        DestroyImmediate(go);
    }
}

}  // namespace
