#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Velmaro::Scripts::GameEntities {

namespace Player {
class BallController;
}

// Base of the objects a skin puts on a ball (wings, horns, ...) that need to know their ball.
class BaseBallDecoration : public engine::Component {
public:
    // ballController is set at run time by the ball, so there is no editor field to read.
    static void Reflect(engine::TypeBuilder<BaseBallDecoration>&) {}

    engine::Ref<Player::BallController> ballController;

    void InitController(engine::Ref<Player::BallController> controller);
};

}  // namespace Velmaro::Scripts::GameEntities
