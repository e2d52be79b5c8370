#pragma once
#include <vector>

#include "gameplay/traps/BaseTrap.h"
#include "gameplay/traps/SwingTrap.h"

namespace Velmaro::Scripts::GameEntities::Trap {

// Switches a group of swings through one trap on the level's trap parent.
class SwingManager : public BaseTrap {
public:
    std::vector<engine::Ref<SwingTrap>> swingTraps;

    static void Reflect(engine::TypeBuilder<SwingManager>& t);

    void FixedUpdate() override;
    void Attack() override;
    void ResetState() override;
};

}  // namespace Velmaro::Scripts::GameEntities::Trap
