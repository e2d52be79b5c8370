/*
 * The pendulum's angle is checked against a table of phases, and a manager is checked for
 * switching its swings on and off as a group. MakeSwing builds a swing with its pivot and mace and
 * leaves the latter two in the fixture's members for the test to read. Phases are counted in
 * physics steps of 0.02 s, so StepFixed is used to reach them exactly. A swing needs its fields
 * before it is enabled, and SetActive on the trap then starts the motion.
 */
#include <vector>

#include "TrapFixture.h"
#include "gameplay/traps/SwingManager.h"
#include "gameplay/traps/SwingTrap.h"

using namespace engine;
using Velmaro::Scripts::GameEntities::Player::RotateDirection;
using Velmaro::Scripts::GameEntities::Trap::SwingManager;
using Velmaro::Scripts::GameEntities::Trap::SwingTrap;

namespace {

float PitchBetween(const Quaternion& from, const Quaternion& to) {
    float x = Quat::EulerAngles(Quat::Inverse(from) * to).x;
    return x > 180.f ? x - 360.f : x;
}

// steps is a running total from activation, not the length of a phase. The angles follow -30 *
// cos(t): step 79 is t = 1.58, close to a quarter of the period, and gives about 0.
struct SwingPhase {
    int steps;  // physics steps of active time
    float degrees;
};

// angle 30, speed 1: starts at the -30 side, +30 after pi seconds, back after 2 pi.
const SwingPhase SWING_PHASES[] = {
    {2, -30.f},  // the first step comes with the first frame after creation
    {79, 0.f},  {157, 30.f}, {236, 0.f}, {314, -30.f},
};

class SwingTest : public TrapTest {
protected:
    SwingTrap* MakeSwing(Transform* parent, const char* name) {
        GameObject* go = Make(name, parent);
        go->SetActive(false);  // the pivot's pose is captured at creation
        pivot = KinematicBody("Pivot", go->transform());
        mace = Make("Mace", pivot->transform())->transform();
        mace->SetLocalPosition({0.f, -3.f, 0.f});
        auto* swing = go->AddComponent<SwingTrap>();
        swing->pendulumPivot = pivot;
        swing->mace = mace;
        swing->rotateDirection = RotateDirection::Right;
        go->SetActive(true);
        return swing;
    }
    // Each MakeSwing call overwrites both pointers, so a test with several swings must save the
    // earlier ones.
    Rigidbody* pivot = nullptr;
    Transform* mace = nullptr;
};

}  // namespace

TEST_F(SwingTest, SwingsBetweenItsSidesOnTheStepClock) {
    SwingTrap* swing = MakeSwing(TurnedLevel(), "Swing");
    const Quaternion authored = pivot->transform()->rotation();
    swing->SetActive(true);
    int steps = 0;
    for (const SwingPhase& p : SWING_PHASES) {
        StepFixed(p.steps - steps);
        steps = p.steps;
        SCOPED_TRACE(steps);
        // The pivot moves fastest at the bottom, about 0.6 degrees a step, so 1 degree allows for
        // less than two steps.
        EXPECT_NEAR(PitchBetween(authored, pivot->transform()->rotation()), p.degrees, 1.f);
    }
    EXPECT_GT(Quat::Angle(Quat::identity, mace->localRotation()), 1.f) << "the mace spins";

    Time::SetTimeScale(0.f);
    const Quaternion paused = pivot->transform()->rotation();
    const Quaternion maceHeld = mace->localRotation();
    Step(90);
    EXPECT_LT(Quat::Angle(paused, pivot->transform()->rotation()), 1e-4f);
    EXPECT_LT(Quat::Angle(maceHeld, mace->localRotation()), 1e-4f);
    Time::SetTimeScale(1.f);

    swing->SetActive(false);
    StepFixed(30);
    // Time runs again here, so only the inactive flag can be holding the pivot at the paused pose.
    EXPECT_LT(Quat::Angle(paused, pivot->transform()->rotation()), 1e-4f) << "inactive is still";
    // The pose is read with no frame in between, so the reset has to reach the transform at once.
    swing->ResetState();
    EXPECT_LT(Quat::Angle(authored, pivot->transform()->rotation()), 0.05f);
}

TEST_F(SwingTest, StartTimeShiftsThePhase) {
    SwingTrap* swing = MakeSwing(nullptr, "Swing");
    swing->startTime = Mathf::PI;  // read when enabled
    // MakeSwing has already enabled the object with the default startTime, so it is switched off
    // and on to have the new value read. A shift of pi is half a period and puts the swing on its
    // +30 side.
    swing->gameObject()->SetActive(false);
    swing->gameObject()->SetActive(true);
    swing->SetActive(true);
    StepFixed(2);
    EXPECT_NEAR(PitchBetween(Quat::identity, pivot->transform()->rotation()), 30.f, 1.f);
}

TEST_F(SwingTest, ManagerKeepsItsSwingsLiveAndResetsThem) {
    GameObject* group = Make("Swings");
    SwingTrap* a = MakeSwing(group->transform(), "A");
    // Saved before the second MakeSwing replaces the member.
    Rigidbody* pivotA = pivot;
    SwingTrap* b = MakeSwing(group->transform(), "B");
    auto* manager = group->AddComponent<SwingManager>();
    manager->swingTraps = {a, nullptr, b};  // an empty entry is skipped

    StepFixed(10);
    EXPECT_FALSE(a->IsActive());
    manager->SetActive(true);
    StepFixed(1);
    EXPECT_TRUE(a->IsActive());
    EXPECT_TRUE(b->IsActive());
    // With the step above this is about 0.8 s of swinging, which leaves the pivot some 20 degrees
    // from upright, well past the 5 asked for.
    StepFixed(40);
    EXPECT_GT(Quat::Angle(Quat::identity, pivotA->transform()->rotation()), 5.f);

    manager->SetActive(false);
    manager->ResetState();
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(b->IsActive());
    EXPECT_LT(Quat::Angle(Quat::identity, pivotA->transform()->rotation()), 0.05f);
    StepFixed(20);
    EXPECT_FALSE(a->IsActive()) << "an inactive manager leaves them off";
}
