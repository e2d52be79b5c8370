#include <vector>

#include "TrapFixture.h"
#include "gameplay/traps/SpikeWallTrap.h"

using namespace engine;
using Velmaro::Scripts::GameEntities::Trap::SpikeWallTrap;

namespace {

// From z 0 to z 2: out at 2 per second, 1 s rest, back at 1 per second, 1 s rest.
struct WallCheck {
    int frame;
    float zMin, zMax;
    bool switchOn;  // heading for the to-point
};

const WallCheck WALL_CYCLE[] = {
    {25, 0.85f, 1.1f, true},     // half way out
    {75, 2.f, 2.f, true},        // resting at the to-point
    {125, 1.35f, 1.65f, false},  // pulling back, half the thrust speed
    {230, 0.f, 0.02f, false},    // resting within minDistance of the from-point
    {275, 0.75f, 1.2f, true},    // thrusting again
};

}  // namespace

TEST_F(TrapTest, SpikeWallShuttlesBetweenItsEndsAndResetsToTheFromPoint) {
    Transform* level = TurnedLevel();
    GameObject* go = Make("SpikeWall", level);
    Rigidbody* spikes = KinematicBody("Spikes", go->transform());
    auto* trap = go->AddComponent<SpikeWallTrap>();
    trap->spikeBody = spikes;
    trap->localFromPosition = {0, 0, 0};
    trap->localToPosition = {0, 0, 2};
    trap->SetActive(true);

    int frame = 0;
    for (const WallCheck& check : WALL_CYCLE) {
        StepFixed(check.frame - frame);
        frame = check.frame;
        SCOPED_TRACE(frame);
        const Vector3 local = spikes->transform()->localPosition();
        EXPECT_GE(local.z, check.zMin - 1e-3f);
        EXPECT_LE(local.z, check.zMax + 1e-3f);
        EXPECT_NEAR(local.x, 0.f, 1e-4f);
        EXPECT_EQ(trap->Switch(), check.switchOn);
    }

    trap->SetActive(false);
    const Vector3 held = spikes->transform()->localPosition();
    StepFixed(50);
    EXPECT_LT(Distance(spikes->transform()->localPosition(), held), 1e-5f) << "inactive is still";
    trap->ResetState();
    StepFixed(1);
    EXPECT_LT(Distance(spikes->transform()->localPosition(), trap->localFromPosition), 1e-4f);
}
