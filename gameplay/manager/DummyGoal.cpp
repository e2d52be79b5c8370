/*
 * Publishes footballParty on the default message broker when an object tagged FOOTBALL_KEY enters.
 * FootballPitchObserver subscribes to that type and decides whether the goal counts.
 */
#include "gameplay/manager/DummyGoal.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/rx/MessageBroker.h"

namespace Velmaro::Scripts::Manager {

void DummyGoal::Reflect(engine::TypeBuilder<DummyGoal>& t) {
    t.Field("footballParty", &DummyGoal::footballParty);
}

void DummyGoal::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(FOOTBALL_KEY)) return;
    engine::MessageBroker::Default().Publish(footballParty);
}

}  // namespace Velmaro::Scripts::Manager
