/*
 * Ties the gameplay enums, data assets and components to the string names the type registry knows
 * them by. RegisterGameplayTypes is the single entry point: it registers the engine's render and
 * virtual-camera types first, then traps, the two manager enums, the databases and the components.
 * Entities, bots, levels, dev levels and football are handed to register functions of their own.
 * Nothing is stored here; the results go to the registry.
 */
#include "gameplay/GameplayTypes.h"

#include "gameplay/bots/BotTypes.h"
#include "gameplay/database/BallGraphicDatabase.h"
#include "gameplay/database/LevelDatabase.h"
#include "gameplay/database/NamesDatabase.h"
#include "gameplay/database/SkyboxDatabase.h"
#include "gameplay/entities/BallGraphics.h"
#include "gameplay/entities/BaseBallDecoration.h"
#include "gameplay/entities/EntityTypes.h"
#include "gameplay/levels/DevLevelTypes.h"
#include "gameplay/levels/LevelTypes.h"
#include "gameplay/manager/BallSpawnerGameManager.h"
#include "gameplay/manager/CameraGameController.h"
#include "gameplay/manager/CameraPurpose.h"
#include "gameplay/manager/FootballTypes.h"
#include "gameplay/manager/GameManager.h"
#include "gameplay/manager/GameplayMode.h"
#include "gameplay/manager/GameplayModeManager.h"
#include "gameplay/manager/LevelGameManager.h"
#include "gameplay/manager/PickUpGameManager.h"
#include "gameplay/traps/TrapTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/vcam/VcamTypes.h"

using namespace Velmaro::Scripts;

void RegisterGameplayTypes() {
    // Their fields point at meshes, materials, renderers, skies and virtual cameras; these two
    // also set up the running engine each time.
    engine::RegisterRenderTypes();
    engine::RegisterVcamTypes();
    RegisterTrapTypes();

    // The numbers are written by hand instead of being taken from the enumerators, so the compiler
    // cannot notice a mismatch. Reordering or extending CameraPurpose means updating these pairs
    // too, for example if Standby stopped being 3.
    engine::RegisterEnum<Manager::CameraPurpose>({{"Follow", 0},
                                                  {"ChooseBall", 1},
                                                  {"ChooseWorld", 2},
                                                  {"Standby", 3},
                                                  {"EndGame", 4},
                                                  {"OtherGameplayMode", 5},
                                                  {"PreStart", 6}});
    // The same rule holds for GameplayMode: each name must keep the number its enumerator has,
    // here 0 to 7 without gaps.
    engine::RegisterEnum<Manager::GameplayMode>({{"Standard", 0},
                                                 {"Football", 1},
                                                 {"Racing", 2},
                                                 {"Fading", 3},
                                                 {"Timing", 4},
                                                 {"Apple", 5},
                                                 {"Bonus", 6},
                                                 {"Random", 7}});
    // The string is passed separately from the template argument, so renaming a class does not
    // rename its registered type. The names leave out the namespace, so two classes with the same
    // short name would be given the same string.
    engine::RegisterType<GameEntities::Database::BallGraphicDatabase>("BallGraphicDatabase");
    engine::RegisterType<GameEntities::Database::SkyboxDatabase>("SkyboxDatabase");
    engine::RegisterType<GameEntities::Database::LevelDatabase>("LevelDatabase");
    engine::RegisterType<GameEntities::Database::NamesDatabase>("NamesDatabase");
    engine::RegisterType<GameEntities::BaseBallDecoration>("BaseBallDecoration");
    engine::RegisterType<GameEntities::BallGraphics>("BallGraphics");
    // Group functions register several related types at once, which keeps their headers' details
    // out of this list.
    RegisterEntityTypes();
    RegisterBotTypes();
    engine::RegisterType<Manager::CameraGameController>("CameraGameController");
    engine::RegisterType<Manager::GameManager>("GameManager");
    engine::RegisterType<Manager::PickUpGameManager>("PickUpGameManager");
    engine::RegisterType<Manager::BallSpawnerGameManager>("BallSpawnerGameManager");
    engine::RegisterType<Manager::LevelGameManager>("LevelGameManager");
    engine::RegisterType<Manager::GameplayModeManager>("GameplayModeManager");
    RegisterLevelTypes();
    RegisterDevLevelTypes();
    RegisterFootballTypes();
}
