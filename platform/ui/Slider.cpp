/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle. Code and
 * pointer input both end in Apply, which limits the value and reports whether it moved; the
 * setters rewrite the anchors only after a move, and SetValue is the one that also fires the
 * event. Pointer input first turns a screen point into a fraction along the track, then into a
 * value. The range must be ordered and finite before Apply runs, so Awake repairs a loaded one
 * first.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// The range rule of SetRange, and of a loaded range once the slider wakes (the loader checks one
// value at a time, and the range is two).
bool GoodRange(float min, float max) {
    return std::isfinite(min) && std::isfinite(max) && min <= max;
}
}  // namespace

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_);
}

void Slider::Awake() {
    Selectable::Awake();
    if (!GoodRange(minValue_, maxValue_)) {
        Debug::LogWarning("Slider '" + gameObject()->name() + "': bad range; using 0 to 1");
        minValue_ = 0.f;
        maxValue_ = 1.f;
    }
    // The result is ignored on purpose: a loaded value that is already legal does not count as
    // moved, yet the anchors still have to be set once. No event fires here.
    Apply(value_);
    UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
    if (!GoodRange(min, max)) {
        Debug::LogWarning("Slider: bad range ignored");
        return;
    }
    minValue_ = min;
    maxValue_ = max;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValue(value_);
}

bool Slider::Apply(float v) {
    // NaN has to be replaced before the equality test below, because it equals nothing and would
    // count as a move on each call.
    if (std::isnan(v)) {
        Debug::LogWarning("Slider: value is not a number; using the minimum");
        v = minValue_;
    }
    v = Mathf::Clamp(v, minValue_, maxValue_);
    if (wholeNumbers_) v = std::round(v);
    if (v == value_) return false;
    value_ = v;
    return true;
}

void Slider::SetValue(float v) {
    if (!Apply(v)) return;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    if (Apply(v)) UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range (minimum equal to maximum) reads as 0 instead of dividing by zero.
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.f;
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(n)));
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (RectTransform* f = fillRect.get()) {
        Vector2 lo = f->anchorMin(), hi = f->anchorMax();
        // Only the sliding axis changes; the other keeps its anchors. At n = 0.25 the fill spans 0
        // to 0.25, or 0.75 to 1 when reversed.
        lo[axis] = reversed ? 1.f - n : 0.f;
        hi[axis] = reversed ? 1.f : n;
        f->SetAnchorMin(lo);
        f->SetAnchorMax(hi);
    }
    if (RectTransform* h = handleRect.get()) {
        Vector2 lo = h->anchorMin(), hi = h->anchorMax();
        lo[axis] = hi[axis] = reversed ? 1.f - n : n;
        h->SetAnchorMin(lo);
        h->SetAnchorMax(hi);
    }
}

void Slider::SetFromPointer(const Vector2& screen) {
    // Measure along the area the fill lives in (its parent), or the slider itself.
    RectTransform* area = _rect;
    if (RectTransform* f = fillRect.get())
        if (Transform* p = f->transform()->parent())
            if (RectTransform* pr = RectTransform::Of(p->gameObject())) area = pr;
    if (!area || !area->_hasWorldMatrix) return;
    // The inverse world matrix takes the screen point into the area's own units, the ones its
    // laid-out rect uses.
    Vector4 local = glm::inverse(area->_worldMatrix) * Vector4(screen, 0.f, 1.f);
    const Rect& r = area->laidOutRect();
    bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    float size = vertical ? r.height : r.width;
    if (size <= 0.f) return;
    float n = vertical ? (local.y - r.y) / size : (local.x - r.x) / size;
    // Points beyond either end give n below 0 or above 1; SetNormalizedValue clamps them, so
    // dragging past the track holds the end value.
    SetNormalizedValue(reversed ? 1.f - n : n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable() && isActiveAndEnabled()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (_pressed && IsInteractable() && isActiveAndEnabled()) SetFromPointer(e.position);
}

}  // namespace engine
