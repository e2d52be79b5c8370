#pragma once
#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class DrawList2D;
class RectTransform;

// What a graphic needs to emit its quads: the node's rectangle, its world matrix (pixels) and
// the alpha of the canvas groups above it.
struct UiDrawContext {
    DrawList2D* list = nullptr;
    Matrix4 world{1.f};
    Rect rect;
    float groupAlpha = 1.f;
    float canvasScale = 1.f;  // pixels per canvas unit, for crisp text
    bool draw = true;         // false on the headless host: lay out, emit nothing
};

// Base of everything drawn on a canvas. The colour tint of a selectable multiplies the colour;
// a raycast target takes part in the pointer hit test.
class Graphic : public Component {
public:
    static void Reflect(TypeBuilder<Graphic>& t);
    bool IsBehaviour() const override { return false; }

    Color color{1.f};
    bool raycastTarget = true;

    RectTransform* rectTransform() const { return _rect; }
    // color × the selectable tint × alpha of the groups above (the last draw pass).
    Color DrawColor(float groupAlpha) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Lays out (when needed) and emits the graphic's quads.
    virtual void Populate(UiDrawContext& ctx) = 0;

    Color _tint{1.f};  // set by a selectable's colour transition

protected:
    // Adds a quad of the local rectangle part [x0, x1] × [y0, y1] with the given uv corners
    // (u0, v0 at the lower-left; v grows downward in the texture).
    static void EmitQuad(UiDrawContext& ctx, const Vector2& p0, const Vector2& p1,
                         const Vector4& uv, const Color& c, class Texture* tex, bool alphaMask);
    // Adds a quad of four local points with their uvs (DrawList2D order and convention).
    static void EmitCorners(UiDrawContext& ctx, const Vector2 local[4], const Vector2 uv[4],
                            const Color& c, class Texture* tex);
    RectTransform* _rect = nullptr;
};

}  // namespace engine
