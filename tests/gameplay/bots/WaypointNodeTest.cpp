#include <set>
#include <vector>

#include "BotFixture.h"

namespace {

class WaypointNodeTest : public BotTest {};

struct NextCase {
    const char* name;
    int successors;
};

// A dead end yields none, a single successor is always taken, several are all reachable and
// nothing outside the list is ever returned.
TEST_F(WaypointNodeTest, PicksASuccessorOrNoneAtADeadEnd) {
    const NextCase cases[] = {{"DeadEnd", 0}, {"Single", 1}, {"Pair", 2}, {"Fork", 4}};
    engine::Transform* container = Container();
    for (const NextCase& c : cases) {
        SCOPED_TRACE(c.name);
        WaypointNode* from = Node(container, {0.f, 0.f, 0.f});
        std::vector<WaypointNode*> next;
        for (int i = 0; i < c.successors; ++i) {
            next.push_back(Node(container, {static_cast<float>(i + 1), 0.f, 0.f}));
            from->nextPoints.emplace_back(next.back());
        }
        std::set<WaypointNode*> seen;
        for (int draw = 0; draw < 200; ++draw)
            seen.insert(from->GetRandomNextWaypoint());
        if (c.successors == 0) {
            EXPECT_EQ(seen, std::set<WaypointNode*>{nullptr});
        } else {
            EXPECT_EQ(seen, std::set<WaypointNode*>(next.begin(), next.end()));
        }
    }
}

// Node values come from the editor by their own names, the decision by its enum name.
TEST_F(WaypointNodeTest, ReadsItsFieldsFromATemplate) {
    const engine::TypeInfo* info = engine::TypeRegistry::Get().Find("WaypointNode");
    ASSERT_NE(info, nullptr);
    for (const char* field : {"MinDistanceToReachWayPoint", "Force", "MaxSpeed", "HeightJump",
                              "Decision", "nextPoints"})
        EXPECT_NE(info->FindField(field), nullptr) << field;
    const engine::TypeInfo* bot = engine::TypeRegistry::Get().Find("BotController");
    ASSERT_NE(bot, nullptr);
    for (const char* field :
         {"ballGraphics", "botBody", "force", "maxSpeed", "decreasePercentage", "waypointParent",
          "collisionLayer", "forceMode", "movementType", "drag", "dragInterpolation", "root",
          "rollablePart", "rotateInterpolation", "IsActive"})
        EXPECT_NE(bot->FindField(field), nullptr) << field;
    EXPECT_NE(engine::TypeRegistry::Get().Find("BallName"), nullptr);
}

}  // namespace
