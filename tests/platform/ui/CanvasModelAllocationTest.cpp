/*
 * Proves that a settled canvas with 3D models runs its frames without touching the heap. The test
 * builds three model slots under a half-faded panel, steps a few frames to warm up, then switches
 * on the shared AllocationCounter around thirty more and expects a count of zero. It runs once for
 * each of two draw modes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AllocationCounter.h"
#include "UiFixture.h"
#include "platform/data/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasModel.h"
#include "platform/ui/Image.h"

namespace engine::test {

class CanvasModelAllocation : public UiFixture,
                              public ::testing::WithParamInterface<UiSystem::DrawMode> {};

// Steady frames of a canvas with ball icons (a ball, a decoration, a fade) allocate nothing,
// whether the quads and models are emitted or only laid out as on the headless host.
TEST_P(CanvasModelAllocation, SteadyFramesAllocateNothing) {
    // With AddressSanitizer operator new is not replaced, so the count would stay at zero and the
    // test would pass without measuring anything.
    if (!AllocationCounter::available) GTEST_SKIP() << "the allocator is not ours to count";
    UiSystem::Get().drawMode = GetParam();
    PrimitiveMeshes::RegisterAll();
    Mesh* sphere = Resources::Get().Load<Mesh>("builtin/sphere");
    Mesh* cone = Resources::Get().Load<Mesh>("builtin/cone");
    ASSERT_NE(sphere, nullptr);
    ASSERT_NE(cone, nullptr);
    Material material;
    GameObject* cam = engine->CreateGameObject("Main Camera");
    cam->AddComponent<Camera>();
    RectTransform* panel = MakeRect("hud", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    std::vector<CanvasModel*> models;
    for (int i = 0; i < 3; ++i) {
        // Slots are 120 wide and 150 apart, so they sit side by side with a gap of 30.
        RectTransform* slot = MakeRect("spare ball", panel, {0.5f, 0.5f}, {0.5f, 0.5f},
                                       {0.5f, 0.5f}, {i * 150.f, 0.f}, {120.f, 120.f});
        slot->gameObject()->AddComponent<Image>();
        models.push_back(slot->gameObject()->AddComponent<CanvasModel>());
        GameObject* ball = engine->CreateGameObject("ball");
        ball->transform()->SetParent(slot->transform(), false);
        ball->AddComponent<MeshFilter>()->SetSharedMesh(sphere);
        ball->AddComponent<MeshRenderer>()->SetSharedMaterial(&material);
        GameObject* horn = engine->CreateGameObject("horn");
        // The horn hangs below the ball, not the slot, so the model has to gather meshes from
        // deeper than its direct children.
        horn->transform()->SetParent(ball->transform(), false);
        horn->transform()->SetLocalPosition({0.f, 0.5f, 0.f});
        horn->AddComponent<MeshFilter>()->SetSharedMesh(cone);
        horn->AddComponent<MeshRenderer>()->SetSharedMaterial(&material);
    }
    host->Step(5);  // lists grow to their working size
    // The count is cleared before counting starts, and counting stops before the expectations run,
    // so neither the setup nor the test framework's own allocations are included.
    AllocationCounter::allocations = 0;
    AllocationCounter::counting = true;
    host->Step(30);
    AllocationCounter::counting = false;
    EXPECT_EQ(AllocationCounter::allocations.load(), 0);
    for (CanvasModel* m : models) {
        // Guards against an empty success: models that found no meshes or were never fitted could
        // also run without allocating. Two meshes are the ball and its horn.
        EXPECT_EQ(m->meshCount(), 2);
        EXPECT_GT(m->appliedScale(), 0.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, CanvasModelAllocation,
                         ::testing::Values(UiSystem::DrawMode::Always, UiSystem::DrawMode::Auto),
                         [](const ::testing::TestParamInfo<UiSystem::DrawMode>& i) {
                             // Gives the two runs readable names in place of an index; test names
                             // have to be unique and free of spaces.
                             return i.param == UiSystem::DrawMode::Always ? "Drawn" : "Headless";
                         });

}  // namespace engine::test
