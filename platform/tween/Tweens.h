#pragma once
#include <functional>
#include <memory>

#include "platform/core/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

namespace engine {

class Transform;

// Makes tweens. They play at once, in scaled time, with the default ease (OutQuad), and are
// killed when done (unless auto-kill is off) or when their target object is destroyed.
struct Tweens {
    // The generic form: any value through a getter and a setter. The target, when given, is what
    // Kill(target) finds, and its destruction kills the tween.
    template <class V>
    static Tween To(std::function<V()> getter, std::function<void(const V&)> setter, V endValue,
                    float duration, Object* target = nullptr) {
        auto t = std::make_unique<ValueTween<V>>();
        t->getter = std::move(getter);
        t->setter = std::move(setter);
        t->endValue = endValue;
        t->duration = duration < 0.f ? 0.f : duration;
        t->target = target;
        return Tween(TweenManager::Get().Add(std::move(t)));
    }
    // A value of nobody's from `from` to `to`, handed to onStep at every update.
    template <class V>
    static Tween Virtual(V from, V to, float duration, std::function<void(const V&)> onStep) {
        auto t = std::make_unique<ValueTween<V>>();
        t->setter = std::move(onStep);
        t->startValue = from;
        t->endValue = to;
        t->fixedStart = true;
        t->duration = duration < 0.f ? 0.f : duration;
        return Tween(TweenManager::Get().Add(std::move(t)));
    }

    static Tween Move(Transform* t, const Vector3& to, float duration);
    static Tween MoveY(Transform* t, float to, float duration);
    static Tween LocalMove(Transform* t, const Vector3& to, float duration);
    static Tween LocalMoveY(Transform* t, float to, float duration);
    static Tween Scale(Transform* t, const Vector3& to, float duration);
    static Tween Scale(Transform* t, float to, float duration) {
        return Scale(t, Vector3(to, to, to), duration);
    }

    static Sequence NewSequence();

    // Kills the tweens whose target is o; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static void KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
};

}  // namespace engine
