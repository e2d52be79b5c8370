/*
 * Builds streams from engine services: frame values and timers come from FrameStreams, trigger
 * entries from a component placed on the object. The timer and owner-bound streams reach
 * FrameStreams only when subscribed, while the plain frame stream and OnTriggerEnter do their
 * lookup in the call itself.
 */
#include "platform/rx/Observables.h"

#include "platform/async/LifetimeTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/rx/FrameStreams.h"
#include "platform/rx/ObservableTriggerTrigger.h"
#include "platform/rx/RxTypes.h"

namespace engine {

Observable<int64_t> Observables::EveryUpdate() {
    return FrameStreams::Get().EveryUpdate();
}

Observable<int64_t> Observables::EveryUpdate(const Component* owner) {
    Ref<Component> ref(const_cast<Component*>(owner));
    return Observable<int64_t>([ref](Observer<int64_t> o) {
        Component* c = ref.get();
        if (!c) {
            o.OnCompleted();
            return Disposable::Empty();
        }
        Disposable frames = FrameStreams::Get().EveryUpdate().Subscribe([ref, o](const int64_t& f) {
            Component* c = ref.get();
            if (c && c->isActiveAndEnabled()) o.OnNext(f);
        });
        Disposable whole = Disposable::Create([frames]() mutable { frames.Dispose(); });
        Disposable onDestroy = Disposable::Create([whole, o]() mutable {
            // The subscriber has already unsubscribed, so the owner's destruction must not reach
            // it as a completion.
            if (whole.IsDisposed()) return;
            whole.Dispose();
            o.OnCompleted();
        });
        onDestroy.AddTo(c);
        return whole;
    });
}

// Each subscription starts its own timer, so due counts from Subscribe and the values begin at 0
// for every subscriber.
Observable<int64_t> Observables::Timer(float due, float period, bool ignoreTimeScale) {
    return Observable<int64_t>([due, period, ignoreTimeScale](Observer<int64_t> o) {
        return FrameStreams::Get().AddTimer(due, period, ignoreTimeScale, std::move(o));
    });
}

Observable<Collider*> Observables::OnTriggerEnter(Component* c) {
    if (!c || !c->gameObject()) return Observable<Collider*>::Never();
    GameObject* go = c->gameObject();
    // An existing trigger is reused, so streams for the same object share one component.
    auto* trigger = go->GetComponent<ObservableTriggerTrigger>();
    if (!trigger) {
        RegisterRxTypes();
        trigger = go->AddComponent<ObservableTriggerTrigger>();
    }
    return trigger->OnTriggerEnterAsObservable();
}

}  // namespace engine
