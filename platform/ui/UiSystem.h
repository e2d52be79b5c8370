#pragma once
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Canvas;
class DrawList2D;
class Font;
class RectTransform;

// Per-engine UI state: the enabled canvases, and the pass after LateUpdate that lays every
// canvas out, updates widget visuals and emits the frame's quads (canvases by sortingOrder,
// each in hierarchy order). The same pass records the raycast targets for the event system.
class UiSystem : public EngineService {
public:
    UiSystem();
    ~UiSystem() override;
    static UiSystem& Get() { return Engine::Get().Service<UiSystem>(); }
    static UiSystem* Find() {
        return Engine::Exists() ? Engine::Get().FindService<UiSystem>() : nullptr;
    }

    // Auto draws only on the windowed host; the headless host lays out and emits nothing.
    enum class DrawMode { Auto, Always, Never };
    DrawMode drawMode = DrawMode::Auto;
    bool drawing() const;

    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    const std::vector<Canvas*>& canvases() const { return _canvases; }

    // Runs the layout and draw pass now (the frame loop runs it after LateUpdate).
    void LayoutNow();
    // Where the quads go: the render module's frame overlay.
    DrawList2D& drawList();

    // Raycast targets of the last pass, bottom to top.
    struct HitTarget {
        Ref<Graphic> graphic;
        Vector2 corners[4];  // screen pixels, as DrawList2D
    };
    const std::vector<HitTarget>& hitTargets() const { return _hits; }
    // The topmost raycast target under a screen point, or none.
    Graphic* Raycast(const Vector2& screenPoint) const;

    // The shipped default font, loaded once; none (with one warning) when it is missing.
    Font* DefaultFont();

private:
    void Visit(RectTransform* rt, const Matrix4& parentWorld, const Rect& parentRect, float alpha,
               bool interactable, bool blocks, float scale);
    std::vector<Canvas*> _canvases;
    std::vector<HitTarget> _hits;
    UiDrawContext _ctx;
    int _serial = 0;
    int _hook = 0;
    Font* _defaultFont = nullptr;
    bool _defaultFontTried = false;
};

}  // namespace engine
