#include <vector>

#include "TrapFixture.h"
#include "gameplay/traps/MovingElevatorTrap.h"

using namespace engine;
using Velmaro::Scripts::GameEntities::Trap::MovingElevatorTrap;

namespace {

struct Check {
    int frame;  // frames of one physics step since the level turned dynamic
    float z;    // expected offset along the trap's own z
    int pivotIndex;
};

struct ElevatorCase {
    const char* name;
    std::vector<Vector3> pivots;
    float minDistance;
    std::vector<Check> checks;
};

// Speed 10 (0.2 per step), 1 s rest at each pivot.
const ElevatorCase ELEVATOR_CASES[] = {
    {"RestsThenShuttlesAndWrapsToTheFirstPivot",
     {{0, 0, 0}, {0, 0, 2}},
     0.1f,
     {{30, 0.f, 1}, {90, 2.f, 2}, {160, 0.f, 3}}},
    // 1.05 is no whole number of 0.2 steps and 0.01 is tighter than half a step: the last step
    // has to stop on the pivot or the platform hops over it for ever.
    {"StopsOnAPivotBetweenSteps",
     {{0, 0, 0}, {0, 0, 1.05f}},
     0.01f,
     {{90, 1.05f, 2}, {160, 0.f, 3}}},
    {"OnePivotRestsOnIt", {{0, 0, 0}}, 0.1f, {{30, 0.f, 1}, {90, 0.f, 2}}},
    {"NoPivotsStandsStill", {}, 0.1f, {{30, 0.f, 0}, {120, 0.f, 0}}},
};

class ElevatorTable : public TrapTest, public ::testing::WithParamInterface<ElevatorCase> {};

}  // namespace

TEST_P(ElevatorTable, MovesBetweenWorldPivots) {
    const ElevatorCase& c = GetParam();
    Transform* level = TurnedLevel();
    GameObject* go = Make("Elevator", level);
    go->transform()->SetLocalPosition({1.f, 0.f, 3.f});
    go->SetActive(false);  // fields first, so creation converts these pivots
    auto* body = go->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    auto* trap = go->AddComponent<MovingElevatorTrap>();
    trap->pivotPositions = c.pivots;
    trap->elevetorBody = body;
    trap->minDistance = c.minDistance;
    go->SetActive(true);
    const Vector3 start = go->transform()->position();
    const Vector3 forward = go->transform()->forward();

    trap->ResetState();  // as a static level leaves it
    trap->SetActive(true);
    int frame = 0;
    for (const Check& check : c.checks) {
        StepFixed(check.frame - frame);
        frame = check.frame;
        SCOPED_TRACE(frame);
        const Vector3 expected = start + forward * check.z;
        EXPECT_LT(Distance(go->transform()->position(), expected), 1e-3f);
        EXPECT_EQ(trap->PivotIndex(), check.pivotIndex);
    }
}

INSTANTIATE_TEST_SUITE_P(Traps, ElevatorTable, ::testing::ValuesIn(ELEVATOR_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrapTest, ElevatorWaitEndsSilentlyWhenDestroyed) {
    GameObject* go = Make("Elevator");
    go->SetActive(false);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    auto* trap = go->AddComponent<MovingElevatorTrap>();
    trap->pivotPositions = {{0, 0, 0}, {0, 0, 2}};
    trap->elevetorBody = body;
    go->SetActive(true);
    trap->SetActive(true);
    StepFixed(5);  // resting at pivot 0, the wait pending
    Destroy(go);
    StepFixed(80);
    EXPECT_FALSE(Logged(LogLevel::Error, ""));
}
