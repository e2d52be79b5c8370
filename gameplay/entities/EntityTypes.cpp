/*
 * Registers the ball's component types by name, after the physics, audio and animation types that
 * their fields refer to.
 */
#include "gameplay/entities/EntityTypes.h"

#include "gameplay/entities/BallController.h"
#include "gameplay/entities/BallInput.h"
#include "gameplay/entities/BallSound.h"
#include "gameplay/entities/BallWing.h"
#include "gameplay/entities/BaseBallController.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsTypes.h"

void RegisterEntityTypes() {
    // The ball's fields name bodies, force modes, clips, sources and animators.
    engine::RegisterPhysicsTypes();
    engine::RegisterAudioTypes();
    engine::RegisterAnimTypes();

    using namespace Velmaro::Scripts::GameEntities;
    engine::RegisterType<BaseBallController>("BaseBallController");
    // The second template argument names the base class, here the type registered just above, so
    // these two lines keep their order.
    engine::RegisterType<Player::BallController, BaseBallController>("BallController");
    engine::RegisterType<Player::BallInput>("BallInput");
    engine::RegisterType<BallSound>("BallSound");
    engine::RegisterType<BallWing, BaseBallDecoration>("BallWing");
}
