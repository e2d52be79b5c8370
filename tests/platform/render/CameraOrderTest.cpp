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
