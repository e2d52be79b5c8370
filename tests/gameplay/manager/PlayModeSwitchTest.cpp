/*
 * Exercises the switch between the standard level chain and a special mode's single level, first
 * on a bare GameplayModeManager and then inside the launched play scene. The scene cases that need
 * a race build one by hand, give the chain a database holding it, start a switch and let game time
 * run. They then read the outcome from the mode switch, the game manager, LevelCreator, the
 * cameras and the coins in the world. Elapsed time carries meaning: 0.5 s after a request nothing
 * has changed yet, at 1.5 s the new level is in place without steering, and at 2.6 s it is
 * playable.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/pool/SimplePool.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/database/LevelDatabase.h"
#include "gameplay/entities/BallController.h"
#include "gameplay/levels/BaseLevel.h"
#include "gameplay/levels/PickUp.h"
#include "gameplay/manager/BallSpawnerGameManager.h"
#include "gameplay/manager/CameraGameController.h"
#include "gameplay/manager/GameplayModeManager.h"
#include "gameplay/manager/LevelCreator.h"
#include "gameplay/manager/LevelGameManager.h"
#include "platform/core/Transform.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/EngineFixture.h"
#include "ui/MenuSceneFixture.h"

namespace {

using Velmaro::Scripts::GameEntities::Database::LevelDatabase;
using Velmaro::Scripts::GameEntities::Levels::BaseLevel;
using Velmaro::Scripts::GameEntities::Player::BallController;
using Velmaro::Scripts::Manager::CameraGameController;
using Velmaro::Scripts::Manager::GameplayMode;
using Velmaro::Scripts::Manager::GameplayModeManager;
using Velmaro::Scripts::Manager::LevelGameManager;
using SwitchState = GameplayModeManager::SwitchState;

float Distance(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::distance(a, b);
}

// Needs only the engine fixture: these cases create the component or the scene text themselves,
// without the play scene.
class ModeManagerUnitTest : public EngineFixture {};

// Each mode's level goes to its own position; the standard chain has none.
TEST_F(ModeManagerUnitTest, SpawnPositionsAndLoadProgress) {
    engine::GameObject* go = eng().CreateGameObject("Modes");
    auto* modes = go->AddComponent<GameplayModeManager>();
    const struct {
        GameplayMode mode;
        // A pointer to member lets one row name both the mode to ask for and the field whose value
        // must come back.
        engine::Vector3 GameplayModeManager::*field;
    } rows[] = {
        {GameplayMode::Football, &GameplayModeManager::footBallPosition},
        {GameplayMode::Racing, &GameplayModeManager::racingPosition},
        {GameplayMode::Fading, &GameplayModeManager::fadingPosition},
        {GameplayMode::Timing, &GameplayModeManager::timingPosition},
        {GameplayMode::Apple, &GameplayModeManager::applePosition},
        {GameplayMode::Bonus, &GameplayModeManager::bonusPosition},
        {GameplayMode::Random, &GameplayModeManager::randomPosition},
    };
    // x grows by one per row, so the positions run from (1, 2, 3) to (7, 2, 3) and no two are
    // alike. A mode wired to another mode's field then gives a visibly wrong vector.
    float x = 1.f;
    for (const auto& row : rows)
        modes->*row.field = engine::Vector3(x++, 2.f, 3.f);
    // Reading starts once the whole table is written, so a mixed-up lookup meets a set and
    // different value instead of a default.
    for (const auto& row : rows)
        EXPECT_EQ(modes->GetLevelSpawnPosition(row.mode), modes->*row.field)
            << static_cast<int>(row.mode);
    // No row of the table uses this field. It gets a nonzero value so that a Standard or unknown
    // mode falling through to it would differ from the expected zero vector.
    modes->asphaltPosition = engine::Vector3(9.f);
    EXPECT_EQ(modes->GetLevelSpawnPosition(GameplayMode::Standard), engine::Vector3(0.f));
    EXPECT_EQ(modes->GetLevelSpawnPosition(static_cast<GameplayMode>(42)), engine::Vector3(0.f));

    // A raw report of 0.9 counts as complete, so progress is the report divided by 0.9: 0.45 / 0.9
    // = 0.5 and 0.9 / 0.9 = 1.
    modes->Report(0.45f);
    EXPECT_FLOAT_EQ(modes->LoadSceneProgress(), 0.5f);
    modes->Report(0.9f);
    EXPECT_FLOAT_EQ(modes->LoadSceneProgress(), 1.f);
}

// Scene data names the modes as the player reads them; a name that is no mode is refused.
TEST_F(ModeManagerUnitTest, SceneDataNamesTheModes) {
    // Makes the gameplay types known before a scene text names one of them.
    RegisterGameplayTypes();
    // The order is part of the check: the index of a name is compared with the integer value of
    // the parsed mode, so Standard must be 0 and Random 7. A new mode inserted in the middle of
    // the enum shifts the rest.
    const char* names[] = {"Standard", "Football", "Racing", "Fading",
                           "Timing",   "Apple",    "Bonus",  "Random"};
    for (int i = 0; i < 8; ++i) {
        // Builds a scene of one object with one component; i = 1 yields "GameMode": "Football".
        const std::string text =
            std::string(R"({"objects": [{"id": 1, "name": "Spawner", "components": [)") +
            R"({"type": "BallSpawnerGameManager", "fields": {"GameMode": ")" + names[i] +
            R"("}}]}]})";
        std::vector<engine::GameObject*> roots = engine::SceneFile::BuildTrees(
            engine::SceneFile::Parse(text, "modes.json"), "modes.json");
        // Fatal on purpose, because the next statement indexes roots[0].
        ASSERT_EQ(roots.size(), 1u) << names[i];
        auto* spawner = roots[0]->GetComponent<Velmaro::Scripts::Manager::BallSpawnerGameManager>();
        ASSERT_NE(spawner, nullptr);
        EXPECT_EQ(static_cast<int>(spawner->GameMode), i) << names[i];
    }
    const std::string bad =
        R"({"objects": [{"id": 1, "components": [)"
        R"({"type": "BallSpawnerGameManager", "fields": {"GameMode": "Soccer"}}]}]})";
    // Parsing and building both sit inside the macro, so the refusal may come from either step.
    EXPECT_ANY_THROW(
        engine::SceneFile::BuildTrees(engine::SceneFile::Parse(bad, "bad.json"), "bad.json"));
}

// The real play scene with its mode switch; the cases that need the level chain skip while
// the scene has none.
class PlayModeSwitchTest : public MenuSceneFixture {
protected:
    // Launch() has to follow the base SetUp. The assertion is fatal, and googletest skips the test
    // body after a fatal failure here, so the bodies may start by using Modes() without a null
    // check.
    void SetUp() override {
        MenuSceneFixture::SetUp();
        Launch();
        ASSERT_NE(Modes(), nullptr) << "the game manager holds the mode switch";
    }
    // The chain may still hold the address of special_, so the base fixture shuts down first and
    // the database is released after it.
    void TearDown() override {
        MenuSceneFixture::TearDown();
        special_.reset();
    }

    // Null when there is no game manager, which is the state after a single scene load has
    // replaced the play scene.
    GameplayModeManager* Modes() { return Gm() ? Gm()->GameplayModeManager() : nullptr; }
    LevelGameManager* Chain() { return Gm() ? Gm()->LevelGameManager() : nullptr; }
    BaseLevel* Current() { return Chain() ? Chain()->CurrentLevelMap() : nullptr; }
    // Needs a live game manager, since only the spawner is checked for null. The spawner replaces
    // its ball after a fall, so ask again after stepping instead of keeping the pointer.
    BallController* Ball() {
        auto* spawner = Gm()->BallSpawnerGameManager();
        return spawner ? spawner->CurrentBall() : nullptr;
    }
    // The order counts: a non-null Modes() implies a game manager, so Ball(), which does not check
    // for one, is reached only when it exists.
    bool HasChain() { return Modes() && Modes()->levelGameManager && Current() && Ball(); }
    // Both containers are reached through the mode switch and are out of reach once it is
    // destroyed; the tests that destroy it read Gm()->levelContainer instead.
    engine::Transform* LevelContainer() { return Modes()->levelContainer.get(); }
    engine::Transform* SpecialContainer() { return Modes()->specialLevelContainer.get(); }

    // A race level of our own: a floor, one checkpoint and two coin markers, as the race
    // database's only template.
    void UseFixtureRaceLevel() {
        auto& eng = engine::Engine::Get();
        // The true argument creates a template object, outside any scene. The position is applied
        // after parenting, so it is local to the parent.
        auto detached = [&eng](const std::string& name, engine::GameObject* parent,
                               const engine::Vector3& at) {
            engine::GameObject* go = eng.CreateGameObject(name, true);
            if (parent) go->transform()->SetParent(parent->transform(), false);
            go->transform()->SetLocalPosition(at);
            return go;
        };
        engine::GameObject* root = detached("FixtureRace", nullptr, engine::Vector3(0.f));
        auto* level = root->AddComponent<BaseLevel>();
        // With a box of unit size the scale gives a slab 12 wide and 30 long. Centred at y = -0.25
        // with height 0.5, its top lies at y = 0, and it runs from z = -5 to z = 25, beneath the
        // checkpoint and both coin markers.
        engine::GameObject* floor = detached("Floor", root, {0.f, -0.25f, 10.f});
        floor->SetLayer(engine::LayerMask::NameToLayer("Ground"));
        floor->transform()->SetLocalScale({12.f, 0.5f, 30.f});
        floor->AddComponent<engine::BoxCollider>();
        // The markers are bare transforms without a PickUp. Their number is the reason later
        // checks expect LiveCoins() to be 2 in the special mode.
        engine::GameObject* coins = detached("Coins", root, engine::Vector3(0.f));
        detached("Coin0", coins, {1.f, 0.5f, 4.f});
        detached("Coin1", coins, {-1.f, 0.5f, 6.f});
        engine::GameObject* checkPoints = detached("CheckPoints", root, engine::Vector3(0.f));
        engine::GameObject* first = detached("Start", checkPoints, {0.f, 0.5f, 1.f});
        level->coinsParent = coins->transform();
        level->keysParent = detached("Keys", root, engine::Vector3(0.f))->transform();
        level->checkPointParent = checkPoints->transform();
        level->firstCheckPoint = first->transform();
        // Coins made from this prefab carry the PickUp component that LiveCoins() searches for.
        level->coinPrefab = engine::Resources::Get().Load<PickUp>("templates/pieces/Coin");
        level->worldChoosenLookPoint = detached("Look", root, {0.f, 1.f, 4.f})->transform();
        // This point and the next one have counterparts in the standard level, which the round
        // trip expects as targets of the standby and end cameras after the way back.
        level->standbyPoint = detached("Standby", root, {0.f, 2.f, 0.f})->transform();
        level->rotateEndPoint = detached("End", root, {0.f, 3.f, 20.f})->transform();
        level->nextPoint = detached("Next", root, {0.f, 0.f, 25.f})->transform();
        // A fresh database with a single entry leaves a racing request only one level to pick.
        // special_ keeps ownership and the chain receives just the address.
        special_ = std::make_unique<LevelDatabase>();
        special_->levels.emplace_back(level);
        Chain()->racingLevelDatabase = special_.get();
    }

    // Coins standing in the world, and those the standard levels' lists hold.
    int LiveCoins() {
        int n = 0;
        // The comparison with 0 accepts names that begin with "Coin", whatever follows.
        // activeInHierarchy() also drops coins whose own flag is on but whose container is
        // switched off, and each match adds 1 to the sum.
        for (PickUp* p : engine::Engine::Get().FindObjectsOfType<PickUp>())
            n += p->gameObject()->activeInHierarchy() && p->gameObject()->name().find("Coin") == 0;
        return n;
    }
    // Applies the same name and activity test as LiveCoins(), but walks the levels' own lists. The
    // two numbers are therefore comparable: more live coins than listed ones means a coin stands
    // in the world that no standard level knows. Entries whose level or pickup is gone are
    // skipped.
    int ListedCoins() {
        int n = 0;
        for (const auto& level : LevelCreator::LevelList())
            if (BaseLevel* l = level.get())
                for (const auto& p : l->PickUps())
                    if (PickUp* pick = p.get())
                        n += pick->gameObject()->activeInHierarchy() &&
                             pick->gameObject()->name().find("Coin") == 0;
        return n;
    }
    // The order must not vary between calls, because the round trip stores two flags per camera
    // and finds them again by position.
    std::vector<engine::VirtualCamera*> Cameras() {
        CameraGameController* cams = Modes()->cameraGameController.get();
        return {cams->FollowCamera(),      cams->BallChoosingCamera(), cams->WorldChoosingCamera(),
                cams->StandbyCamera(),     cams->EndLevelCamera(),     cams->OtherFollowCamera(),
                cams->preStartCamera.get()};
    }
    // The curtain in the world, if one is up.
    engine::GameObject* Curtain() {
        // Matches the start of the name, so a suffix after "FadeCurtain" does not hide it, and
        // returns the first match.
        for (engine::Canvas* c : engine::Engine::Get().FindObjectsOfType<engine::Canvas>())
            if (c->gameObject()->name().find("FadeCurtain") == 0) return c->gameObject();
        return nullptr;
    }
    // Into the special mode and settled there.
    void SwitchToFixtureRace() {
        Modes()->SwitchToOtherPlayMode(GameplayMode::Racing);
        // Equals the waits of the round trip, 0.5 + 1.0 + 1.1 s, after which the state there is
        // Special too.
        Seconds(2.6f);
        ASSERT_EQ(Modes()->State(), SwitchState::Special);
    }

    // Stays empty in the tests that do not call UseFixtureRaceLevel().
    std::unique_ptr<LevelDatabase> special_;
};

// Standard, Random and the modes whose databases stay empty have no level: nothing moves.
TEST_F(PlayModeSwitchTest, ModeWithoutLevelChangesNothing) {
    // The requests run one after another in the same launched scene, so each one also shows that
    // its predecessor left the switch ready for use.
    for (GameplayMode mode : {GameplayMode::Standard, GameplayMode::Random, GameplayMode::Fading,
                              GameplayMode::Timing, GameplayMode::Apple}) {
        // Level and steering are taken anew for each mode, so the comparison is with the moment
        // just before this request.
        BaseLevel* before = Current();
        const bool controllable = Gm()->IsControllable;
        Modes()->SwitchToOtherPlayMode(mode);
        // Longer than the 2.6 s of a full switch, so one that wrongly started would have reached
        // its special state by now.
        Seconds(3.f);
        EXPECT_EQ(Modes()->State(), SwitchState::Standard) << static_cast<int>(mode);
        EXPECT_TRUE(LevelContainer()->gameObject()->activeSelf());
        EXPECT_FALSE(SpecialContainer()->gameObject()->activeSelf());
        EXPECT_EQ(LevelCreator::IndividualLevel(), nullptr);
        EXPECT_EQ(Current(), before);
        EXPECT_EQ(Gm()->IsControllable, controllable);
        EXPECT_EQ(Gm()->GameMode, GameplayMode::Standard);
        EXPECT_EQ(Curtain(), nullptr) << "no curtain for a switch that cannot happen";
    }
}

// There and back: the standard level is current again and respawns on its own checkpoint, no
// camera is left on the released level and the coins in the world are the listed ones.
TEST_F(PlayModeSwitchTest, RoundTripRestoresTheStandardLevel) {
    if (!HasChain()) GTEST_SKIP() << "the play scene has no level chain yet";
    UseFixtureRaceLevel();
    BaseLevel* standard = Current();
    engine::Transform* first = standard->FirstCheckPoint();
    ASSERT_NE(first, nullptr);
    // Without this the coin comparison at the end could pass as 0 == 0 and prove nothing. The next
    // line sets the baseline: before the switch no coin is outside the lists.
    ASSERT_GT(ListedCoins(), 0);
    ASSERT_EQ(LiveCoins(), ListedCoins());

    Modes()->SwitchToOtherPlayMode(GameplayMode::Racing);
    Seconds(0.5f);
    EXPECT_EQ(Modes()->State(), SwitchState::Switching);
    EXPECT_NE(Curtain(), nullptr) << "the curtain covers the change";
    EXPECT_TRUE(LevelContainer()->gameObject()->activeSelf()) << "nothing changes before 1.3 s";

    // At 1.5 s in total the change at 1.3 s has happened but the switch has not finished, so the
    // new level is in place while steering is still off.
    Seconds(1.f);
    BaseLevel* special = LevelCreator::IndividualLevel();
    ASSERT_NE(special, nullptr);
    EXPECT_FALSE(LevelContainer()->gameObject()->activeSelf());
    EXPECT_TRUE(SpecialContainer()->gameObject()->activeSelf());
    EXPECT_EQ(special->transform()->parent(), SpecialContainer());
    // The template's root stands at the origin, so only a deliberate placement brings the instance
    // to racingPosition.
    EXPECT_LT(Distance(special->transform()->position(), Modes()->racingPosition), 1e-3f);
    EXPECT_EQ(Current(), special);
    EXPECT_EQ(Gm()->GameMode, GameplayMode::Racing);
    EXPECT_FALSE(Gm()->IsControllable) << "no steering behind the curtain";
    // The ball need not sit exactly on the checkpoint, hence a tolerance of half a unit.
    EXPECT_LT(Distance(Ball()->transform()->position(), special->FirstCheckPoint()->position()),
              0.5f);
    EXPECT_EQ(LiveCoins(), 2) << "only the special level's coins stand in the world";

    // This brings the total to 2.6 s, the end of the switch.
    Seconds(1.1f);
    EXPECT_EQ(Modes()->State(), SwitchState::Special);
    EXPECT_TRUE(Gm()->IsControllable) << "the special level is played";
    EXPECT_TRUE(Modes()->cameraGameController->FollowCamera()->gameObject()->activeSelf());

    // Cameras aimed at anything when the way back starts must still be aimed afterwards.
    std::vector<bool> aimed;
    // Stores follow, then lookAt, so camera i owns entries 2i and 2i + 1, and the seven cameras
    // give 14 entries.
    for (engine::VirtualCamera* camera : Cameras()) {
        aimed.push_back(bool(camera->follow));
        aimed.push_back(bool(camera->lookAt));
    }
    // The Ref turns false once its level is destroyed, which the raw pointer cannot tell. After
    // the way back, special must not be dereferenced.
    engine::Ref<BaseLevel> released = special;
    Modes()->SwitchBackToStandardPlayMode();
    Seconds(1.6f);
    EXPECT_EQ(Modes()->State(), SwitchState::Standard);
    EXPECT_FALSE(released) << "the special level is gone";
    EXPECT_EQ(LevelCreator::IndividualLevel(), nullptr);
    EXPECT_EQ(Current(), standard) << "the level played before the switch is current again";
    EXPECT_EQ(standard->CurrentCheckPoint.get(), first);
    EXPECT_EQ(Gm()->GameMode, GameplayMode::Standard);
    EXPECT_TRUE(LevelContainer()->gameObject()->activeSelf());
    EXPECT_FALSE(SpecialContainer()->gameObject()->activeSelf());
    EXPECT_LT(Distance(Ball()->transform()->position(), first->position()), 0.5f);
    size_t k = 0;
    for (engine::VirtualCamera* camera : Cameras()) {
        // Reads as an implication: a camera that had no target before passes whatever it has now,
        // while one that was aimed fails if its target vanished with the special level.
        EXPECT_TRUE(!aimed[k] || camera->follow) << camera->gameObject()->name() << " follow";
        EXPECT_TRUE(!aimed[k + 1] || camera->lookAt) << camera->gameObject()->name() << " look";
        k += 2;
    }
    CameraGameController* cams = Modes()->cameraGameController.get();
    // Having some target is not enough for these cameras; they must follow the standard level's
    // own transforms.
    EXPECT_EQ(cams->BallChoosingCamera()->follow.get(), first);
    EXPECT_EQ(cams->StandbyCamera()->follow.get(), standard->StandbyPoint());
    EXPECT_EQ(cams->EndLevelCamera()->follow.get(), standard->RotateEndPoint());
    EXPECT_EQ(LiveCoins(), ListedCoins()) << "no coin left outside the lists";
    EXPECT_GT(ListedCoins(), 0);

    // Played again, a fall comes back on the standard level's checkpoint.
    Gm()->HasPassedFirstLevel = true;
    Gm()->StartNewLevel();
    Seconds(0.5f);
    BallController* before = Ball();
    // The ball has to be under physics to fall once it is moved off the level.
    before->SetBallPhysicActive(true);
    const engine::Vector3 off = before->transform()->position() + engine::Vector3(40.f, 0.f, 0.f);
    before->transform()->SetPosition(off);
    // The transform and the body are moved together, so that physics continues from the new place
    // and not from the old one.
    if (engine::Rigidbody* body = before->ballBody.get()) body->SetPosition(off);
    int frames = 0;
    // Ball() may be null between the old ball and the new one, so the loop waits for a pointer
    // that is both set and different. The old pointer is only compared, never read, as its ball
    // may be gone. The bound of 900 steps turns a missing respawn into a failure instead of an
    // endless loop.
    while (frames < 900 && (!Ball() || Ball() == before)) {
        Step();
        ++frames;
    }
    ASSERT_LT(frames, 900) << "a new ball after the fall";
    EXPECT_LT(Distance(Ball()->transform()->position(), first->position()), 0.5f);
}

// A request while a switch runs, or while a special mode is on, is ignored: one special level.
TEST_F(PlayModeSwitchTest, SecondRequestLeavesOneSpecialLevel) {
    if (!HasChain()) GTEST_SKIP() << "the play scene has no level chain yet";
    UseFixtureRaceLevel();
    Modes()->SwitchToOtherPlayMode(GameplayMode::Racing);
    Seconds(0.5f);
    // At 0.5 s the first switch is still waiting, so both this repeat and the request for the way
    // back must be dropped.
    Modes()->SwitchToOtherPlayMode(GameplayMode::Racing);
    Modes()->SwitchBackToStandardPlayMode();
    Seconds(1.f);
    // At 1.5 s the level has already changed but the switch has not settled; a request at this
    // point must not add another level.
    Modes()->SwitchToOtherPlayMode(GameplayMode::Racing);
    Seconds(1.2f);
    ASSERT_EQ(Modes()->State(), SwitchState::Special);
    Modes()->SwitchToOtherPlayMode(GameplayMode::Racing);
    // Long enough for a whole further switch to play out if the request had been accepted.
    Seconds(3.f);
    int specials = 0;
    // Standard levels add 0 here, and each level under the special container adds 1, so a leftover
    // would raise the sum above 1.
    for (BaseLevel* l : engine::Engine::Get().FindObjectsOfType<BaseLevel>(true))
        specials += l->transform()->IsChildOf(SpecialContainer());
    EXPECT_EQ(specials, 1);
    EXPECT_EQ(Modes()->State(), SwitchState::Special);
    // A second race level would bring its own two coins and make this 4.
    EXPECT_EQ(LiveCoins(), 2);
}

// Destroyed during its first wait, either routine ends before any level changes.
TEST_F(PlayModeSwitchTest, DestroyedDuringTheFirstWaitChangesNothing) {
    if (!HasChain()) GTEST_SKIP() << "the play scene has no level chain yet";
    UseFixtureRaceLevel();
    BaseLevel* standard = Current();
    const bool controllable = Gm()->IsControllable;
    Modes()->SwitchToOtherPlayMode(GameplayMode::Racing);
    Seconds(0.6f);
    // 0.6 s lies well before the change at 1.3 s. From here Modes() gives null, so the checks
    // below go through the game manager.
    engine::Destroy(Modes()->gameObject());
    Seconds(3.f);
    EXPECT_EQ(Gm()->GameplayModeManager(), nullptr);
    EXPECT_EQ(LevelCreator::IndividualLevel(), nullptr);
    EXPECT_EQ(Current(), standard);
    EXPECT_TRUE(Gm()->levelContainer->gameObject()->activeSelf());
    EXPECT_EQ(Gm()->IsControllable, controllable);
    EXPECT_EQ(Gm()->GameMode, GameplayMode::Standard);
}

// The same cut on the way back. It starts from the settled special mode, because a request for the
// way back is ignored while a switch runs, and 0.6 s into the return the special level must still
// be current.
TEST_F(PlayModeSwitchTest, DestroyedDuringTheFirstWaitBackStaysInTheSpecialMode) {
    if (!HasChain()) GTEST_SKIP() << "the play scene has no level chain yet";
    UseFixtureRaceLevel();
    SwitchToFixtureRace();
    BaseLevel* special = LevelCreator::IndividualLevel();
    Modes()->SwitchBackToStandardPlayMode();
    Seconds(0.6f);
    engine::Destroy(Modes()->gameObject());
    Seconds(3.f);
    EXPECT_EQ(LevelCreator::IndividualLevel(), special);
    EXPECT_EQ(Current(), special);
    EXPECT_FALSE(Gm()->levelContainer->gameObject()->activeSelf());
}

}  // namespace

namespace {

// Another scene loaded in place of the play scene takes the switch with it while its routine
// still waits; loaded beside it, the switch hears the load's progress to the end.
TEST_F(PlayModeSwitchTest, LoadOtherSceneSingleOrAdditive) {
    // The additive load comes first because the play scene and its switch survive it, so the
    // progress can be read afterwards. The single load removes both and has to be last.
    Modes()->LoadOtherScene("Traps", engine::LoadSceneMode::Additive);
    Seconds(1.f);
    ASSERT_NE(Modes(), nullptr);
    EXPECT_FLOAT_EQ(Modes()->LoadSceneProgress(), 1.f);
    EXPECT_NE(engine::SceneManager::GetSceneByName("Traps"), nullptr);

    Modes()->LoadOtherScene("Traps", engine::LoadSceneMode::Single);
    Seconds(1.f);
    // Only Gm() can be asked now: the switch went away together with the scene that held it.
    EXPECT_EQ(Gm(), nullptr) << "the play scene is gone";
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Gameplay"), nullptr);
    EXPECT_NE(engine::SceneManager::GetSceneByName("Traps"), nullptr);
}

}  // namespace
