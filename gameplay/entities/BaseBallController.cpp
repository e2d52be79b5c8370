/*
 * Exposes the ball's name to the type registry under the key BallName.
 */
#include "gameplay/entities/BaseBallController.h"

namespace Velmaro::Scripts::GameEntities {

void BaseBallController::Reflect(engine::TypeBuilder<BaseBallController>& t) {
    t.Field("BallName", &BaseBallController::BallName);
}

}  // namespace Velmaro::Scripts::GameEntities
