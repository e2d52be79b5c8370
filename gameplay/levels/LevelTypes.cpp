/*
 * Registers the level components under the names by which scene and level data can refer to them.
 * Trap, physics, render, animation and bot types are registered ahead of the level types that use
 * them.
 */
#include "gameplay/levels/LevelTypes.h"

#include "gameplay/bots/BotTypes.h"
#include "gameplay/levels/AsphaltLevel.h"
#include "gameplay/levels/BananaLevel.h"
#include "gameplay/levels/BaseLevel.h"
#include "gameplay/levels/CheckPoint.h"
#include "gameplay/levels/PickUp.h"
#include "gameplay/levels/PickUpType.h"
#include "gameplay/levels/Portal.h"
#include "gameplay/levels/PortalCamera.h"
#include "gameplay/traps/TrapTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"

void RegisterLevelTypes() {
    // Levels hold traps; pick-ups and checkpoints name animators, colliders and effects.
    RegisterTrapTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    // The banana level spawns bot balls.
    RegisterBotTypes();

    using namespace Velmaro::Scripts::GameEntities::Levels;
    // The names and numbers repeat the PickUpType enumerators, so adding or renumbering a kind
    // means changing both places.
    engine::RegisterEnum<PickUpType>({{"Coin", 0}, {"Banana", 1}, {"Key", 2}});
    engine::RegisterType<PickUp>("PickUp");
    engine::RegisterType<CheckPoint>("CheckPoint");
    engine::RegisterType<BaseLevel>("BaseLevel");
    // The second template argument names BaseLevel as the base of this type.
    engine::RegisterType<AsphaltLevel, BaseLevel>("AsphaltLevel");
    engine::RegisterType<BananaLevel, BaseLevel>("BananaLevel");
    engine::RegisterType<Portal>("Portal");
    engine::RegisterType<PortalCamera>("PortalCamera");
}
