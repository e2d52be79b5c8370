#include "gameplay/levels/LevelTypes.h"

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
    static bool done = false;
    if (done) return;
    done = true;
    // Levels hold traps; pick-ups and checkpoints name animators, colliders and effects.
    RegisterTrapTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();

    using namespace Velmaro::Scripts::GameEntities::Levels;
    engine::RegisterEnum<PickUpType>({{"Coin", 0}, {"Banana", 1}, {"Key", 2}});
    engine::RegisterType<PickUp>("PickUp");
    engine::RegisterType<CheckPoint>("CheckPoint");
    engine::RegisterType<BaseLevel>("BaseLevel");
    engine::RegisterType<Portal>("Portal");
    engine::RegisterType<PortalCamera>("PortalCamera");
}
