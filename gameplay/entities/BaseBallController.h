#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Velmaro::Scripts::GameEntities {

// Common base of every ball: the player's, the bots' and the football bot.
class BaseBallController : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<BaseBallController>& t);

    // Display name; empty unless a bot's name component sets it.
    std::string BallName;
};

}  // namespace Velmaro::Scripts::GameEntities
