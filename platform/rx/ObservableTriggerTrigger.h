#pragma once
#include "platform/core/Component.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

namespace engine {

// Forwards the physics trigger-enter callback of its object into a stream. Added on demand by
// Observables::OnTriggerEnter.
class ObservableTriggerTrigger : public Component {
public:
    void OnTriggerEnter(Collider* other) override { _onTriggerEnter.OnNext(other); }
    Observable<Collider*> OnTriggerEnterAsObservable() const {
        return _onTriggerEnter.AsObservable();
    }

private:
    Subject<Collider*> _onTriggerEnter;
};

}  // namespace engine
