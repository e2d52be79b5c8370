/*
 * Checks when a CanonTrap fires and how its bullet leaves. The fixture sets up a canon with a
 * bullet template and a muzzle; the table plays phases with their own active flag and time scale,
 * then counts the bullets gathered under BulletContainer. The last test skips the clock, fires
 * directly and compares the bullet with the muzzle.
 */
#include <vector>

#include "TrapFixture.h"
#include "framework/pool/BulletContainer.h"
#include "gameplay/traps/CanonTrap.h"
#include "platform/physics/SphereCollider.h"

using namespace engine;
using Velmaro::Scripts::GameEntities::Trap::CanonTrap;

namespace {

struct CanonPhase {
    bool active;
    float timeScale;
    float seconds;
};

struct CanonCase {
    const char* name;
    // Played in order on one canon whose clock carries over: 1.5 s active, 3 s inactive and 0.6 s
    // active make 2.1 s and one shot, while 0.4 s at the end makes 1.9 s and none.
    std::vector<CanonPhase> phases;
    int shots;
};

// One shot every 2 s of active time, the first once the clock passes 2 s.
const CanonCase CANON_CASES[] = {
    {"NoShotBeforeTheDelay", {{true, 1.f, 1.9f}}, 0},
    {"FirstShotOnceTheClockPassesTheDelay", {{true, 1.f, 2.1f}}, 1},
    {"OneShotEveryDelay", {{true, 1.f, 4.1f}}, 2},
    {"ClockHoldsWhileInactive", {{true, 1.f, 1.5f}, {false, 1.f, 3.f}, {true, 1.f, 0.4f}}, 0},
    {"ClockResumesWhereItStopped", {{true, 1.f, 1.5f}, {false, 1.f, 3.f}, {true, 1.f, 0.6f}}, 1},
    {"NothingWhilePaused", {{true, 0.f, 5.f}}, 0},
};

class CanonTest : public TrapTest {
protected:
    CanonTrap* MakeCanon() {
        bullet = eng().CreateGameObject("Bullet", true);  // a template: no scene, no lifecycle
        bullet->AddComponent<SphereCollider>()->SetRadius(0.2f);
        bullet->AddComponent<Rigidbody>()->SetUseGravity(false);
        // The turned parent and the muzzle's pitch of 10 degrees keep local and world directions
        // apart, so a shot along the wrong axes is noticed.
        GameObject* go = Make("Canon", TurnedLevel());
        muzzle = Make("ShotPoint", go->transform())->transform();
        muzzle->SetLocalPosition({0.f, 1.f, 1.5f});
        muzzle->SetLocalEulerAngles({-10.f, 0.f, 0.f});
        auto* canon = go->AddComponent<CanonTrap>();
        canon->canonBullet = bullet;
        canon->shotPoint = muzzle;
        return canon;
    }
    int Shots() const { return BulletContainer::InstanceTransform()->childCount(); }
    // Null until MakeCanon() fills in both pointers.
    GameObject* bullet = nullptr;
    Transform* muzzle = nullptr;
};

class CanonTable : public CanonTest, public ::testing::WithParamInterface<CanonCase> {};

}  // namespace

TEST_P(CanonTable, FiresOnItsActiveClock) {
    CanonTrap* canon = MakeCanon();
    for (const CanonPhase& p : GetParam().phases) {
        canon->SetActive(p.active);
        Time::SetTimeScale(p.timeScale);
        StepSeconds(p.seconds);
    }
    EXPECT_EQ(Shots(), GetParam().shots);
}

INSTANTIATE_TEST_SUITE_P(Traps, CanonTable, ::testing::ValuesIn(CANON_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanonTest, ShotLeavesTheShotPointAlongItsForward) {
    CanonTrap* canon = MakeCanon();
    canon->SetActive(true);
    // No step runs between the shot and the checks, so the bullet is still at its starting pose
    // when it is read.
    canon->Attack();
    ASSERT_EQ(Shots(), 1);
    Transform* shot = BulletContainer::InstanceTransform()->GetChild(0);
    EXPECT_LT(Distance(shot->position(), muzzle->position()), 1e-4f);
    EXPECT_LT(Quat::Angle(shot->rotation(), muzzle->rotation()), 0.01f);
    auto* body = shot->gameObject()->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // shotForce acts as the starting speed here: the velocity equals the muzzle's forward times
    // that value.
    EXPECT_LT(Distance(body->velocity(), muzzle->forward() * canon->shotForce), 1e-3f);
}
