/*
 * Checks how long an AutoDespawn object stays out and where it goes afterwards. The table sets the
 * flags on a template, spawns a copy through SimplePool and looks at it shortly before and shortly
 * after its expected end. Two more tests cover an object that no pool made and a parked shell that
 * is taken out again. The lifetime is read at creation, so the flags have to be set before the
 * object comes to life.
 */
#include <vector>

#include "TrapFixture.h"
#include "gameplay/traps/AutoDespawn.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"

using namespace engine;
using Velmaro::Scripts::GameEntities::Trap::AutoDespawn;

namespace {

struct Effect {
    float startDelay, startLifetime, duration;
};

// The expected lifetime and the sampling times are separate because a held clock leaves the
// lifetime as it is: a row may expect 1 s and still find the shell out after 5 s.
struct DespawnCase {
    const char* name;
    bool hasParticle;
    bool lifetimeFromParticle, durationFromParticle;
    bool holdImmediately, holdDelay, isParticle;
    bool restsOnGround;
    // Ends a shell even while contact holds its clock: the row with 2.5 expects it out at 2.4 s
    // and gone at 2.6 s.
    float hardLifetime;
    float expectedLifetime;
    float aliveAt;  // seconds after the spawn; < 0: not checked
    float goneAt;   // < 0: still out at aliveAt + 3 s
};

// duration 1; the effect: start delay 0.5, start lifetime 1.5, duration 3.
const DespawnCase DESPAWN_CASES[] = {
    {"PlainDuration", false, false, false, false, false, false, false, 0.f, 1.f, 0.9f, 1.1f},
    {"EffectWithNeitherFlagGoesAtOnce", true, false, false, false, false, false, false, 0.f, 0.f,
     -1.f, 0.05f},
    {"LifetimeFromTheEffect", true, true, false, false, false, false, false, 0.f, 2.f, 1.9f, 2.1f},
    {"DurationFromTheEffect", true, false, true, false, false, false, false, 0.f, 3.f, 2.9f, 3.1f},
    {"DurationWinsOverLifetime", true, true, true, false, false, false, false, 0.f, 3.f, 2.9f,
     3.1f},
    {"DespawnImmediatelyHoldsTheClock", false, false, false, true, false, false, false, 0.f, 1.f,
     2.f, -1.f},
    {"DespawnDelayHoldsTheClock", false, false, false, false, true, false, false, 0.f, 1.f, 2.f,
     -1.f},
    {"TouchingHoldsTheClock", false, false, false, false, false, false, true, 0.f, 1.f, 3.f, -1.f},
    {"AParticleIgnoresContacts", false, false, false, false, false, true, true, 0.f, 1.f, 0.9f,
     1.1f},
    {"HardLifetimeEndsARestingBullet", false, false, false, false, false, false, true, 2.5f, 1.f,
     2.4f, 2.6f},
};

class DespawnTable : public TrapTest, public ::testing::WithParamInterface<DespawnCase> {};

}  // namespace

TEST_P(DespawnTable, GoesBackToItsPoolAfterItsLifetime) {
    const DespawnCase& c = GetParam();
    GameObject* prefab = eng().CreateGameObject("Shell", true);
    if (c.hasParticle) {
        auto* effect = prefab->AddComponent<ParticleSystem>();
        // Start delay and start lifetime add up, 0.5 + 1.5 = 2, when the lifetime comes from the
        // effect. The duration of 3 is taken alone, without the delay.
        effect->main.startDelay = 0.5f;
        effect->main.startLifetime = 1.5f;
        effect->main.duration = 3.f;
    }
    if (c.restsOnGround) {
        prefab->AddComponent<SphereCollider>()->SetRadius(0.5f);
        prefab->AddComponent<Rigidbody>();
        GameObject* ground = Make("Ground");
        // The box is 1 high and centred at y = -0.5, so its top lies at y = 0. The shell, radius
        // 0.5, spawns at y = 0.52 and touches down after 0.02.
        ground->transform()->SetPosition({0.f, -0.5f, 0.f});
        ground->AddComponent<BoxCollider>()->SetSize({10.f, 1.f, 10.f});
    }
    auto* despawn = prefab->AddComponent<AutoDespawn>();
    despawn->particle = prefab->GetComponent<ParticleSystem>();
    despawn->isGetLifetimeFromPartical = c.lifetimeFromParticle;
    despawn->isGetDurationFromPartical = c.durationFromParticle;
    despawn->despawnImediately = c.holdImmediately;
    despawn->despawnDelay = c.holdDelay;
    despawn->isParticle = c.isParticle;
    despawn->hardLifetime = c.hardLifetime;

    GameObject* shell = SimplePool::Spawn(prefab, Vector3(0.f, 0.52f, 0.f), Quat::identity);
    ASSERT_NE(shell, nullptr);
    EXPECT_FLOAT_EQ(shell->GetComponent<AutoDespawn>()->MaxLifetime(), c.expectedLifetime);
    float t = 0.f;
    if (c.aliveAt >= 0.f) {
        StepSeconds(c.aliveAt);
        t = c.aliveAt;
        EXPECT_TRUE(shell->activeSelf()) << "still out at " << t;
    }
    // Both times count from the spawn, so the part already stepped is subtracted: 0.9 s and then
    // 0.2 s to reach 1.1 s. A row without an end looks 3 s past its first check, for example at 2
    // + 3 = 5 s.
    const float end = c.goneAt >= 0.f ? c.goneAt : t + 3.f;
    StepSeconds(end - t);
    EXPECT_EQ(shell->activeSelf(), c.goneAt < 0.f) << "at " << end;
    if (c.goneAt >= 0.f) {
        EXPECT_EQ(SimplePool::GetStackCount(prefab), 1) << "parked, not destroyed";
    }
}

INSTANTIATE_TEST_SUITE_P(Traps, DespawnTable, ::testing::ValuesIn(DESPAWN_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrapTest, DespawnOfAnObjectNoPoolMadeDestroysIt) {
    GameObject* go = Make("Loose");
    go->SetActive(false);  // the lifetime is read at creation
    go->AddComponent<AutoDespawn>()->duration = 0.1f;
    go->SetActive(true);
    // The Ref shows whether the object was destroyed, which an inactive but parked object would
    // not satisfy.
    Ref<GameObject> loose = go;
    StepSeconds(0.5f);
    EXPECT_FALSE(loose);
}

TEST_F(TrapTest, ReusedShellStartsItsClockAgain) {
    GameObject* prefab = eng().CreateGameObject("Shell", true);
    prefab->AddComponent<AutoDespawn>()->duration = 1.f;
    GameObject* first = SimplePool::Spawn(prefab, Vec3::zero, Quat::identity);
    StepSeconds(1.2f);
    ASSERT_FALSE(first->activeSelf());
    GameObject* again = SimplePool::Spawn(prefab, Vec3::zero, Quat::identity);
    EXPECT_EQ(again, first);
    // 0.8 s lies within a fresh lifetime of 1 s. A clock carried over from the first use would
    // stand at 2 s and end the shell early.
    StepSeconds(0.8f);
    EXPECT_TRUE(again->activeSelf());
}
