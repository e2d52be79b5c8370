/*
 * Raises OnCollideFootball when an object tagged FOOTBALL_KEY enters the trigger; a null collider
 * or another tag is ignored.
 */
#include "gameplay/manager/DummyCollider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace Velmaro::Scripts::Manager {

void DummyCollider::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(FOOTBALL_KEY)) return;
    OnCollideFootball.Invoke();
}

}  // namespace Velmaro::Scripts::Manager
