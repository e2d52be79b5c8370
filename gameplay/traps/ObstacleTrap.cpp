#include "gameplay/traps/ObstacleTrap.h"

namespace Velmaro::Scripts::GameEntities::Trap {

void ObstacleTrap::Reflect(engine::TypeBuilder<ObstacleTrap>& t) {
    t.Field("obstacles", &ObstacleTrap::obstacles);
}

void ObstacleTrap::FixedUpdate() {
    Attack();
}

void ObstacleTrap::Attack() {
    SetKinematic(!IsActive());
}

void ObstacleTrap::ResetState() {
    SetKinematic(true);
}

void ObstacleTrap::SetKinematic(bool kinematic) {
    for (const auto& ref : obstacles) {
        engine::Rigidbody* body = ref.get();
        // Switching rebuilds the body in the world, so only on a change.
        if (body && body->isKinematic() != kinematic) body->SetIsKinematic(kinematic);
    }
}

}  // namespace Velmaro::Scripts::GameEntities::Trap
