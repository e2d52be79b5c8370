/*
 * Registers the trap components, and the types their fields rely on, with the engine's type
 * registry under string names. Supporting types and the direction enum go first, then the traps
 * with their base classes, then the components registered without a base.
 */
#include "gameplay/traps/TrapTypes.h"

#include "framework/audio/FrameworkAudioTypes.h"
#include "gameplay/traps/AnimateTrap.h"
#include "gameplay/traps/AutoDespawn.h"
#include "gameplay/traps/BaseTrap.h"
#include "gameplay/traps/BoostTrap.h"
#include "gameplay/traps/BoxAutoDisable.h"
#include "gameplay/traps/CanonTrap.h"
#include "gameplay/traps/DummyTrap.h"
#include "gameplay/traps/FallingSlopeTrap.h"
#include "gameplay/traps/HammerTrap.h"
#include "gameplay/traps/MovingElevatorTrap.h"
#include "gameplay/traps/ObstacleTrap.h"
#include "gameplay/traps/RigidbodyMassCenter.h"
#include "gameplay/traps/RotateDirection.h"
#include "gameplay/traps/SpikeRotatorTrap.h"
#include "gameplay/traps/SpikeWallTrap.h"
#include "gameplay/traps/SpinSawRotatorTrap.h"
#include "gameplay/traps/SwingManager.h"
#include "gameplay/traps/SwingTrap.h"
#include "gameplay/traps/TestHammerTrap.h"
#include "gameplay/traps/TripleStickTrap.h"
#include "platform/anim/AnimTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"

void RegisterTrapTypes() {
    // Trap fields name bodies, animators, particle effects, clips and force modes.
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    RegisterFrameworkAudioTypes();

    using namespace Velmaro::Scripts::GameEntities::Trap;
    using Velmaro::Scripts::GameEntities::Player::RotateDirection;
    // The numbers are written by hand and must match the enumerators in RotateDirection.
    // AxisIndexOf also uses them as vector component indices, so a changed value would select a
    // different axis.
    engine::RegisterEnum<RotateDirection>({{"Right", 0}, {"Up", 1}, {"Forward", 2}});

    // Each base is registered ahead of the types that name it: BaseTrap before all traps,
    // HammerTrap before TripleStickTrap, SpikeRotatorTrap before SpinSawRotatorTrap. Keep that
    // order when adding a type. The second template argument names the direct parent, not the
    // root. The string is independent of the C++ name, so renaming a class does not change the
    // name it is registered under.
    engine::RegisterType<BaseTrap>("BaseTrap");
    engine::RegisterType<AnimateTrap, BaseTrap>("AnimateTrap");
    engine::RegisterType<BoostTrap, BaseTrap>("BoostTrap");
    engine::RegisterType<CanonTrap, BaseTrap>("CanonTrap");
    engine::RegisterType<FallingSlopeTrap, BaseTrap>("FallingSlopeTrap");
    engine::RegisterType<HammerTrap, BaseTrap>("HammerTrap");
    engine::RegisterType<TripleStickTrap, HammerTrap>("TripleStickTrap");
    engine::RegisterType<MovingElevatorTrap, BaseTrap>("MovingElevatorTrap");
    engine::RegisterType<ObstacleTrap, BaseTrap>("ObstacleTrap");
    engine::RegisterType<SpikeRotatorTrap, BaseTrap>("SpikeRotatorTrap");
    engine::RegisterType<SpinSawRotatorTrap, SpikeRotatorTrap>("SpinSawRotatorTrap");
    engine::RegisterType<SpikeWallTrap, BaseTrap>("SpikeWallTrap");
    engine::RegisterType<SwingTrap, BaseTrap>("SwingTrap");
    engine::RegisterType<SwingManager, BaseTrap>("SwingManager");
    engine::RegisterType<AutoDespawn>("AutoDespawn");

    // These four are declared in the global namespace and derive straight from engine::Component,
    // so they have no trap base to name and no active state from BaseTrap.
    engine::RegisterType<BoxAutoDisable>("BoxAutoDisable");
    engine::RegisterType<DummyTrap>("DummyTrap");
    engine::RegisterType<RigidbodyMassCenter>("RigidbodyMassCenter");
    engine::RegisterType<TestHammerTrap>("TestHammerTrap");
}
