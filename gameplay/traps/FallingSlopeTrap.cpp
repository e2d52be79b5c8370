/*
 * Moves the slope body's centre of mass to its local origin once, at Start; without a body it does
 * nothing.
 */
#include "gameplay/traps/FallingSlopeTrap.h"

namespace Velmaro::Scripts::GameEntities::Trap {

void FallingSlopeTrap::Reflect(engine::TypeBuilder<FallingSlopeTrap>& t) {
    t.Field("slope", &FallingSlopeTrap::slope);
}

void FallingSlopeTrap::Start() {
    if (engine::Rigidbody* body = slope.get()) body->SetCenterOfMass(engine::Vec3::zero);
}

}  // namespace Velmaro::Scripts::GameEntities::Trap
