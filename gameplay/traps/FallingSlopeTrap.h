#pragma once
#include "gameplay/traps/BaseTrap.h"
#include "platform/physics/Rigidbody.h"

namespace Velmaro::Scripts::GameEntities::Trap {

// A tilting slope: its body pivots about its own origin rather than its colliders' centre.
class FallingSlopeTrap : public BaseTrap {
public:
    engine::Ref<engine::Rigidbody> slope;

    static void Reflect(engine::TypeBuilder<FallingSlopeTrap>& t);

    void Start() override;
};

}  // namespace Velmaro::Scripts::GameEntities::Trap
