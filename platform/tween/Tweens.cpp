/*
 * Builds transform tweens on top of Tweens::To and forwards kills and queries to the manager. The
 * getter supplies the start value when the tween first plays, and the setter writes each rendered
 * value. The transform is also passed as the target, which lets Kill find the tween and lets the
 * manager drop it once the transform is gone.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Transform.h"
#include "platform/tween/SequenceCore.h"

namespace engine {

namespace {
// Getter and setter through a handle, so a tween never writes into a destroyed transform.
template <class G, class S>
Tween TransformTween(Transform* tr, const Vector3& to, float duration, G get, S set) {
    // A null transform yields an empty handle and adds nothing to the manager.
    if (!tr) return Tween();
    Ref<Transform> ref(tr);
    return Tweens::To<Vector3>([ref, get]() { return ref ? get(*ref.get()) : Vector3(0.f); },
                               [ref, set](const Vector3& v) {
                                   if (Transform* t = ref.get()) set(*t, v);
                               },
                               to, duration, tr);
}
}  // namespace

Tween Tweens::Move(Transform* t, const Vector3& to, float duration) {
    return TransformTween(
        t, to, duration, [](Transform& x) { return x.position(); },
        [](Transform& x, const Vector3& v) { x.SetPosition(v); });
}

Tween Tweens::LocalMove(Transform* t, const Vector3& to, float duration) {
    return TransformTween(
        t, to, duration, [](Transform& x) { return x.localPosition(); },
        [](Transform& x, const Vector3& v) { x.SetLocalPosition(v); });
}

Tween Tweens::Scale(Transform* t, const Vector3& to, float duration) {
    return TransformTween(
        t, to, duration, [](Transform& x) { return x.localScale(); },
        [](Transform& x, const Vector3& v) { x.SetLocalScale(v); });
}

Tween Tweens::MoveY(Transform* t, float to, float duration) {
    if (!t) return Tween();
    Ref<Transform> ref(t);
    return To<float>([ref] { return ref ? ref->position().y : 0.f; },
                     [ref](const float& y) {
                         if (Transform* x = ref.get()) {
                             // The position is read afresh at each step and only y is replaced, so
                             // x and z changes made elsewhere meanwhile survive: (3, 0, 7) with y
                             // at 2 becomes (3, 2, 7).
                             Vector3 p = x->position();
                             p.y = y;
                             x->SetPosition(p);
                         }
                     },
                     to, duration, t);
}

// Works like MoveY but on the position relative to the parent, so a moving parent still carries
// the object along.
Tween Tweens::LocalMoveY(Transform* t, float to, float duration) {
    if (!t) return Tween();
    Ref<Transform> ref(t);
    return To<float>([ref] { return ref ? ref->localPosition().y : 0.f; },
                     [ref](const float& y) {
                         if (Transform* x = ref.get()) {
                             Vector3 p = x->localPosition();
                             p.y = y;
                             x->SetLocalPosition(p);
                         }
                     },
                     to, duration, t);
}

Sequence Tweens::NewSequence() {
    // A sequence is stored as a tween like the others, so Run steps it and the same slot and
    // serial rules apply to its handle.
    return Sequence(TweenManager::Get().Add(std::make_unique<SequenceCore>()));
}

int Tweens::Kill(const Object* target, bool complete) {
    // Find does not create a manager, so killing before any tween exists just returns 0.
    TweenManager* m = TweenManager::Find();
    return m ? m->KillTarget(target, complete) : 0;
}

void Tweens::KillAll(bool complete) {
    if (TweenManager* m = TweenManager::Find()) m->KillAll(complete);
}

bool Tweens::IsTweening(const Object* target) {
    TweenManager* m = TweenManager::Find();
    return m && m->IsTweening(target);
}

}  // namespace engine
