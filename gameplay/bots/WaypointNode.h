#pragma once
#include <vector>

#include "gameplay/bots/BotDecision.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

// One node of a level's bot path: how close counts as reached, how hard bots push towards it,
// the speed limit from here on, whether setting off towards it is a jump, and where to go next.
class WaypointNode : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<WaypointNode>& t);

    float MinDistanceToReachWayPoint = 0.f;
    float Force = 0.f;
    float MaxSpeed = 0.f;
    float HeightJump = 0.f;
    BotDecision Decision = BotDecision::Run;
    std::vector<engine::Ref<WaypointNode>> nextPoints;

    // None at a dead end, the only successor when there is one, else a uniform pick.
    WaypointNode* GetRandomNextWaypoint() const;
};
