/*
 * Checks how the game manager publishes its shared instance, repairs stored sky and skin indexes,
 * and sets the frame rate and the time scale. Most tests write stored values first and then call
 * Make, which fills the database fields before the object enters the scene, because creation reads
 * both. Tests that go through several cases destroy each manager at once, so the next case starts
 * without a live one.
 */
#include <memory>
#include <optional>

#include "gameplay/GameplayTypes.h"
#include "gameplay/manager/GameManager.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/EngineFixture.h"

using Velmaro::Scripts::GameEntities::Database::BallGraphicDatabase;
using Velmaro::Scripts::GameEntities::Database::SkyboxDatabase;
using Velmaro::Scripts::Manager::GameManager;

namespace {

// Records what GameManager::Instance() reads at its own creation and first frame.
class InstanceProbe : public engine::Component {
public:
    void Awake() override {
        awoken = true;
        atAwake = GameManager::Instance();
    }
    void Start() override { atStart = GameManager::Instance(); }
    // Tells a null instance that was really read from an Awake that never ran, since atAwake is
    // null in both cases.
    bool awoken = false;
    GameManager* atAwake = nullptr;
    GameManager* atStart = nullptr;
};

class GameManagerTest : public EngineFixture {
protected:
    engine::HostSettings Settings() override {
        engine::HostSettings s;
        s.dataPath = TempDir();
        return s;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameplayTypes();
        // Three skies against four skins make index 3 valid for a skin but not for a sky, so a
        // check against the wrong list would show.
        for (int i = 0; i < 3; ++i)
            skies.skyboxes.push_back({nullptr, i});
        skins.graphicProperties.resize(4);
    }
    // A game manager whose creation runs after its fields are set, as a scene load does.
    GameManager* Make(bool withDatabases = true) {
        // The object is made outside the scene, which holds back its creation code until
        // PlaceInScene. Placed directly, the manager would wake inside AddComponent, before its
        // databases are set.
        engine::GameObject* go = eng().CreateGameObject("GameManager", true);
        auto* gm = go->AddComponent<GameManager>();
        if (withDatabases) {
            gm->skyboxDatabase = &skies;
            gm->graphicDatabase = &skins;
        }
        eng().PlaceInScene(go, nullptr);
        return gm;
    }
    SkyboxDatabase skies;
    BallGraphicDatabase skins;
};

TEST_F(GameManagerTest, InstanceIsSetAtTheEndOfCreationAndClearedOnDestroy) {
    EXPECT_EQ(GameManager::Instance(), nullptr);
    // This object is in the scene from the start, so components wake as they are added. The probe
    // goes first and therefore reads the instance before the manager has published itself.
    engine::GameObject* go = eng().CreateGameObject("Play");
    auto* probe = go->AddComponent<InstanceProbe>();
    auto* gm = go->AddComponent<GameManager>();
    ASSERT_TRUE(probe->awoken);
    EXPECT_EQ(probe->atAwake, nullptr) << "not there at another component's creation";
    EXPECT_EQ(GameManager::Instance(), gm);
    Step();
    EXPECT_EQ(probe->atStart, gm) << "there from the first frame on";

    engine::Destroy(go);
    // Destroy takes effect during the step, so the instance is checked only after it.
    Step();
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

TEST_F(GameManagerTest, ASecondManagerGoingAwayLeavesTheLiveOne) {
    GameManager* first = Make();
    GameManager* second = Make();
    // The later manager replaces the earlier one. When it is destroyed the instance becomes null
    // and does not go back to the first manager, which is still alive at that point.
    ASSERT_EQ(GameManager::Instance(), second);
    engine::DestroyImmediate(second->gameObject());
    EXPECT_EQ(GameManager::Instance(), nullptr) << "the one that was published is gone";
    engine::DestroyImmediate(first->gameObject());
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

struct StoredCase {
    std::optional<int> stored;  // none: the key is absent
    int expected;
};

TEST_F(GameManagerTest, StoredIndexesFallBackToAValidOne) {
    // 3 skies, 4 skins.
    const StoredCase skyCases[] = {{std::nullopt, 0}, {2, 2}, {0, 0}, {-1, 0},
                                   {-40, 0},          {3, 0}, {99, 0}};
    // An index past the end falls back to 0, not to the last entry: with four skins 3 is kept,
    // while 4 becomes 0.
    const StoredCase skinCases[] = {{std::nullopt, 0}, {3, 3}, {1, 1}, {-2, 0}, {4, 0}, {7, 0}};
    for (const StoredCase& c : skyCases) {
        // The number -999 only labels the case with no stored key in a failure trace.
        SCOPED_TRACE(c.stored.value_or(-999));
        // Removes what the case before stored; otherwise the case with an absent key would read an
        // old value.
        engine::PlayerPrefs::DeleteAll();
        if (c.stored) engine::PlayerPrefs::SetInt("_skybox", *c.stored);
        GameManager* gm = Make();
        EXPECT_EQ(gm->SkyboxIndex(), c.expected);
        engine::DestroyImmediate(gm->gameObject());
    }
    for (const StoredCase& c : skinCases) {
        SCOPED_TRACE(c.stored.value_or(-999));
        engine::PlayerPrefs::DeleteAll();
        if (c.stored) engine::PlayerPrefs::SetInt("_ballGraphic", *c.stored);
        GameManager* gm = Make();
        EXPECT_EQ(gm->BallGraphicIndex(), c.expected);
        engine::DestroyImmediate(gm->gameObject());
    }
}

// With no database there is no count to compare with, so a stored 5 is kept even though the count
// reads 0, while -5 still becomes 0.
TEST_F(GameManagerTest, WithoutDatabasesOnlyNegativeIndexesAreRefused) {
    engine::PlayerPrefs::SetInt("_skybox", 5);
    engine::PlayerPrefs::SetInt("_ballGraphic", -5);
    GameManager* gm = Make(false);
    EXPECT_EQ(gm->SkyboxIndex(), 5);
    EXPECT_EQ(gm->BallGraphicIndex(), 0);
    EXPECT_EQ(gm->SkyboxCount(), 0);
    EXPECT_EQ(gm->BallGraphicCount(), 0);
}

TEST_F(GameManagerTest, IndexSettersStoreEvenAnUnchangedValue) {
    engine::PlayerPrefs::SetInt("_skybox", 1);
    GameManager* gm = Make();
    ASSERT_EQ(gm->SkyboxIndex(), 1);
    // With the key gone but the index still 1 in memory, a setter that skipped equal values would
    // leave the key missing.
    engine::PlayerPrefs::DeleteKey("_skybox");
    gm->SetSkyboxIndex(1);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("_skybox"));
    gm->SetBallGraphicIndex(2);
    EXPECT_EQ(gm->BallGraphicIndex(), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("_ballGraphic", -1), 2);
    EXPECT_EQ(gm->SkyboxCount(), 3);
    EXPECT_EQ(gm->BallGraphicCount(), 4);
}

TEST_F(GameManagerTest, CreationClearsTheFlagAndFollowsTheScreenRate) {
    struct RateCase {
        int refresh;
        int expectedTarget;
    };
    for (RateCase c : {RateCase{60, 60}, RateCase{120, 120}, RateCase{0, -1}}) {
        SCOPED_TRACE(c.refresh);
        eng().settings.refreshRate = c.refresh;
        // A starting value that no case expects, so a creation that left the rate alone would fail
        // every case. A refresh rate of 0 gives a target of -1.
        engine::Application::SetTargetFrameRate(30);
        GameManager* gm = Make();
        EXPECT_EQ(engine::Application::targetFrameRate(), c.expectedTarget);
        EXPECT_FALSE(gm->HasPassedFirstLevel);
        EXPECT_FALSE(gm->IsControllable);
        EXPECT_FALSE(gm->IsWorldChoosen);
        engine::DestroyImmediate(gm->gameObject());
    }
}

TEST_F(GameManagerTest, PauseResumeSetsTheTimeScale) {
    GameManager* gm = Make();
    gm->PauseResume(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    // Besides being checked, this puts the time scale back to 1 before the test ends.
    gm->PauseResume(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(GameManagerTest, ReferencePropertiesHandOutTheirFields) {
    GameManager* gm = Make();
    EXPECT_EQ(gm->CameraGameController(), nullptr);
    EXPECT_EQ(gm->UIManager(), nullptr);
    EXPECT_EQ(gm->LevelGameManager(), nullptr);
    auto* cameras =
        gm->gameObject()->AddComponent<Velmaro::Scripts::Manager::CameraGameController>();
    // Set by hand after the null checks, to show that the accessor returns the field as it is now
    // and not a value kept from creation.
    gm->cameraGameController = cameras;
    EXPECT_EQ(gm->CameraGameController(), cameras);
    EXPECT_FLOAT_EQ(gm->endgameDelayDuration, 3.f);
    EXPECT_FLOAT_EQ(gm->switchGameModeDuration, 1.5f);
}

}  // namespace
