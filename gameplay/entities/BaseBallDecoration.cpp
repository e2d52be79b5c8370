/*
 * Stores the ball a decoration follows; a later call replaces the earlier one.
 */
#include "gameplay/entities/BaseBallDecoration.h"

namespace Velmaro::Scripts::GameEntities {

void BaseBallDecoration::InitController(engine::Ref<Player::BallController> controller) {
    ballController = controller;
}

}  // namespace Velmaro::Scripts::GameEntities
