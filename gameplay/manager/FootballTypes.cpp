/*
 * Registers the football types by name with the engine's type registry, once per process however
 * often it is called.
 */
#include "gameplay/manager/FootballTypes.h"

#include "gameplay/levels/BaseLevel.h"
#include "gameplay/levels/BaseLevelObserver.h"
#include "gameplay/manager/BattleManager.h"
#include "gameplay/manager/DummyCollider.h"
#include "gameplay/manager/DummyGoal.h"
#include "gameplay/manager/FootballParty.h"
#include "gameplay/manager/FootballPitchLevel.h"
#include "gameplay/manager/FootballPitchObserver.h"
#include "platform/core/TypeRegistry.h"

void RegisterFootballTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work, so a nested call returns at once.
    done = true;
    using namespace Velmaro::Scripts;
    using namespace Velmaro::Scripts::GameEntities::Levels;
    // The numbers repeat the values of FootballParty and must change together with them.
    engine::RegisterEnum<Manager::FootballParty>({{"Blue", 0}, {"Red", 1}});
    engine::RegisterType<Manager::DummyGoal>("DummyGoal");
    engine::RegisterType<Manager::DummyCollider>("DummyCollider");
    engine::RegisterType<FootballPitchLevel, BaseLevel>("FootballPitchLevel");
    // Registered ahead of FootballPitchObserver, which names it as its base.
    engine::RegisterType<BaseLevelObserver>("BaseLevelObserver");
    engine::RegisterType<FootballPitchObserver, BaseLevelObserver>("FootballPitchObserver");
    engine::RegisterType<Manager::BattleManager>("BattleManager");
}
