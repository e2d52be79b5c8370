#pragma once
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

// Tweens of UI values on top of the generic getter/setter tween. Each tween's target is the
// component it moves, so destroying the component kills the tween and Tweens::Kill finds it.
struct UiTweens {
    // A canvas group's alpha.
    static Tween Fade(CanvasGroup* group, float to, float duration);
    // A graphic's colour alpha (the rest of the colour stays as it is at each step).
    static Tween Fade(Graphic* graphic, float to, float duration);
    static Tween ColorTo(Graphic* graphic, const Color& to, float duration);
    // Anchored position, both axes or one (the other stays free to move meanwhile).
    static Tween AnchorPos(RectTransform* rect, const Vector2& to, float duration);
    static Tween AnchorPosX(RectTransform* rect, float to, float duration);
    static Tween AnchorPosY(RectTransform* rect, float to, float duration);
};

}  // namespace engine
