/*
 * Checks how materials, skies, render lists, the 2D overlay and fog settings behave on the
 * headless host, with no window. Materials are shared by identity: assigning one passes the same
 * object on, and a renderer gets its own copy when material() is called. RenderWorld holds the
 * state that several tests read, since it resolves a camera's sky and lists the renderers that are
 * switched on. Where a result depends on a frame, the test advances it with host->Step.
 */
#include "platform/render/Material.h"

#include "RenderTestFixture.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Overlay2D.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Skybox.h"

using namespace engine;

TEST_F(RenderTest, RenderTextureAsMainTexture) {
    Material portal;
    auto rt = std::make_unique<RenderTexture>(540, 960, 24);
    EXPECT_FALSE(rt->IsCreated());
    EXPECT_TRUE(rt->Create());
    EXPECT_TRUE(rt->bilinear);
    portal.SetTexture("_MainTex", rt.get());
    EXPECT_EQ(portal.GetTexture("_MainTex"), rt.get());
    EXPECT_EQ(portal.mainTexture.get(), rt.get());
    rt->Release();
    EXPECT_FALSE(rt->IsCreated());
    // The unique_ptr lets the test destroy the target while the material still refers to it; the
    // reference must then read as null instead of dangling. Release above drops the created state
    // but leaves the object alive.
    rt.reset();
    EXPECT_EQ(portal.mainTexture.get(), nullptr) << "a released and destroyed target reads as none";
    warnings.clear();
    // An unknown property name gives one warning and does not throw.
    portal.SetTexture("_NoSuchTex", nullptr);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(RenderTest, InstanceMaterialLeavesTheSharedOneAlone) {
    Material shared;
    shared.color = {0, 1, 0, 1};
    GameObject* a = engine->CreateGameObject("A");
    GameObject* b = engine->CreateGameObject("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(&shared);
    rb->SetSharedMaterial(&shared);
    // The first material() call gives A its own copy and puts it in the shared slot as well, so
    // the colour change below cannot reach B.
    Material* own = ra->material();
    ASSERT_NE(own, &shared);
    EXPECT_EQ(ra->material(), own) << "made once";
    own->color = {1, 0, 0, 1};
    EXPECT_EQ(shared.color, Color(0, 1, 0, 1));
    EXPECT_EQ(rb->sharedMaterial(), &shared);
    EXPECT_EQ(ra->sharedMaterial(), own);
    ra->SetMaterial(&shared);  // assigning a material takes it as is
    EXPECT_EQ(ra->sharedMaterial(), &shared);
}

TEST_F(RenderTest, SkyPerCameraComparedByIdentity) {
    Material day, night;
    RenderSettings::SetSkybox(&day);
    GameObject* go = engine->CreateGameObject("Cam");
    Camera* cam = go->AddComponent<Camera>();
    RenderWorld& w = RenderWorld::Get();
    // A camera without a Skybox component falls back to the sky in RenderSettings; an enabled
    // Skybox on the same object wins over it.
    EXPECT_EQ(w.SkyFor(*cam), &day);
    Skybox* sky = go->AddComponent<Skybox>();
    sky->material = &night;
    EXPECT_EQ(w.SkyFor(*cam), &night);
    // The portal swap: the main camera takes the other camera's material itself.
    GameObject* other = engine->CreateGameObject("Portal");
    other->AddComponent<Camera>();
    Skybox* otherSky = other->AddComponent<Skybox>();
    otherSky->material = &day;
    sky->material = otherSky->material;
    // The assignment hands on the pointer without copying the material, so skies can be compared
    // by address.
    EXPECT_TRUE(sky->material == otherSky->material.get());
    sky->SetEnabled(false);
    EXPECT_EQ(w.SkyFor(*cam), &day);
}

TEST_F(RenderTest, RenderListsFollowEnableAndDestroy) {
    RenderWorld& w = RenderWorld::Get();
    std::vector<GameObject*> objs;
    for (int i = 0; i < 5; ++i) {
        GameObject* go = engine->CreateGameObject("R" + std::to_string(i));
        go->AddComponent<MeshFilter>()->SetMesh(Resources::Get().Load<Mesh>("builtin/cube"));
        go->AddComponent<MeshRenderer>();
        objs.push_back(go);
    }
    // Renderers are listed as soon as the component is added, before any frame has run.
    EXPECT_EQ(w.renderers.size(), 5u);
    objs[1]->SetActive(false);
    objs[3]->GetComponent<MeshRenderer>()->SetEnabled(false);
    // Object 0 is destroyed, 1 is inactive and 3 has its renderer disabled, so after the step 2
    // and 4 remain.
    engine->Destroy(objs[0]);
    host->Step();
    ASSERT_EQ(w.renderers.size(), 2u);
    // Each renderer stores its own slot in the list. A removal that moves another entry must
    // update that entry's index too, or it would point at the wrong renderer.
    for (size_t i = 0; i < w.renderers.size(); ++i)
        EXPECT_EQ(w.renderers[i]->_worldIndex, static_cast<int>(i));
    objs[1]->SetActive(true);
    EXPECT_EQ(w.renderers.size(), 3u);
    EXPECT_EQ(w.renderers.back()->gameObject(), objs[1]);
}

TEST_F(RenderTest, OverlayIsClearedEachFrameAndRenderedHeadless) {
    int drawn = -1;
    // One quad is added per frame and counted at the frame's end. Without clearing, the count
    // would reach 3 after three frames; -1 would mean the hook never ran.
    engine->AddHook(Phase::Render, [&] { Overlay2D::List().AddRect(0, 0, 10, 10, Color(1)); });
    engine->AddHook(Phase::EndOfFrame,
                    [&] { drawn = static_cast<int>(Overlay2D::List().quads().size()); });
    host->Step(3);
    EXPECT_EQ(drawn, 1) << "last frame's quads are gone before the next frame draws";
    EXPECT_EQ(RenderWorld::Get().framesRendered, 3);
}

// A scene's fog distances meet the rule of the setter: the end lies beyond the start.
TEST_F(RenderTest, FogDistancesFromASceneMeetTheSetterRule) {
    const struct { float start, end; } cases[] = {{80, 20}, {50, 50}, {10, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
        // The setter's own result is the expected value, so the test does not fix which end is
        // chosen for 80 to 20 or 50 to 50. Setting 1 and 2 afterwards makes a scene load that
        // changes nothing fail.
        RenderSettings::SetFogDistances(c.start, c.end);
        const float setterEnd = RenderSettings::fogEndDistance();
        RenderSettings::SetFogDistances(1, 2);
        const std::string tree = R"({"objects": [{"name": "Sky", "components": [
            {"type": "RenderSettings", "fields": {"fogStart": )" +
                                 std::to_string(c.start) + R"(, "fogEnd": )" +
                                 std::to_string(c.end) + "}}]}]}";
        GameObject* go = SceneFile::BuildTrees(Json::parse(tree), "scenes/Test.json").at(0);
        engine->PlaceInScene(go, nullptr);
        EXPECT_EQ(RenderSettings::fogStartDistance(), c.start);
        EXPECT_EQ(RenderSettings::fogEndDistance(), setterEnd);
        EXPECT_GT(RenderSettings::fogEndDistance(), RenderSettings::fogStartDistance());
        DestroyImmediate(go);
    }
}
