#pragma once
#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class Selectable;

// The 2D layout of a UI object. The object's Transform keeps the pose; this component owns the
// anchors, pivot, anchored position and size, and writes the computed local position into the
// Transform (in the parent rectangle's units, relative to the parent's pivot). Under a canvas,
// world positions are therefore screen pixels. The Transform's local scale and rotation apply as
// they are. Moving the Transform directly (a position tween, SetPosition) is folded back into the
// anchored position, so both views stay in agreement.
class RectTransform : public Component {
public:
    bool IsBehaviour() const override { return false; }
    static void Reflect(TypeBuilder<RectTransform>& t);

    const Vector2& anchorMin() const { return anchorMin_; }
    const Vector2& anchorMax() const { return anchorMax_; }
    const Vector2& pivot() const { return pivot_; }
    const Vector2& anchoredPosition() const { return anchoredPosition_; }
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetPivot(const Vector2& v);
    void SetAnchoredPosition(const Vector2& v);
    void SetSizeDelta(const Vector2& v);
    void SetSizeWithCurrentAnchors(bool horizontal, float size);
    // Distances of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);

    // The rectangle in local units, relative to the pivot (x, y is the lower-left corner),
    // computed through the parent chain so it is right before the first layout too.
    Rect rect() const;
    // World position (screen pixels under a canvas) and local scale, through the Transform.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Vector3 localScale() const;
    void SetLocalScale(const Vector3& s);
    // World-space corners: bottom-left, top-left, top-right, bottom-right (the last layout).
    void GetWorldCorners(Vector3 out[4]) const;
    // True when the screen point (pixels) falls inside the rectangle as last laid out.
    bool ContainsScreenPoint(const Vector2& p) const;

    void Awake() override;
    void OnDestroy() override;

    // Layout, run by the UI system from the canvas down: parentRect is the parent's rectangle in
    // its own local units. Returns the rectangle of this node.
    const Rect& Layout(const Rect& parentRect);
    // The canvas root: rectangle of the whole screen in canvas units, scaled to pixels.
    void LayoutAsRoot(float screenWidth, float screenHeight, float scale);
    const Rect& laidOutRect() const { return _rect; }

    // World matrix of the last draw pass (pixels), used by the hit test.
    Matrix4 _worldMatrix{1.f};
    bool _hasWorldMatrix = false;
    // Slots filled by the components on the same object while they are enabled, so the draw
    // pass visits them without searching.
    Graphic* _graphic = nullptr;
    CanvasGroup* _group = nullptr;
    Selectable* _selectable = nullptr;
    Canvas* _canvas = nullptr;

    // The RectTransform of a scene object, if it has one (a short component scan).
    static RectTransform* Of(const GameObject* go);

private:
    Rect ParentRect() const;
    void Refresh();
    Rect ComputeRect(const Rect& parentRect, Vector2& localPivotPos) const;
    void WriteLocalPosition(const Vector2& p);
    void FoldExternalMove();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0.f, 0.f};
    Vector2 sizeDelta_{100.f, 100.f};

    Rect _rect{-50.f, -50.f, 100.f, 100.f};
    Vector2 _written{0.f};     // local position this component last wrote
    bool _hasWritten = false;  // nothing written yet: the Transform's value is not ours to fold
};

}  // namespace engine
