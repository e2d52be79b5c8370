/*
 * Passes its own active state on to a list of swings: while it is active each physics step
 * switches them on, and a reset switches them off. The swings do their own moving; empty
 * references are skipped.
 */
#include "gameplay/traps/SwingManager.h"

namespace Velmaro::Scripts::GameEntities::Trap {

void SwingManager::Reflect(engine::TypeBuilder<SwingManager>& t) {
    t.Field("swingTraps", &SwingManager::swingTraps);
}

void SwingManager::FixedUpdate() {
    if (IsActive()) Attack();
}

void SwingManager::Attack() {
    for (const auto& ref : swingTraps)
        if (SwingTrap* swing = ref.get()) swing->SetActive(true);
}

void SwingManager::ResetState() {
    for (const auto& ref : swingTraps) {
        if (SwingTrap* swing = ref.get()) {
            // Switched off before the reset, so that the swing's own physics step does not move it
            // away from the rest pose again.
            swing->SetActive(false);
            swing->ResetState();
        }
    }
}

}  // namespace Velmaro::Scripts::GameEntities::Trap
