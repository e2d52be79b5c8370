#include "gameplay/traps/SpinSawRotatorTrap.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Velmaro::Scripts::GameEntities::Trap {

void SpinSawRotatorTrap::Reflect(engine::TypeBuilder<SpinSawRotatorTrap>& t) {
    t.Field("saws", &SpinSawRotatorTrap::saws)
        .Field("sawSpinningSpeed", &SpinSawRotatorTrap::sawSpinningSpeed)
        .Field("direction", &SpinSawRotatorTrap::direction);
}

void SpinSawRotatorTrap::Attack() {
    SpikeRotatorTrap::Attack();
    // Scaled by frame time so the saws keep one speed at any frame rate and stop in a pause.
    const float degrees = sawSpinningSpeed * engine::Time::deltaTime() * REFERENCE_FRAME_RATE;
    const engine::Vector3 turn = Player::AxisOf(direction) * degrees;
    for (const auto& ref : saws)
        if (engine::Transform* saw = ref.get()) saw->Rotate(turn, engine::Space::Self);
}

}  // namespace Velmaro::Scripts::GameEntities::Trap
