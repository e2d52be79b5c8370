#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"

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
