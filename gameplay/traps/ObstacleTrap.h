#pragma once
#include <vector>

#include "gameplay/traps/BaseTrap.h"
#include "platform/physics/Rigidbody.h"

namespace Velmaro::Scripts::GameEntities::Trap {

// Props that hold still until their level is live, then fall and tumble under physics.
class ObstacleTrap : public BaseTrap {
public:
    std::vector<engine::Ref<engine::Rigidbody>> obstacles;

    static void Reflect(engine::TypeBuilder<ObstacleTrap>& t);

    void FixedUpdate() override;
    void Attack() override;
    void ResetState() override;

private:
    void SetKinematic(bool kinematic);
};

}  // namespace Velmaro::Scripts::GameEntities::Trap
