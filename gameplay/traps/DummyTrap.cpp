/*
 * Forwards each collision of its own object through CollisionAction, if anyone listens.
 */
#include "gameplay/traps/DummyTrap.h"

void DummyTrap::OnCollisionEnter(const engine::Collision& collision) {
    if (!CollisionAction.Empty()) CollisionAction.Invoke(collision);
}
