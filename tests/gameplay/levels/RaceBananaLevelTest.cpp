/*
 * Exercises race and banana levels on templates built in code, which are cloned so that a test can
 * alter the template first and then watch the instance. Race tests send colliders into the finish
 * line and read the arrival order and the player's place in it. Banana tests check what
 * instantiation spawns from markers and fields, and then what ReleaseLevel hands back to the pool.
 * The pool and active counts per template are shared between the levels of a test, so the order of
 * building, despawning and releasing decides the expected numbers.
 */
#include <cmath>
#include <vector>

#include "LevelFixture.h"
#include "gameplay/bots/BotController.h"
#include "gameplay/bots/WaypointNode.h"
#include "gameplay/entities/BallGraphics.h"
#include "gameplay/entities/BaseBallController.h"
#include "gameplay/levels/AsphaltLevel.h"
#include "gameplay/levels/BananaLevel.h"
#include "platform/core/Random.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/rx/ObservableTriggerTrigger.h"

using namespace engine;
using Velmaro::Scripts::GameEntities::BallGraphics;
using Velmaro::Scripts::GameEntities::BaseBallController;

namespace {

// Compares by distance, so 1e-4 bounds the length of the whole difference and not each axis on its
// own.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_LT(glm::distance(a, b), 1e-4f);
}
// The same rotation, whichever sign the quaternion carries.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negative give a dot product of -1, hence the absolute value. For unit
    // quaternions the dot is the cosine of half the angle between them, so 0.9999 lets through a
    // difference of about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(a, b)), 0.9999f);
}

// MakeRace() and MakeBananaTemplate() return templates whose fields a test can still change;
// Race() and MakeBanana() turn a template into a level. A change made to the template after
// cloning would come too late for the instance.
class RaceBananaLevelTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        bot = Resources::Get().Load<BotController>("templates/balls/BotBall");
        banana = Resources::Get().Load<PickUp>("templates/pieces/Banana");
        // A fatal failure in SetUp keeps the test body from running, so the tests use bot and
        // banana without checking them again.
        ASSERT_TRUE(bot && banana);
    }

    // A race template with its finish-line trigger.
    Levels::AsphaltLevel* MakeRace() {
        GameObject* root = Detached("Race", nullptr);
        auto* race = root->AddComponent<Levels::AsphaltLevel>();
        auto* line = Detached("FinishLine", root, {0.f, 0.f, 30.f});
        auto* trigger = line->AddComponent<BoxCollider>();
        // The rolling-ball test needs a trigger here: a solid box would stop the ball instead of
        // reporting that it entered.
        trigger->SetIsTrigger(true);
        race->finishLineCollider = trigger;
        race->waypointContainer = Detached("Waypoints", root)->transform();
        race->startPoints = {Detached("Start0", root)->transform(),
                             Detached("Start1", root, {2.f, 0.f, 0.f})->transform()};
        race->firstCheckPoint = root->transform();
        return race;
    }
    // Cloned at the origin, so the finish line of the instance stands at z = 30, which the
    // rolling-ball test counts on.
    Levels::AsphaltLevel* Race() {
        return Instantiate(MakeRace()->gameObject(), Vec3::zero, Quat::identity)
            ->GetComponent<Levels::AsphaltLevel>();
    }
    // A ball of the scene: the player's when tagged "Player", else a bot.
    Collider* Ball(const std::string& tag) {
        GameObject* go = eng().CreateGameObject(tag + "Ball");
        go->SetTag(tag);
        go->AddComponent<BaseBallController>();
        // Returns the collider because that is what a trigger reports and what Cross() takes. The
        // ball component sits on the same object, where the level looks for it.
        return go->AddComponent<SphereCollider>();
    }
    // Physics telling the finish line that a collider entered it.
    static void Cross(Levels::AsphaltLevel* race, Collider* other) {
        // MakeRace() puts no ObservableTriggerTrigger on the line, so this relies on one having
        // been attached by the time the level is instantiated. Calling the handler directly skips
        // the physics step, which lets a test fix the exact arrival order and send the same ball
        // in twice.
        race->finishLineCollider->gameObject()
            ->GetComponent<ObservableTriggerTrigger>()
            ->OnTriggerEnter(other);
    }

    // A banana level template: a checkpoint, coins and keys, a waypoint graph and banana markers.
    Levels::BananaLevel* MakeBananaTemplate(int markers = 3, int coins = 2, int keys = 1) {
        GameObject* root = Detached("BananaLevel", nullptr);
        auto* level = root->AddComponent<Levels::BananaLevel>();
        auto* coinParent = Detached("Coins", root);
        for (int i = 0; i < coins; ++i)
            Detached("Coin" + std::to_string(i), coinParent, {1.f, 0.f, 2.f + i});
        auto* keyParent = Detached("Keys", root);
        for (int i = 0; i < keys; ++i)
            Detached("Key" + std::to_string(i), keyParent, {-1.f, 0.f, 10.f + i});
        auto* checkPoints = Detached("CheckPoints", root);
        CloneMap map;
        // A copy goes into the level and the checkpoint template stays where it is, so one test
        // can build several level templates.
        GameObject* cp = CloneTree(checkPoint, &map);
        cp->transform()->SetParent(checkPoints->transform(), false);
        cp->transform()->SetLocalPosition({0.f, 0.5f, 3.f});
        auto* waypoints = Detached("Waypoints", root);
        for (int i = 0; i < 3; ++i)
            Detached("Node" + std::to_string(i), waypoints, {0.f, 0.f, 10.f * (i + 1)})
                ->AddComponent<WaypointNode>();
        auto* bananas = Detached("Bananas", root);
        for (int i = 0; i < markers; ++i) {
            GameObject* m = Detached("Marker" + std::to_string(i), bananas, {2.f * i, 0.f, 5.f});
            // Each marker differs in position and turn: marker 2 stands at x = 4 turned by 60
            // degrees. A banana put on the wrong marker, or one that loses its rotation, therefore
            // fails the pose check.
            m->transform()->SetLocalRotation(Quat::Euler(0.f, 30.f * i, 0.f));
        }
        // The prefabs, the bot, the banana and the skin database lie outside this tree, while the
        // other fields point at objects under root. maxBotCount is left at its default, for which
        // the tests expect six bots.
        level->coinsParent = coinParent->transform();
        level->keysParent = keyParent->transform();
        level->checkPointParent = checkPoints->transform();
        level->firstCheckPoint = cp->transform();
        level->coinPrefab = coin;
        level->keyPrefab = key;
        level->bananaPickUp = banana;
        level->botController = bot;
        level->waypointContainer = waypoints->transform();
        level->bananaContainer = bananas->transform();
        level->ballGraphicDatabase = skins;
        level->botContainer = Detached("Bots", root)->transform();
        return level;
    }
    // At the default position the first checkpoint lands at (10, 0.5, 3), so mixing up local and
    // world coordinates shows in the position checks.
    Levels::BananaLevel* MakeBanana(Levels::BananaLevel* tpl,
                                    const Vector3& at = Vector3(10.f, 0.f, 0.f)) {
        return Instantiate(tpl->gameObject(), at, Quat::identity)
            ->GetComponent<Levels::BananaLevel>();
    }
    // Looks only at direct children of botContainer and needs that field set; the test that clears
    // it walks the level's own children instead.
    static std::vector<BotController*> Bots(Levels::BananaLevel* level) {
        std::vector<BotController*> out;
        for (Transform* c : level->botContainer->children())
            if (auto* b = c->gameObject()->GetComponent<BotController>()) out.push_back(b);
        return out;
    }

    BotController* bot = nullptr;
    PickUp* banana = nullptr;
};

// ---- Race arrivals

TEST_F(RaceBananaLevelTest, RankIsThePlayersLatestPlaceInTheArrivalOrder) {
    Levels::AsphaltLevel* race = Race();
    Collider* player = Ball("Player");
    Collider* botA = Ball("Enemy");
    Collider* botB = Ball("Enemy");

    EXPECT_EQ(race->GetPlayerRank(), -1) << "nobody crossed";
    Cross(race, botA);
    EXPECT_EQ(race->GetPlayerRank(), -1) << "the player never crossed";
    Cross(race, player);
    // The order is now bot A, player. The rank is a zero-based index into that list, so one ball
    // ahead gives 1.
    EXPECT_EQ(race->GetPlayerRank(), 1) << "a bot before the player";
    Cross(race, botB);
    Cross(race, player);
    // The list is now bot A, player, bot B, player. The player stands at indices 1 and 3, and the
    // last one counts. Repeated crossings are kept as entries of their own, which is why the size
    // below is 4 with three balls.
    EXPECT_EQ(race->GetPlayerRank(), 3) << "the later crossing places the player";
    ASSERT_EQ(race->RacerBalls().size(), 4u);
    EXPECT_EQ(race->RacerBalls()[0].get(), botA->gameObject()->GetComponent<BaseBallController>());
}

TEST_F(RaceBananaLevelTest, OnlyBallsOnTheEnteringObjectAreRecorded) {
    Levels::AsphaltLevel* race = Race();
    GameObject* plain = eng().CreateGameObject("Crate");
    // The tag alone must not make an arrival, or a tagged prop would be ranked as the player.
    plain->SetTag("Player");  // tagged, but not a ball
    Cross(race, plain->AddComponent<BoxCollider>());
    // A ball component on the parent of the collider does not count either.
    GameObject* parent = eng().CreateGameObject("Parent");
    parent->AddComponent<BaseBallController>();
    GameObject* child = eng().CreateGameObject("Child");
    child->transform()->SetParent(parent->transform(), false);
    Cross(race, child->AddComponent<SphereCollider>());
    // A null collider has to be ignored like the other two and must not add an empty entry.
    Cross(race, nullptr);
    EXPECT_TRUE(race->RacerBalls().empty());
    EXPECT_EQ(race->GetPlayerRank(), -1);
}

TEST_F(RaceBananaLevelTest, ARealBallRollingThroughTheFinishLineIsRecorded) {
    Levels::AsphaltLevel* race = Race();
    Collider* player = Ball("Player");
    player->transform()->SetPosition({0.f, 0.f, 26.f});
    auto* body = player->gameObject()->AddComponent<Rigidbody>();
    // The race template has no ground, so gravity would pull the ball down and away from the line.
    body->SetUseGravity(false);
    body->SetVelocity({0.f, 0.f, 10.f});
    // At 60 steps a second this is one second of travel: from z = 26 at 10 units a second the ball
    // reaches about z = 36, well past the line at 30. It overlaps the trigger for several steps
    // but must be recorded once, on entering.
    Step(60);
    EXPECT_EQ(race->RacerBalls().size(), 1u);
    EXPECT_EQ(race->GetPlayerRank(), 0);
}

TEST_F(RaceBananaLevelTest, ARaceWithoutAFinishLineStillBuildsAndRanksNobody) {
    Levels::AsphaltLevel* tpl = MakeRace();
    // Cleared on the template before cloning, so the instance has to build without anything to
    // listen to.
    tpl->finishLineCollider = nullptr;
    auto* race = Instantiate(tpl->gameObject(), Vec3::zero, Quat::identity)
                     ->GetComponent<Levels::AsphaltLevel>();
    EXPECT_EQ(race->GetPlayerRank(), -1);
    EXPECT_FALSE(Logged(LogLevel::Error, ""));
}

TEST_F(RaceBananaLevelTest, ARaceLevelLoadsWithItsEditorFields) {
    Levels::AsphaltLevel* tpl = MakeRace();
    EXPECT_EQ(tpl->WaypointContainer(), tpl->waypointContainer.get());
    ASSERT_EQ(tpl->StartPoints().size(), 2u);
    const TypeInfo* info = TypeRegistry::Get().Find("AsphaltLevel");
    ASSERT_NE(info, nullptr);
    // coinsParent is a field of the base level type, so finding it through AsphaltLevel shows that
    // the lookup reaches inherited fields too.
    for (const char* f : {"waypointContainer", "startPoints", "finishLineCollider", "coinsParent"})
        EXPECT_NE(info->FindField(f), nullptr) << f;
}

// ---- Banana level skins

TEST_F(RaceBananaLevelTest, ARepeatedDrawIsBumpedWithoutBeingKept) {
    MakeGameManager();
    Levels::BananaLevel* tpl = MakeBananaTemplate();
    // With no bots to dress, building the level draws no skin, so the index is still -1 when the
    // draws below begin.
    tpl->maxBotCount = 0;
    Levels::BananaLevel* level = MakeBanana(tpl);
    EXPECT_EQ(level->CurrentIndex(), -1);
    std::vector<int> got;
    for (int drawn : {2, 2, 3})
        got.push_back(level->ChooseSkinIndex(drawn, 4));
    // With four skins the first 2 is new, so it is returned and kept. The second 2 repeats the
    // kept index and comes back as 3, but 2 stays kept. The drawn 3 therefore differs from the
    // kept 2 and is returned as it is; had the bumped 3 been kept, this draw would have been
    // bumped to 0.
    EXPECT_EQ(got, (std::vector<int>{2, 3, 3}));
    EXPECT_EQ(level->CurrentIndex(), 3);
    // The kept index is 3, so drawing 3 again gives (3 + 1) modulo 4, which is 0. The kept index
    // stays 3, as the last check of this test confirms.
    EXPECT_EQ(level->ChooseSkinIndex(3, 4), 0) << "the bump wraps around";
    EXPECT_EQ(level->ChooseSkinIndex(0, 0), -1) << "no skins, no index";
    EXPECT_EQ(level->CurrentIndex(), 3);
}

// ---- Banana level set-up

TEST_F(RaceBananaLevelTest, BotsStartTogetherAtTheFirstCheckPointOnTheLevelsGraph) {
    MakeGameManager();
    // A fixed seed makes the random draws repeat from run to run, so a failure can be reproduced.
    Random::InitState(7);
    Levels::BananaLevel* level = MakeBanana(MakeBananaTemplate());
    std::vector<BotController*> bots = Bots(level);
    ASSERT_EQ(bots.size(), 6u);
    const Vector3 start = level->FirstCheckPoint()->position();
    for (BotController* b : bots) {
        ExpectNear(b->transform()->position(), start);
        ExpectSameRotation(b->transform()->rotation(), Quat::identity);
        EXPECT_TRUE(b->gameObject()->activeInHierarchy());
        // Order matters as well as count: waypoint i must be the node on child i of this
        // instance's own container, not the one on the template.
        ASSERT_EQ(b->waypoints.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(b->waypoints[i].get(), level->waypointContainer->GetChild(static_cast<int>(i))
                                                 ->gameObject()
                                                 ->GetComponent<WaypointNode>());
        // Dressed in one of the database's skins.
        const Mesh* mesh = b->ballGraphics->ballMesh->mesh();
        // The skin drawn is not known here, so the bot's mesh is compared with the static part of
        // every entry in the database. Entries that come back null are skipped.
        bool known = false;
        for (int i = 0; i < skins->Size(); ++i)
            if (const BallGraphicProperty* p = skins->GetBallGraphic(i))
                known = known || p->StaticPart() == mesh;
        EXPECT_TRUE(known);
    }
    EXPECT_GE(level->CurrentIndex(), 0);
    EXPECT_LT(level->CurrentIndex(), skins->Size());
}

TEST_F(RaceBananaLevelTest, AnEmptyOrMissingSkinDatabaseLeavesTheBotsLooksAlone) {
    MakeGameManager();
    BallGraphicDatabase empty;
    // The mesh of the bot template is the reference: a bot that was not dressed must still show
    // it.
    const Mesh* before = bot->ballGraphics->ballMesh->mesh();
    // The cast gives both list elements the same pointer type; with a bare nullptr the element
    // type of the list could not be deduced.
    for (BallGraphicDatabase* db : {&empty, static_cast<BallGraphicDatabase*>(nullptr)}) {
        SCOPED_TRACE(db ? "empty" : "missing");
        Levels::BananaLevel* tpl = MakeBananaTemplate();
        tpl->ballGraphicDatabase = db;
        Levels::BananaLevel* level = MakeBanana(tpl);
        std::vector<BotController*> bots = Bots(level);
        ASSERT_EQ(bots.size(), 6u);
        for (BotController* b : bots)
            EXPECT_EQ(b->ballGraphics->ballMesh->mesh(), before);
        EXPECT_EQ(level->CurrentIndex(), -1);
        // Level and template both go before the next pass, so neither is left pointing at the
        // local database when that goes out of scope.
        DestroyImmediate(level->gameObject());
        DestroyImmediate(tpl->gameObject());
    }
    EXPECT_FALSE(Logged(LogLevel::Error, ""));
}

TEST_F(RaceBananaLevelTest, EachBananaMarkerGetsABananaAtItsPose) {
    MakeGameManager();
    Levels::BananaLevel* level = MakeBanana(MakeBananaTemplate(3));
    const std::vector<Transform*> markers = level->bananaContainer->children();
    ASSERT_EQ(level->BananaPickUps().size(), 3u);
    for (size_t i = 0; i < markers.size(); ++i) {
        // Pickups are listed in marker order, so the same index addresses a banana and its marker.
        PickUp* b = level->BananaPickUps()[i].get();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->PickUpType, PickUpType::Banana);
        EXPECT_EQ(b->transform()->parent(), markers[i]);
        ExpectNear(b->transform()->position(), markers[i]->position());
        ExpectSameRotation(b->transform()->rotation(), markers[i]->rotation());
        EXPECT_TRUE(b->gameObject()->activeInHierarchy());
    }
    // These counts are per template and cover the whole scene: three markers here, plus the two
    // coins and one key that MakeBananaTemplate() adds by default.
    EXPECT_EQ(ActiveCount(banana), 3);
    EXPECT_EQ(ActiveCount(coin), 2);
    EXPECT_EQ(ActiveCount(key), 1);
}

TEST_F(RaceBananaLevelTest, ReleaseReturnsTheBananasCoinsAndKeysButKeepsTheBots) {
    MakeGameManager();
    Levels::BananaLevel* level = MakeBanana(MakeBananaTemplate(3));
    // Copied before the release, because ReleaseLevel() empties the level's own list and the
    // parked bananas are examined afterwards.
    const std::vector<Ref<PickUp>> bananas = level->BananaPickUps();

    level->ReleaseLevel();

    EXPECT_TRUE(level->BananaPickUps().empty());
    EXPECT_EQ(ActiveCount(banana), 0);
    EXPECT_EQ(ActiveCount(coin), 0);
    EXPECT_EQ(ActiveCount(key), 0);
    // Released pieces are not destroyed but wait on a stack per template, so each stack must hold
    // exactly as many as were active before.
    EXPECT_EQ(SimplePool::GetStackCount(banana->gameObject()), 3);
    EXPECT_EQ(SimplePool::GetStackCount(coin->gameObject()), 2);
    EXPECT_EQ(SimplePool::GetStackCount(key->gameObject()), 1);
    for (const Ref<PickUp>& b : bananas)
        EXPECT_EQ(b->transform()->parent(), PickUpContainer::InstanceTransform())
            << "parked off the level, so destroying the level does not take it";
    EXPECT_EQ(Bots(level).size(), 6u) << "bots stay with the level";
    // The template sets no lock gate, so null is accepted; a level that does have one must leave
    // it active after release.
    EXPECT_TRUE(level->lockGate.get() == nullptr || level->lockGate->activeSelf());

    level->ReleaseLevel();  // a second release gives nothing back twice
    EXPECT_EQ(SimplePool::GetStackCount(banana->gameObject()), 3);

    // A banana still parented to the level would be destroyed here along with it, and the pool
    // would later hand out a dead object.
    DestroyImmediate(level->gameObject());
    for (const Ref<PickUp>& b : bananas)
        EXPECT_NE(b.get(), nullptr) << "destroying the level left the parked bananas alone";
    EXPECT_EQ(SimplePool::GetStackCount(banana->gameObject()), 3);
}

TEST_F(RaceBananaLevelTest, ACollectedBananaReusedElsewhereIsNotTakenBackAtRelease) {
    MakeGameManager();
    Levels::BananaLevel* first = MakeBanana(MakeBananaTemplate(2));
    PickUp* eaten = first->BananaPickUps()[0].get();
    eaten->DespawnSelf();  // collected and parked
    EXPECT_EQ(SimplePool::GetStackCount(banana->gameObject()), 1);

    // The next level draws the parked banana out again.
    Levels::BananaLevel* second = MakeBanana(MakeBananaTemplate(1), {40.f, 0.f, 0.f});
    // The stack held just this one banana, so the second level must get the very same object, now
    // hanging under its own marker.
    ASSERT_EQ(second->BananaPickUps()[0].get(), eaten);

    // The first level made this banana but no longer owns it. Taking it back now would pull it out
    // of the second level while it is in use.
    first->ReleaseLevel();
    EXPECT_TRUE(eaten->gameObject()->activeSelf()) << "still the second level's banana";
    EXPECT_EQ(eaten->transform()->parent(), second->bananaContainer->GetChild(0));
    // The stack went from 1 to 0 when the second level drew the banana, and is back at 1 with the
    // first level's other one.
    EXPECT_EQ(SimplePool::GetStackCount(banana->gameObject()), 1);

    second->ReleaseLevel();
    EXPECT_FALSE(eaten->gameObject()->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(banana->gameObject()), 2);
}

TEST_F(RaceBananaLevelTest, ABananaLevelWithoutItsPiecesBuildsQuietly) {
    MakeGameManager();
    Levels::BananaLevel* tpl = MakeBananaTemplate();
    // All three are cleared on the template, so spawning bots and bananas has to be skipped
    // quietly, and the release further down has nothing of theirs to return.
    tpl->botController = nullptr;
    tpl->bananaPickUp = nullptr;
    tpl->waypointContainer = nullptr;
    Levels::BananaLevel* level = MakeBanana(tpl);
    EXPECT_TRUE(level->BananaPickUps().empty());
    EXPECT_TRUE(Bots(level).empty());
    level->ReleaseLevel();

    // Bots without a graph or a checkpoint: still spawned, on the level, knowing no nodes.
    Levels::BananaLevel* bare = MakeBananaTemplate(0);
    bare->waypointContainer = nullptr;
    bare->firstCheckPoint = nullptr;
    // Without a container the bots hang directly under the level, so they are counted among its
    // children below and not with Bots().
    bare->botContainer = nullptr;
    // Two differs from the default of six, so the count at the end also shows that this field is
    // obeyed.
    bare->maxBotCount = 2;
    Levels::BananaLevel* level2 = MakeBanana(bare, {5.f, 0.f, 0.f});
    int n = 0;
    for (Transform* c : level2->transform()->children())
        if (auto* b = c->gameObject()->GetComponent<BotController>()) {
            ++n;
            EXPECT_TRUE(b->waypoints.empty());
            // With no first checkpoint to start from, the bots fall back to the level's own
            // position, here (5, 0, 0).
            ExpectNear(b->transform()->position(), level2->transform()->position());
        }
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(Logged(LogLevel::Error, ""));
}

// Looks at the loaded template itself, since the bananas of the other tests are cloned from it and
// take over its kind, trigger and tag.
TEST_F(RaceBananaLevelTest, TheShippedBananaIsABananaPickUp) {
    EXPECT_EQ(banana->PickUpType, PickUpType::Banana);
    ASSERT_NE(banana->pickUpCollider.get(), nullptr);
    EXPECT_TRUE(banana->pickUpCollider->isTrigger());
    EXPECT_TRUE(banana->gameObject()->CompareTag("PickUp"));
}

}  // namespace
