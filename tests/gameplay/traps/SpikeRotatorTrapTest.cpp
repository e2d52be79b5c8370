/*
 * Rotating traps are checked for how far they turn, when they reverse, and whether they hold still
 * in pause and return on reset. RotatorTable drives a SpikeRotatorTrap in a turned level and
 * measures the arm against its authored rotation. SawTable drives a SpinSawRotatorTrap and
 * measures a saw in its parent's space, so the arm's own turn does not count. Both tables give
 * durations in seconds, which StepSeconds turns into 60 Hz frames. Time scale is changed in both,
 * and the fixture puts it back to 1.
 */
#include <vector>

#include "TrapFixture.h"
#include "gameplay/traps/SpikeRotatorTrap.h"
#include "gameplay/traps/SpinSawRotatorTrap.h"

using namespace engine;
using Velmaro::Scripts::GameEntities::Player::RotateDirection;
using Velmaro::Scripts::GameEntities::Trap::SpikeRotatorTrap;
using Velmaro::Scripts::GameEntities::Trap::SpinSawRotatorTrap;

namespace {

// Signed turn about the local up axis from `from` to `to`, in (-180, 180].
float YawBetween(const Quaternion& from, const Quaternion& to) {
    // Taking the inverse of the first rotation leaves only the turn made since then, so the
    // level's 90 degrees and the body's own 10 drop out. An angle of 315 is returned as -45.
    float y = Quat::EulerAngles(Quat::Inverse(from) * to).y;
    return y > 180.f ? y - 360.f : y;
}

// expectedDegrees is the net turn, not the distance travelled: after 1.5 s a switchable rotator
// has gone 90 out and 45 back, which leaves 45. flipped tells whether it is on a backward leg at
// that moment.
struct RotatorCase {
    const char* name;
    bool switchable;
    float seconds;  // of active time at 60 frames a second
    float expectedDegrees;
    bool flipped;
};

// 90 degrees a second about the body's own up, reversing every second when switchable.
const RotatorCase ROTATOR_CASES[] = {
    {"NeverReversesUnlessSwitchable", false, 1.5f, 135.f, false},
    {"SwitchableBeforeItsFirstReversal", true, 0.5f, 45.f, false},
    {"SwitchableTurnsBackAfterSwitchTime", true, 1.5f, 45.f, true},
    {"SwitchableBackAtTheStartAfterTwoSwitches", true, 2.f, 0.f, true},
    {"SwitchableForwardAgainAfterTheSecondReversal", true, 2.5f, 45.f, false},
};

class RotatorTable : public TrapTest, public ::testing::WithParamInterface<RotatorCase> {
protected:
    // Hands back the trap and, through the reference, the body it turns. The trap is not live yet,
    // so a test can still set switchable before SetActive.
    SpikeRotatorTrap* MakeRotator(Transform* level, Rigidbody*& body) {
        GameObject* go = Make("Rotator", level);
        go->SetActive(false);  // the body's pose is captured at creation
        body = KinematicBody("Spikes", go->transform());
        // An authored yaw other than zero lets the reset check tell a return to this pose from a
        // return to identity.
        body->transform()->SetLocalEulerAngles({0.f, 10.f, 0.f});
        auto* trap = go->AddComponent<SpikeRotatorTrap>();
        trap->rotateBody = body;
        trap->spinningSpeed = 90.f;
        trap->switchTime = 1.f;
        trap->rotateDirection = RotateDirection::Up;
        go->SetActive(true);
        return trap;
    }
};

}  // namespace

TEST_P(RotatorTable, TurnsAboutItsOwnAxis) {
    const RotatorCase& c = GetParam();
    Rigidbody* body = nullptr;
    SpikeRotatorTrap* trap = MakeRotator(TurnedLevel(), body);
    trap->switchable = c.switchable;
    const Quaternion authored = body->transform()->rotation();

    trap->SetActive(true);
    StepSeconds(c.seconds);
    // Frames of 1/60 s and physics steps of 0.02 s do not line up, so the rotation already
    // requested of the body is compared, not the one last applied. The tolerance of 4.5 degrees is
    // three frames at 1.5 degrees each.
    EXPECT_NEAR(YawBetween(authored, body->pendingRotation()), c.expectedDegrees, 4.5f)
        << "within a frame of each reversal";
    EXPECT_EQ(trap->Flipped(), c.flipped);

    // Paused: no frame time, no turn.
    Time::SetTimeScale(0.f);
    // One frame passes before the baseline is read, so only the 60 paused frames after it are
    // compared.
    StepFixed(1);
    const Quaternion paused = body->transform()->rotation();
    Step(60);
    EXPECT_LT(Quat::Angle(paused, body->transform()->rotation()), 1e-3f);
    Time::SetTimeScale(1.f);

    trap->SetActive(false);
    trap->ResetState();
    StepFixed(1);
    EXPECT_LT(Quat::Angle(authored, body->transform()->rotation()), 0.05f)
        << "back to its pose in the turned level";
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Traps, RotatorTable, ::testing::ValuesIn(ROTATOR_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrapTest, InactiveRotatorStandsStill) {
    GameObject* go = Make("Rotator");
    Rigidbody* body = KinematicBody("Spikes", go->transform());
    auto* trap = go->AddComponent<SpikeRotatorTrap>();
    trap->rotateBody = body;
    trap->spinningSpeed = 90.f;
    // A live trap would turn 90 degrees in this second; here SetActive is never called.
    StepSeconds(1.f);
    EXPECT_LT(Quat::Angle(Quat::identity, body->transform()->rotation()), 1e-4f);
}

namespace {

struct SawCase {
    const char* name;
    float timeScale;
    float seconds;
    float expectedSawDegrees;
};

// One degree per 60 Hz frame is 60 degrees per second of game time, whatever the frame rate.
const SawCase SAW_CASES[] = {
    {"SpinsWithFrameTime", 1.f, 0.5f, 30.f},
    {"HalfSpeedAtHalfTimeScale", 0.5f, 1.f, 30.f},
    {"StillWhilePaused", 0.f, 1.f, 0.f},
};

class SawTable : public TrapTest, public ::testing::WithParamInterface<SawCase> {};

}  // namespace

TEST_P(SawTable, SawsSpinOnTheirHubs) {
    const SawCase& c = GetParam();
    GameObject* go = Make("SawRotator");
    Rigidbody* body = KinematicBody("Rotor", go->transform());
    Transform* saw = Make("Saw", body->transform())->transform();
    auto* trap = go->AddComponent<SpinSawRotatorTrap>();
    trap->rotateBody = body;
    trap->rotateDirection = RotateDirection::Up;
    trap->switchable = true;
    // Both running cases cover 0.5 s of game time. A saw that reversed with the arm at 0.25 s
    // would go 15 degrees out and 15 back and end near 0, not at 30.
    trap->switchTime = 0.25f;  // the flip turns the arm back but not the saws
    trap->saws = {saw};
    trap->sawSpinningSpeed = 1.f;
    trap->direction = RotateDirection::Right;
    trap->SetActive(true);

    Time::SetTimeScale(c.timeScale);
    StepSeconds(c.seconds);
    const float turned = Quat::EulerAngles(saw->localRotation()).x;
    EXPECT_NEAR(turned > 180.f ? turned - 360.f : turned, c.expectedSawDegrees, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Traps, SawTable, ::testing::ValuesIn(SAW_CASES),
                         [](const auto& info) { return std::string(info.param.name); });
