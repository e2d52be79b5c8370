/*
 * Exercises a pool that parks and reuses clones per template, and a singleton that is made on
 * demand. The pool tests spawn from a template, park the clones and check which object comes back,
 * its number and the queue length. The pool is static state, so the fixture clears it before and
 * after each test. The singleton tests follow one service through creation, a duplicate and a
 * scene unload. Destruction is read through weak references, after a step or an unload has let it
 * happen.
 */
#include "framework/app/Singleton.h"
#include "framework/pool/EffectContainer.h"
#include "framework/pool/SimplePool.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Coin : public Component {
public:
    int value = 1;
    static void Reflect(TypeBuilder<Coin>& t) { t.Field("value", &Coin::value); }
};

// Shared by the whole file, so a test that fills it must empty it again, or later clones would go
// on spawning.
std::vector<GameObject*> g_spawnInAwake;

// Spawns from other templates while being made, as an effect that brings its own sparks would.
class SpawnsInAwake : public Component {
public:
    static void Reflect(TypeBuilder<SpawnsInAwake>&) {}
    void Awake() override {
        // The listed templates must not carry this component themselves, or each spawn would start
        // the loop again without end.
        for (GameObject* t : g_spawnInAwake)
            SimplePool::Spawn(t);
    }
};

class PoolTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterType<Coin>("PoolTestCoin");
        RegisterType<SpawnsInAwake>("PoolTestSpawnsInAwake");
        SimplePool::ClearPool();
        prefab = eng().CreateGameObject("Coin", true);
        // 5 differs from the default of 1, so a clone that reads 5 must have copied the template's
        // field.
        prefab->AddComponent<Coin>()->value = 5;
    }
    void TearDown() override {
        // The pool goes first, while the base fixture is still up.
        SimplePool::ClearPool();
        EngineFixture::TearDown();
    }
    GameObject* prefab = nullptr;
};

TEST_F(PoolTest, ClonesAreNumberedAndTheOldestParkedOneIsReusedAtTheNewPose) {
    GameObject* a = SimplePool::Spawn(prefab, Vector3(1, 0, 0), Quat::identity);
    GameObject* b = SimplePool::Spawn(prefab);
    EXPECT_EQ(a->name(), "Coin (1)");
    EXPECT_EQ(b->name(), "Coin (2)");
    // Parked in the order b, a: first out gives b, where a stack would give a.
    SimplePool::Despawn(b);
    SimplePool::Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 2);
    GameObject* again = SimplePool::Spawn(prefab, Vector3(0, 7, 0), Quat::identity);
    EXPECT_EQ(again, b) << "first in, first out";
    EXPECT_TRUE(again->activeSelf());
    EXPECT_FLOAT_EQ(again->transform()->position().y, 7.f);
    EXPECT_EQ(again->name(), "Coin (2)");
}

TEST_F(PoolTest, DoubleDespawnQueuesOnce) {
    GameObject* a = SimplePool::Spawn(prefab);
    SimplePool::Despawn(a);
    // Had this queued a again, both spawns below would return a. Instead the second finds the
    // queue empty and makes clone number 2.
    SimplePool::Despawn(a);
    GameObject* first = SimplePool::Spawn(prefab);
    GameObject* second = SimplePool::Spawn(prefab);
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);
    EXPECT_EQ(second->name(), "Coin (2)");
}

TEST_F(PoolTest, DespawningAnObjectNoPoolMadeLogsAndDestroysIt) {
    GameObject* stranger = Instantiate(prefab);
    stranger->SetName("Stranger");
    Ref<GameObject> r(stranger);
    SimplePool::Despawn(stranger);
    EXPECT_TRUE(Logged(LogLevel::Info,
                       "Object 'Stranger' wasn't spawned from a pool. Destroying it instead."));
    Step();
    EXPECT_FALSE(r);
}

TEST_F(PoolTest, DestroyedMembersAreSkippedAndNumbersGoOn) {
    Scene* level = eng().CreateScene("level");
    // The level must be active before the spawn, so that the clone and the holder land in it and
    // die with it.
    eng().SetActiveScene(level);
    GameObject* a = SimplePool::Spawn(prefab);
    SimplePool::Despawn(a);
    Ref<EffectContainer> holder(EffectContainer::Instance());
    EXPECT_EQ(holder->gameObject()->name(), "EffectContainer");
    eng().UnloadScene(level);  // the parked coin and the holder go with the scene
    eng().SetActiveScene(eng().CreateScene("next"));
    GameObject* b = SimplePool::Spawn(prefab);
    ASSERT_NE(b, nullptr);
    // The queue holds one dead entry, so Spawn passes over it and makes a clone. Numbering goes on
    // after 1 and does not start over.
    EXPECT_EQ(b->name(), "Coin (2)");
    EXPECT_FALSE(holder);
    EXPECT_NE(EffectContainer::Instance(), nullptr);
}

TEST_F(PoolTest, PreloadReusesParkedOnesAndParksAllInOrder) {
    GameObject* parent = eng().CreateGameObject("parent");
    GameObject* p1 = SimplePool::Spawn(prefab);
    GameObject* p2 = SimplePool::Spawn(prefab);
    SimplePool::Despawn(p1);
    SimplePool::Despawn(p2);
    // Two parked clones come out first and three are made, 2 + 3 = 5. All five are then parked in
    // the order of the list, so the next Spawn gives p1.
    auto got = SimplePool::Preload(prefab, 5, parent->transform());
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0], p1);
    EXPECT_EQ(got[1], p2);
    EXPECT_EQ(got[4]->name(), "Coin (5)");
    EXPECT_EQ(parent->transform()->childCount(), 5);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 5);
    EXPECT_EQ(SimplePool::Spawn(prefab), p1);
    EXPECT_TRUE(SimplePool::Preload(prefab, 0).empty());
    EXPECT_TRUE(SimplePool::Preload(prefab, -3).empty());
}

TEST_F(PoolTest, MissingTemplatesAndComponentSpawns) {
    // The cast settles the overload, since Spawn also takes a component pointer.
    EXPECT_EQ(SimplePool::Spawn(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Warning, "missing template"));
    EXPECT_EQ(SimplePool::GetStackCount(nullptr), 0);
    EXPECT_EQ(SimplePool::GetStackCount(eng().CreateGameObject("never", true)), 0);
    // Spawning by component returns the clone's matching component, not the template's own.
    Coin* c = SimplePool::Spawn(prefab->GetComponent<Coin>(), Vector3(0, 1, 0), Quat::identity);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->value, 5);
    EXPECT_NE(c->gameObject(), prefab);
}

// New pools made by a clone's Awake, inside the Spawn that makes the clone, must not move the
// pool that is still filling in that clone.
TEST_F(PoolTest, PoolsMadeWhileACloneWakesLeaveItsPoolIntact) {
    GameObject* effect = eng().CreateGameObject("Effect", true);
    effect->AddComponent<SpawnsInAwake>();
    // Eight more pools appear inside a single Spawn, which makes it likely that a container that
    // relocates on growth would do so.
    for (int i = 0; i < 8; ++i)
        g_spawnInAwake.push_back(eng().CreateGameObject("Spark" + std::to_string(i), true));
    GameObject* a = SimplePool::Spawn(effect);
    // Emptied now so that b wakes without sparks and no later test sees the list.
    g_spawnInAwake.clear();
    GameObject* b = SimplePool::Spawn(effect);
    EXPECT_EQ(a->name(), "Effect (1)");
    EXPECT_EQ(b->name(), "Effect (2)");
    // A clone that its pool lost track of would be logged and destroyed here, and the count would
    // fall short of 2.
    SimplePool::Despawn(a);
    SimplePool::Despawn(b);
    EXPECT_EQ(SimplePool::GetStackCount(effect), 2);
    EXPECT_FALSE(Logged(LogLevel::Info, "wasn't spawned from a pool"));
}

class Service : public Singleton<Service> {
public:
    // Counted per instance, so it tells whether the kept one was awakened a second time.
    int awakes = 0;
    void OnAwake() override { ++awakes; }
};

class SingletonTest : public EngineFixture {};

TEST_F(SingletonTest, CreatedOnDemandStoredAndDuplicatesDestroyThemselves) {
    Service* s = Singleton<Service>::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->awakes, 1);
    EXPECT_EQ(s->gameObject()->scene(), eng().dontDestroyScene());
    EXPECT_EQ(Singleton<Service>::Instance(), s);
    GameObject* dup = eng().CreateGameObject("dup");
    dup->AddComponent<Service>();
    Ref<GameObject> rd(dup);
    Step();
    EXPECT_FALSE(rd) << "a later duplicate destroys its whole object";
    EXPECT_EQ(Singleton<Service>::Instance(), s);
    EXPECT_EQ(s->awakes, 1);
}

TEST_F(SingletonTest, AnInstanceInTheSceneIsFoundAndKeptAcrossLoads) {
    Scene* level = eng().CreateScene("level");
    eng().SetActiveScene(level);
    // Made while another instance is stored elsewhere would destroy itself; start clean.
    GameObject* go = eng().CreateGameObject("svc");
    Service* placed = go->AddComponent<Service>();
    // Had Instance() made its own service, the pointers would differ.
    EXPECT_EQ(Singleton<Service>::Instance(), placed);
    EXPECT_EQ(placed->awakes, 1);
    // The unload takes along whatever still belongs to the level, so the service must have left it
    // by now.
    eng().UnloadScene(level);
    EXPECT_EQ(Singleton<Service>::Instance(), placed) << "it survives the scene";
}

}  // namespace
