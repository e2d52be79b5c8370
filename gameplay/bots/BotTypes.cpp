/*
 * Makes the bot components and their enums known to the type registry by name, after the physics
 * and entity types they build on.
 */
#include "gameplay/bots/BotTypes.h"

#include "gameplay/bots/BallName.h"
#include "gameplay/bots/BotController.h"
#include "gameplay/bots/BotDecision.h"
#include "gameplay/bots/BotMovementType.h"
#include "gameplay/bots/FootballBotController.h"
#include "gameplay/bots/WaypointNode.h"
#include "gameplay/entities/BaseBallController.h"
#include "gameplay/entities/EntityTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsTypes.h"

void RegisterBotTypes() {
    // The bot derives from the ball base and names bodies and force modes.
    engine::RegisterPhysicsTypes();
    RegisterEntityTypes();

    // Names and numbers are written out by hand, so a new enumerator needs its own pair here, with
    // the same value as in the enum.
    engine::RegisterEnum<BotDecision>({{"Run", 0}, {"Jump", 1}});
    engine::RegisterEnum<BotMovementType>({{"Waypoints", 0}, {"Random", 1}});
    engine::RegisterType<WaypointNode>("WaypointNode");
    engine::RegisterType<BallName>("BallName");
    engine::RegisterType<BotController, Velmaro::Scripts::GameEntities::BaseBallController>(
        "BotController");
    engine::RegisterType<FootballBotController, Velmaro::Scripts::GameEntities::BaseBallController>(
        "FootballBotController");
}
