#pragma once
#include <vector>

#include "gameplay/traps/SpikeRotatorTrap.h"

namespace Velmaro::Scripts::GameEntities::Trap {

// A rotator carrying round saws that spin on their own hubs as it turns.
class SpinSawRotatorTrap : public SpikeRotatorTrap {
public:
    // The saw speed is authored as degrees per frame at this rate.
    static constexpr float REFERENCE_FRAME_RATE = 60.f;

    std::vector<engine::Ref<engine::Transform>> saws;
    float sawSpinningSpeed = 30.f;
    Player::RotateDirection direction = Player::RotateDirection::Right;

    static void Reflect(engine::TypeBuilder<SpinSawRotatorTrap>& t);

    void Attack() override;
};

}  // namespace Velmaro::Scripts::GameEntities::Trap
