/*
 * Copies the trap's active flag into its animator on each Update, while ResetState clears it there
 * at once.
 */
#include "gameplay/traps/AnimateTrap.h"

namespace Velmaro::Scripts::GameEntities::Trap {

void AnimateTrap::Update() {
    Attack();
}

void AnimateTrap::Attack() {
    if (engine::Animator* a = trapAnimator.get()) a->SetBool(ANIMATE_HASH, IsActive());
}

void AnimateTrap::ResetState() {
    if (engine::Animator* a = trapAnimator.get()) a->SetBool(ANIMATE_HASH, false);
}

}  // namespace Velmaro::Scripts::GameEntities::Trap
