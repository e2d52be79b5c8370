/*
 * Describes a path node to the type registry and picks the successor a bot heads for next.
 */
#include "gameplay/bots/WaypointNode.h"

#include "platform/core/Random.h"

void WaypointNode::Reflect(engine::TypeBuilder<WaypointNode>& t) {
    t.Field("MinDistanceToReachWayPoint", &WaypointNode::MinDistanceToReachWayPoint)
        .Field("Force", &WaypointNode::Force)
        .Field("MaxSpeed", &WaypointNode::MaxSpeed)
        .Field("HeightJump", &WaypointNode::HeightJump)
        .Field("Decision", &WaypointNode::Decision)
        .Field("nextPoints", &WaypointNode::nextPoints);
}

WaypointNode* WaypointNode::GetRandomNextWaypoint() const {
    if (nextPoints.empty()) return nullptr;
    if (nextPoints.size() == 1) return nextPoints.front().get();
    // The upper bound is exclusive: three successors give 0, 1 or 2. An unset entry can be picked,
    // so callers must expect null.
    const int index = engine::Random::Range(0, static_cast<int>(nextPoints.size()));
    return nextPoints[static_cast<size_t>(index)].get();
}
