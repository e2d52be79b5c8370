/*
 * Builds UI tweens by handing Tweens::To a getter, a setter, an end value and a duration. The
 * lambdas capture the component as a raw pointer that must not be null, and the same pointer goes
 * in last as the tween's target. That target is what stops a step from writing through a dangling
 * pointer once the component is destroyed.
 */
#include "platform/ui/UiTweens.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Tween UiTweens::Fade(CanvasGroup* g, float to, float duration) {
    return Tweens::To<float>([g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, to,
                             duration, g);
}

Tween UiTweens::Fade(Graphic* g, float to, float duration) {
    return Tweens::To<float>([g] { return g->color.a; }, [g](const float& a) { g->color.a = a; },
                             to, duration, g);
}

// Writes all four channels, so a Fade running on the same graphic competes with it for alpha.
Tween UiTweens::ColorTo(Graphic* g, const Color& to, float duration) {
    return Tweens::To<Color>([g] { return g->color; }, [g](const Color& c) { g->color = c; }, to,
                             duration, g);
}

Tween UiTweens::AnchorPos(RectTransform* r, const Vector2& to, float duration) {
    return Tweens::To<Vector2>([r] { return r->anchoredPosition(); },
                               [r](const Vector2& p) { r->SetAnchoredPosition(p); }, to, duration,
                               r);
}

Tween UiTweens::AnchorPosX(RectTransform* r, float to, float duration) {
    return Tweens::To<float>([r] { return r->anchoredPosition().x; },
                             [r](const float& x) {
                                 // The y is read afresh at each step; a value captured at the
                                 // start would undo an AnchorPosY running alongside.
                                 r->SetAnchoredPosition({x, r->anchoredPosition().y});
                             },
                             to, duration, r);
}

Tween UiTweens::AnchorPosY(RectTransform* r, float to, float duration) {
    return Tweens::To<float>([r] { return r->anchoredPosition().y; },
                             [r](const float& y) {
                                 r->SetAnchoredPosition({r->anchoredPosition().x, y});
                             },
                             to, duration, r);
}

}  // namespace engine
