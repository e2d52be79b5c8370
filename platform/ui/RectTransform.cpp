/*
 * Computes a rectangle from anchors, pivot, size and anchored position against the parent's
 * rectangle, and writes the pivot's place into the Transform as its local position. The layout
 * setters lay this node out again at once but do not visit its children. The last written position
 * is remembered, so an outside move of the Transform shows up as a difference and is added to the
 * anchored position before a layout overwrites it. A root canvas takes its rectangle from the
 * screen size instead, and the setters do not lay it out.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {
// A NaN or infinity would spread into the Transform and later sums. One bad coordinate rejects the
// whole vector.
Vector2 Finite(const Vector2& v, const Vector2& fallback, const char* what) {
    if (std::isfinite(v.x) && std::isfinite(v.y)) return v;
    Debug::LogWarning(std::string("RectTransform: ") + what +
                      " is not finite; keeping the old value");
    return fallback;
}
}  // namespace

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);
}

RectTransform* RectTransform::Of(const GameObject* go) {
    if (!go) return nullptr;
    // A component being destroyed is passed over, so one added in its place can be found.
    for (const auto& c : go->components())
        if (auto* r = dynamic_cast<RectTransform*>(c.get()); r && !r->IsDestroying()) return r;
    return nullptr;
}

void RectTransform::Awake() {
    if (!_canvas) _canvas = GetComponent<Canvas>();
}

void RectTransform::OnDestroy() {
    _graphic = nullptr;
    _group = nullptr;
    _selectable = nullptr;
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    anchorMin_ = Finite(v, anchorMin_, "anchorMin");
    Refresh();
}
void RectTransform::SetAnchorMax(const Vector2& v) {
    anchorMax_ = Finite(v, anchorMax_, "anchorMax");
    Refresh();
}
void RectTransform::SetPivot(const Vector2& v) {
    pivot_ = Finite(v, pivot_, "pivot");
    Refresh();
}
void RectTransform::SetAnchoredPosition(const Vector2& v) {
    // Folding first takes up an outside move now; otherwise Refresh would find it and add it on
    // top of the new value.
    FoldExternalMove();
    anchoredPosition_ = Finite(v, anchoredPosition_, "anchoredPosition");
    Refresh();
}
void RectTransform::SetSizeDelta(const Vector2& v) {
    sizeDelta_ = Finite(v, sizeDelta_, "sizeDelta");
    Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    // sizeDelta is what the size has beyond the anchor span. With a parent 800 wide and anchors at
    // 0.25 and 0.75 the span is 400, so a size of 500 stores 100.
    Rect p = ParentRect();
    Vector2 s = sizeDelta_;
    if (horizontal)
        s.x = size - p.width * (anchorMax_.x - anchorMin_.x);
    else
        s.y = size - p.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(s);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - sizeDelta_ * pivot_;
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + sizeDelta_ * (Vector2(1.f) - pivot_);
}
void RectTransform::SetOffsetMin(const Vector2& v) {
    FoldExternalMove();
    // Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5,
    // position 0 and size 100, going from -50 to -30 gives d = 20, size 80 and position 10, and
    // offsetMax stays 50.
    Vector2 d = Finite(v, offsetMin(), "offsetMin") - offsetMin();
    sizeDelta_ -= d;
    anchoredPosition_ += d * (Vector2(1.f) - pivot_);
    Refresh();
}
void RectTransform::SetOffsetMax(const Vector2& v) {
    FoldExternalMove();
    // The mirror case: shifting by d times the pivot keeps offsetMin where it was.
    Vector2 d = Finite(v, offsetMax(), "offsetMax") - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += d * pivot_;
    Refresh();
}

// For a parent of {-400, -300, 800, 600}, anchors 0 and 1, sizeDelta -20, pivot 0.5 and no offset,
// the size is 780 x 580, the pivot lands at (0, 0) and the result starts at (-390, -290).
Rect RectTransform::ComputeRect(const Rect& p, Vector2& localPivotPos) const {
    Vector2 pMin{p.x, p.y}, pSize{p.width, p.height};
    Vector2 aMin = pMin + anchorMin_ * pSize;
    Vector2 aMax = pMin + anchorMax_ * pSize;
    Vector2 size = aMax - aMin + sizeDelta_;
    // The anchored position is the pivot's offset from the anchor point the pivot picks
    // between the two anchors.
    localPivotPos = aMin + (aMax - aMin) * pivot_ + anchoredPosition_;
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Goes up through rect(), which asks its own parent in turn. Without a RectTransform on the direct
// parent, the screen in pixels is used.
Rect RectTransform::ParentRect() const {
    Transform* t = transform();
    Transform* parent = t ? t->parent() : nullptr;
    if (parent)
        if (RectTransform* pr = Of(parent->gameObject())) return pr->rect();
    return Rect{0.f, 0.f, static_cast<float>(Screen::width()),
                static_cast<float>(Screen::height())};
}

Rect RectTransform::rect() const {
    // The slot may still be empty before Awake, so the component is searched for then.
    Canvas* c = _canvas ? _canvas : (gameObject() ? GetComponent<Canvas>() : nullptr);
    if (c && c->isRootCanvas()) {
        float s = c->scaleFactor();
        float w = static_cast<float>(Screen::width()) / s,
              h = static_cast<float>(Screen::height()) / s;
        return Rect{-w * 0.5f, -h * 0.5f, w, h};
    }
    Vector2 unused;
    return ComputeRect(ParentRect(), unused);
}

const Rect& RectTransform::Layout(const Rect& parentRect) {
    // Must come before ComputeRect, which reads the anchored position, and before the write, which
    // would erase the outside move.
    FoldExternalMove();
    Vector2 local;
    _rect = ComputeRect(parentRect, local);
    WriteLocalPosition(local);
    return _rect;
}

// The scale must not be zero. A 1920 x 1080 screen at scale 2 gives a 960 x 540 rectangle, with
// the Transform at (960, 540) pixels and its z kept.
void RectTransform::LayoutAsRoot(float screenWidth, float screenHeight, float scale) {
    float w = screenWidth / scale, h = screenHeight / scale;
    anchorMin_ = anchorMax_ = Vector2(0.f);
    pivot_ = Vector2(0.5f);
    sizeDelta_ = {w, h};
    anchoredPosition_ = {w * 0.5f, h * 0.5f};
    _rect = Rect{-w * 0.5f, -h * 0.5f, w, h};
    Transform* t = transform();
    Vector3 p{screenWidth * 0.5f, screenHeight * 0.5f, t->localPosition().z};
    if (t->localPosition() != p) t->SetLocalPosition(p);
    Vector3 s{scale, scale, 1.f};
    if (t->localScale() != s) t->SetLocalScale(s);
    // Recorded so that the next fold does not take this placement for an outside move.
    _written = {p.x, p.y};
    _hasWritten = true;
}

void RectTransform::Refresh() {
    if (_canvas && _canvas->isRootCanvas()) return;  // the canvas owns its root rectangle
    Layout(ParentRect());
}

void RectTransform::FoldExternalMove() {
    if (!_hasWritten || !transform()) return;
    const Vector3& lp = transform()->localPosition();
    Vector2 now{lp.x, lp.y};
    if (now != _written) {
        anchoredPosition_ += now - _written;
        // Without this the same move would be added again at the next fold.
        _written = now;
    }
}

void RectTransform::WriteLocalPosition(const Vector2& p) {
    Transform* t = transform();
    if (!t) return;
    const Vector3& lp = t->localPosition();
    // An unchanged position is not written again, and z is left as it is.
    if (lp.x != p.x || lp.y != p.y) t->SetLocalPosition({p.x, p.y, lp.z});
    _written = p;
    _hasWritten = true;
}

Vector3 RectTransform::position() const {
    return transform()->position();
}
void RectTransform::SetPosition(const Vector3& p) {
    transform()->SetPosition(p);
    // Folded at once, so anchoredPosition() agrees without waiting for a layout.
    FoldExternalMove();
}
Vector3 RectTransform::localScale() const {
    return transform()->localScale();
}
void RectTransform::SetLocalScale(const Vector3& s) {
    transform()->SetLocalScale(s);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const Rect& r = _rect;
    const Vector2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    // Once a draw pass has stored its matrix, that one is used, so a later move shows only after
    // the matrix is renewed.
    Matrix4 m = _hasWorldMatrix ? _worldMatrix : transform()->localToWorldMatrix();
    for (int i = 0; i < 4; ++i)
        out[i] = Vector3(m * Vector4(local[i], 0.f, 1.f));
}

bool RectTransform::ContainsScreenPoint(const Vector2& p) const {
    Matrix4 m = _hasWorldMatrix ? _worldMatrix : transform()->localToWorldMatrix();
    // Taking the point back into local space covers rotation and scale with a plain range test.
    // Points on the edge count as inside.
    Vector4 local = glm::inverse(m) * Vector4(p, 0.f, 1.f);
    return local.x >= _rect.x && local.x <= _rect.xMax() && local.y >= _rect.y &&
           local.y <= _rect.yMax();
}

}  // namespace engine
