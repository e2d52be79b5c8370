#include <string>
#include <vector>

#include "RenderTestFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"

using namespace engine;

namespace {

class CameraOrder : public RenderTest {
protected:
    Camera* Make(const std::string& name, float depth, RenderTexture* target = nullptr) {
        Camera* cam = engine->CreateGameObject(name)->AddComponent<Camera>();
        cam->depth = depth;
        cam->targetTexture = target;
        return cam;
    }
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (Camera* c : RenderWorld::Get().SortedCameras())
            names.push_back(c->gameObject()->name());
        return names;
    }
};

// Texture cameras first, then by depth; cameras of equal depth keep the order they came in, so
// the picture does not flicker between two frames.
TEST_F(CameraOrder, TexturesFirstThenDepthWithTiesInArrivalOrder) {
    RenderTexture rt(64, 64, 24);
    Make("ui", 5.f);
    Make("main", 0.f);
    Make("mirror", 10.f, &rt);
    Make("overlay", 0.f);
    Make("back", -1.f);
    Make("portal", 3.f, &rt);
    Make("second overlay", 0.f);
    const std::vector<std::string> expected{"portal",  "mirror",         "back", "main",
                                            "overlay", "second overlay", "ui"};
    EXPECT_EQ(Order(), expected);
    host->Step(2);
    EXPECT_EQ(Order(), expected) << "the same order every frame";
}

// The order follows the cameras as they change, are added and go.
TEST_F(CameraOrder, FollowsDepthChangesAndRemovals) {
    Camera* a = Make("a", 1.f);
    Make("b", 2.f);
    Camera* c = Make("c", 3.f);
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b", "c"}));
    a->depth = 4.f;
    EXPECT_EQ(Order(), (std::vector<std::string>{"b", "c", "a"}));
    c->gameObject()->SetActive(false);
    EXPECT_EQ(Order(), (std::vector<std::string>{"b", "a"}));
    Make("d", 0.f);
    EXPECT_EQ(Order(), (std::vector<std::string>{"d", "b", "a"}));
}

}  // namespace

namespace {

using namespace engine;

// Cameras into textures first, then by depth; equal depths keep the order they came in.
TEST_F(RenderTest, CamerasDrawTexturesFirstThenByDepthKeepingTies) {
    RenderTexture portalView(64, 64, 16);
    struct Spec {
        const char* name;
        float depth;
        bool toTexture;
    };
    const Spec specs[] = {{"ui", 10.f, false},   {"main", 0.f, false},   {"second", 0.f, false},
                          {"portal", 5.f, true}, {"mirror", -1.f, true}, {"back", -5.f, false},
                          {"third", 0.f, false}};
    for (const Spec& s : specs) {
        auto* c = engine->CreateGameObject(s.name)->AddComponent<Camera>();
        c->depth = s.depth;
        if (s.toTexture) c->targetTexture = &portalView;
    }
    std::vector<std::string> order;
    for (int pass = 0; pass < 2; ++pass) {  // sorting again leaves it as it is
        order.clear();
        for (Camera* c : RenderWorld::Get().SortedCameras())
            order.push_back(c->gameObject()->name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"mirror", "portal", "back", "main", "second",
                                               "third", "ui"}));
}

}  // namespace
