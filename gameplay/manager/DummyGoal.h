#pragma once
#include "gameplay/manager/FootballParty.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Velmaro::Scripts::Manager {

// A goal's trigger volume: the football entering it publishes the side the goal counts for.
class DummyGoal : public engine::Component {
public:
    static constexpr const char* FOOTBALL_KEY = "Football";

    static void Reflect(engine::TypeBuilder<DummyGoal>& t);

    FootballParty footballParty = FootballParty::Blue;

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Velmaro::Scripts::Manager
