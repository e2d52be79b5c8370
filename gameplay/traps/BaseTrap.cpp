/*
 * Registers the animator reference that the derived traps share as a reflected field.
 */
#include "gameplay/traps/BaseTrap.h"

namespace Velmaro::Scripts::GameEntities::Trap {

void BaseTrap::Reflect(engine::TypeBuilder<BaseTrap>& t) {
    t.Field("trapAnimator", &BaseTrap::trapAnimator);
}

}  // namespace Velmaro::Scripts::GameEntities::Trap
