/*
 * Trap templates are loaded from the resources and run as they would be in a level, so the
 * authored data is tested along with the code. TemplateTable places each listed template in a
 * turned level and takes one moving part through the same stages: static, live, paused and reset.
 * World poses are compared with the one read before the first frame. A second test only loads
 * templates, including several the table does not list.
 */
#include <string>
#include <vector>

#include "TrapFixture.h"
#include "gameplay/traps/BaseTrap.h"

using namespace engine;
using Velmaro::Scripts::GameEntities::Trap::BaseTrap;

namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

Pose PoseOf(const Transform* t) {
    return {t->position(), t->rotation()};
}

// Both limits have to hold, so a negated call passes when either is exceeded. That lets one check
// serve parts that slide and parts that only turn.
bool Same(const Pose& a, const Pose& b, float metres, float degrees) {
    return Distance(a.position, b.position) <= metres &&
           Quat::Angle(a.rotation, b.rotation) <= degrees;
}

struct TemplateCase {
    const char* name;
    const char* path;
    const char* part;     // the moving part, from the trap's object ("" for itself)
    float settleSeconds;  // after a reset, before the pose is compared
};

// A settle time of 0 runs no frames at all, so those parts must be back as soon as ResetState
// returns. 0.1 s gives the others 6 frames.
const TemplateCase TEMPLATE_CASES[] = {
    {"Hammer", "templates/traps/HammerTrap", "HammerArm", 0.1f},
    {"TripleStick", "templates/traps/TripleStickTrap", "Spinner", 0.1f},
    {"SpikeRotator", "templates/traps/SpikeRotatorTrap", "Rotor", 0.f},
    {"SpinSawRotator", "templates/traps/SpinSawRotatorTrap", "Rotor", 0.f},
    {"Swing", "templates/traps/SwingTrap", "PendulumPivot", 0.f},
    {"SwingGroup", "templates/traps/SwingManager", "SwingB/PendulumPivot", 0.f},
    {"SpikeWall", "templates/traps/SpikeWallTrap", "SpikeBody", 0.f},
    {"Elevator", "templates/traps/MovingElevatorTrap", "", 0.f},
    // The spikes sink back once their rise has played out.
    {"SpikeBed", "templates/traps/AnimateTrap", "SpikeHolder/Spikes", 2.f},
};

class TemplateTable : public TrapTest, public ::testing::WithParamInterface<TemplateCase> {};

}  // namespace

// In a turned level: live traps move, everything stands still at time scale 0, and a reset puts
// the moving part back where the template placed it.
TEST_P(TemplateTable, MovesWhileLiveHoldsInPauseAndResetsToItsAuthoredPose) {
    const TemplateCase& c = GetParam();
    auto* prefab = Resources::Get().Load<GameObject>(c.path);
    ASSERT_NE(prefab, nullptr) << c.path << "\n" << LogText();
    GameObject* go = Instantiate(prefab, TurnedLevel(), false);
    auto* trap = go->GetComponent<BaseTrap>();
    ASSERT_NE(trap, nullptr);
    Transform* part = *c.part ? go->transform()->Find(c.part) : go->transform();
    ASSERT_NE(part, nullptr) << c.part;
    // Read before any frame or reset, since every later stage but the pause is measured against
    // it.
    const Pose authored = PoseOf(part);

    trap->ResetState();  // a static level
    StepSeconds(1.f);
    EXPECT_TRUE(Same(PoseOf(part), authored, 1e-3f, 0.05f)) << "a static level stands still";

    trap->SetActive(true);
    // Only the end pose counts: a part that is back at its start after exactly 2 s would fail here
    // although it moved.
    StepSeconds(2.f);
    EXPECT_FALSE(Same(PoseOf(part), authored, 0.05f, 2.f)) << "a live trap moves";

    Time::SetTimeScale(0.f);
    const Pose paused = PoseOf(part);
    Step(120);
    EXPECT_TRUE(Same(PoseOf(part), paused, 1e-5f, 1e-3f)) << "paused";
    Time::SetTimeScale(1.f);

    // Switched off first, as a trap still live would move on during the settle frames.
    trap->SetActive(false);
    trap->ResetState();
    StepSeconds(c.settleSeconds);
    EXPECT_TRUE(Same(PoseOf(part), authored, 1e-3f, 0.1f)) << "reset";
    EXPECT_FALSE(Logged(LogLevel::Error, ""));
    EXPECT_FALSE(Logged(LogLevel::Warning, ""));
}

INSTANTIATE_TEST_SUITE_P(Traps, TemplateTable, ::testing::ValuesIn(TEMPLATE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrapTest, EveryTrapTemplateLoads) {
    // The list is kept by hand, so a new template has to be added here. A failed load does not end
    // the loop, and the trace names the template.
    for (const char* name :
         {"AnimateTrap", "BoostTrap", "CanonBullet", "CanonTrap", "FallingSlopeTrap", "HammerTrap",
          "MovingElevatorTrap", "ObstacleTrap", "SpikeRotatorTrap", "SpikeWallTrap",
          "SpinSawRotatorTrap", "SwingManager", "SwingTrap", "TripleStickTrap"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(Resources::Get().Load<GameObject>(std::string("templates/traps/") + name),
                  nullptr)
            << LogText();
    }
    EXPECT_FALSE(Logged(LogLevel::Error, ""));
}
