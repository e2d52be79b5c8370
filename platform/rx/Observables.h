#pragma once
#include <cstdint>

#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"

namespace engine {

class Component;
class Collider;

// Streams made from the frame loop. Values arrive in the Tweens phase ("tweens and per-frame
// streams"). Scaled timers stand still at time scale 0 unless they ignore the time scale.
struct Observables {
    // The frame count, every frame.
    static Observable<int64_t> EveryUpdate();
    // Every frame while the owner is active and enabled; ends when its object is destroyed.
    static Observable<int64_t> EveryUpdate(const Component* owner);
    // 0 after `due` seconds, then 1, 2, ... every `period` seconds (ends after the first value
    // when period < 0).
    static Observable<int64_t> Timer(float due, float period = -1.f, bool ignoreTimeScale = false);
    static Observable<int64_t> Interval(float period, bool ignoreTimeScale = false) {
        return Timer(period, period, ignoreTimeScale);
    }
    // The colliders entering the component's trigger (see ObservableTriggerTrigger).
    static Observable<Collider*> OnTriggerEnter(Component* c);
};

}  // namespace engine
