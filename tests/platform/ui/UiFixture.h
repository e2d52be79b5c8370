/*
 * Gives UI tests a fresh engine, a headless host and one canvas, plus helpers to build nodes and
 * read the result. A test creates nodes with MakeRect, steps the host, then reads PixelRect or
 * Quads, which show the state of the last step.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessHost.h"
#include "platform/render/Overlay2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace engine::test {

// A fresh engine with one screen-space canvas; the draw list is filled even on the headless
// host so tests can read the emitted quads.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override { Start(1080, 1920); }

    // Can be called again inside a test to restart at another screen size; nodes and pointers from
    // the earlier engine are invalid afterwards.
    void Start(int w, int h) {
        // The host was built on a reference to the engine, so it has to go first.
        host.reset();
        engine.reset();
        RegisterUiTypes();
        HostSettings s;
        s.screenWidth = w;
        s.screenHeight = h;
        // The safe area equals the full screen, so no inset shifts the expected positions.
        s.safeArea = Rect{0.f, 0.f, static_cast<float>(w), static_cast<float>(h)};
        engine = std::make_unique<Engine>(s);
        engine->CreateScene("Test");
        host = std::make_unique<HeadlessHost>(*engine);
        UiSystem::Get().drawMode = UiSystem::DrawMode::Always;
        canvasObject = engine->CreateGameObject("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = canvasObject->AddComponent<Canvas>();
    }

    void TearDown() override {
        host.reset();
        engine.reset();
    }

    // A UI object under parent (the canvas when null).
    RectTransform* MakeRect(const std::string& name, RectTransform* parent = nullptr,
                            Vector2 anchorMin = {0.5f, 0.5f}, Vector2 anchorMax = {0.5f, 0.5f},
                            Vector2 pivot = {0.5f, 0.5f}, Vector2 pos = {0.f, 0.f},
                            Vector2 size = {100.f, 100.f}) {
        GameObject* go = engine->CreateGameObject(name);
        // Attached before the rect values are set, so those are relative to the final parent.
        go->transform()->SetParent(parent ? parent->transform() : canvasObject->transform(), false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchorMin(anchorMin);
        rt->SetAnchorMax(anchorMax);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return rt;
    }

    // World-space (pixel) rectangle of a node after the last layout.
    static Rect PixelRect(RectTransform* rt) {
        // Corner 0 is the lower left and corner 2 the upper right, so the result holds only for
        // unrotated nodes.
        Vector3 c[4];
        rt->GetWorldCorners(c);
        return Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }

    const DrawList2D& Quads() { return Overlay2D::List(); }

    // Declared before host, so that members destroyed in reverse order also drop the host first.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<HeadlessHost> host;
    // Owned by the engine; not to be used after TearDown.
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::test
