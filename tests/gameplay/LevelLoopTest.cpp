#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LevelLoopFixture.h"
#include "framework/userlog/TimeManager.h"
#include "gameplay/database/LevelDatabase.h"
#include "gameplay/entities/BallGraphics.h"
#include "gameplay/levels/Portal.h"
#include "gameplay/levels/UpdateCurrentLevelMessage.h"
#include "platform/data/Resources.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Skybox.h"
#include "platform/rx/MessageBroker.h"
#include "platform/storage/PrefsStore.h"
#include "platform/ui/Text.h"
#include "support/JournalCuts.h"
#include "ui/effects/FlyingText.h"
#include "ui/effects/GetLifeBall.h"
#include "ui/effects/RespawnBallLife.h"
#include "ui/panels/EndGamePanel.h"
#include "ui/panels/LuckyChests.h"
#include "ui/panels/UIManager.h"

namespace {

using Velmaro::Scripts::GameEntities::Levels::BallLifePreview;
using Velmaro::Scripts::GameEntities::Levels::UpdateCurrentLevelMessage;
using Velmaro::Scripts::Manager::GameplayMode;

void StoreChain(int previous, int current, int next, int last) {
    engine::PlayerPrefs::SetInt("_previousLevel", previous);
    engine::PlayerPrefs::SetInt("_currentLevel", current);
    engine::PlayerPrefs::SetInt("_nextLevel", next);
    engine::PlayerPrefs::SetInt("_lastLevelIndex", last);
}

// The name an instance of the template gets.
std::string CloneOf(const Velmaro::Scripts::GameEntities::Levels::BaseLevel* tpl) {
    return tpl ? tpl->gameObject()->name() + "(Clone)" : "none";
}

bool Near(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Magnitude(a - b) < 1e-3f;
}

// The chain as the play scene builds it from the stored indexes, and as it advances.
TEST_F(LevelLoopTest, TheChainIsBuiltFromTheStoredIndexes) {
    struct Case {
        const char* name;
        bool stored;
        int previous, current, next;
        std::vector<int> window;  // templates standing, oldest first
    };
    const Case cases[] = {
        {"first run", false, -1, 0, 1, {0, 1}},
        {"stored 4/5/6", true, 4, 5, 6, {4, 5, 6}},
        {"the loop point", true, 10, 11, 0, {10, 11, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        if (c.stored) StoreChain(c.previous, c.current, c.next, 7);
        ASSERT_TRUE(OpenPlayScene());
        LevelGameManager* chain = Chain();
        auto* db = chain->levelDatabase.get();
        ASSERT_NE(db, nullptr);
        const auto& window = LevelCreator::LevelList();
        ASSERT_EQ(window.size(), c.window.size());
        for (size_t i = 0; i < window.size(); ++i) {
            ASSERT_NE(window[i].get(), nullptr);
            EXPECT_EQ(window[i]->gameObject()->name(), CloneOf(db->GetLevelAt(c.window[i])))
                << "slot " << i;
            EXPECT_EQ(window[i]->transform()->parent(), Game()->levelContainer.get());
        }
        BaseLevel* current = Current();
        ASSERT_EQ(current, window[window.size() - 2].get());
        EXPECT_EQ(chain->NextLevelMap(), window.back().get());
        // The first level stands at the origin; each one at the end of the one before.
        EXPECT_TRUE(Near(window.front()->transform()->position(), engine::Vector3(0.f)));
        for (size_t i = 1; i < window.size(); ++i)
            EXPECT_TRUE(
                Near(window[i]->transform()->position(), window[i - 1]->NextPoint()->position()))
                << "slot " << i;
        if (c.previous >= 0) {
            BaseLevel* previous = window.front().get();
            EXPECT_TRUE(previous->PickUps().empty()) << "scenery, without coins and keys";
            EXPECT_TRUE(previous->lockGate->activeSelf()) << "its gate is locked";
        }
        EXPECT_FALSE(current->PickUps().empty()) << "the level to play has its coins";
        // Only the current level's finish gate triggers.
        auto finishOn = [](BaseLevel* l) {
            auto* box = l->levelCompleteCheckBox.get();
            auto* collider = box ? box->GetComponent<engine::Collider>() : nullptr;
            return collider && collider->enabled();
        };
        EXPECT_TRUE(finishOn(current));
        EXPECT_FALSE(finishOn(chain->NextLevelMap()));
        // The ball waits on the current level's first checkpoint, not yet steerable.
        BallController* ball = Spawner()->CurrentBall();
        ASSERT_NE(ball, nullptr);
        EXPECT_TRUE(Near(ball->transform()->position(), current->FirstCheckPoint()->position()));
        EXPECT_FALSE(Game()->IsControllable);
        EXPECT_EQ(chain->LastLevelIndex(), c.stored ? 7 : 0);
        // Nothing is written by building.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("_previousLevel", -1), c.previous);
    }
}

TEST_F(LevelLoopTest, AdvancingWrapsAtTheLoopPointAndKeepsAWindowOfThree) {
    struct Case {
        int from;
        int previous, current, next;
    };
    // The shipped chain: twelve levels, looping back to the first.
    const Case cases[] = {{4, 4, 5, 6}, {10, 10, 11, 0}, {11, 11, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from));
        ClearSubscriptions();
        engine::PlayerPrefs::DeleteAll();
        StoreChain(c.from - 1, c.from, c.from + 1, 20);
        ASSERT_TRUE(OpenPlayScene());
        LevelGameManager* chain = Chain();
        EXPECT_EQ(chain->maxLevel, 12);
        EXPECT_EQ(chain->startLoopRange,
                  chain->maxLevel % static_cast<int>(chain->levelDatabase->levels.size()))
            << "the level built ahead is the level the index names";
        BaseLevel* ahead = chain->NextLevelMap();
        ASSERT_NE(ahead, nullptr);
        int updates = 0;
        subscriptions.push_back(
            engine::MessageBroker::Default().Receive<UpdateCurrentLevelMessage>().Subscribe(
                [&](const UpdateCurrentLevelMessage&) { ++updates; }));
        chain->LoadNextLevelInNormalMode();
        EXPECT_EQ(chain->CurrentLevelMap(), ahead);
        EXPECT_EQ(chain->PreviousLevelIndex(), c.previous);
        EXPECT_EQ(chain->CurrentLevelIndex(), c.current);
        EXPECT_EQ(chain->NextLevelIndex(), c.next);
        EXPECT_EQ(chain->LastLevelIndex(), 21);
        EXPECT_EQ(updates, 1) << "the HUD reads the new level";
        auto* db = chain->levelDatabase.get();
        EXPECT_EQ(ahead->gameObject()->name(), CloneOf(db->GetLevelAt(c.current)));
        ASSERT_NE(chain->NextLevelMap(), nullptr);
        EXPECT_EQ(chain->NextLevelMap()->gameObject()->name(), CloneOf(db->GetLevelAt(c.next)));
        EXPECT_EQ(LevelCreator::LevelList().size(), 3u);
        Step();  // the oldest is gone at the end of the frame
        int standing = 0;
        for (auto* l : engine::Engine::Get().FindObjectsOfType<BaseLevel>())
            standing += l->transform()->parent() == Game()->levelContainer.get();
        EXPECT_EQ(standing, 3);
        // Saving writes the advanced chain.
        chain->SaveLevel();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("_currentLevel", -9), c.current);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("_nextLevel", -9), c.next);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("_previousLevel", -9), c.previous);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("_lastLevelIndex", -9), 21);
    }
}

// Saved values that no level answers to still give a game: one line, a safe default.
TEST_F(LevelLoopTest, CorruptSavedValuesStartASafeGame) {
    struct Case {
        const char* name;
        int previous, current, next, last, life, sky;
        int wantPrevious, wantCurrent, wantNext, wantLast, wantLife;
    };
    const Case cases[] = {
        {"negative current", -1, -7, 1, 0, 2, 0, -1, 0, 1, 0, 2},
        {"everything negative", -5, -2, -3, -9, -4, -1, -1, 0, 1, 0, -1},
        {"far out", 400, 401, -1, 3, 99, 1000, 400, 401, 0, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        StoreChain(c.previous, c.current, c.next, c.last);
        engine::PlayerPrefs::SetInt("_ballLife", c.life);
        engine::PlayerPrefs::SetInt("_skybox", c.sky);
        ASSERT_TRUE(OpenPlayScene());
        LevelGameManager* chain = Chain();
        EXPECT_EQ(chain->PreviousLevelIndex(), c.wantPrevious);
        EXPECT_EQ(chain->CurrentLevelIndex(), c.wantCurrent);
        EXPECT_EQ(chain->NextLevelIndex(), c.wantNext);
        EXPECT_EQ(chain->LastLevelIndex(), c.wantLast);
        EXPECT_EQ(Spawner()->Life(), c.wantLife);
        ASSERT_NE(Current(), nullptr);
        EXPECT_NE(Spawner()->CurrentBall(), nullptr);
        // A sky the database lacks shows the first; so does a preview of one.
        auto* sky = Game()->mainCameraOveriderSkybox.get();
        if (c.sky < 0 || c.sky >= Game()->SkyboxCount()) {
            EXPECT_EQ(sky->material.get(), Game()->skyboxDatabase->skyboxes[0].Skybox.get());
        }
        Game()->SwitchSkybox(-3);
        EXPECT_EQ(sky->material.get(), Game()->skyboxDatabase->skyboxes[0].Skybox.get());
        Step(30);
    }
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "\"_currentLevel\""));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "\"_ballLife\""));
}

// A checkpoint records the respawn point and grants a spare ball below five in the Standard
// mode; every mode shows "CHECK POINT!".
TEST_F(LevelLoopTest, CheckPointsGrantSpareBallsByModeAndCount) {
    struct Case {
        GameplayMode mode;
        int life;
        int wantLife, wantGrants, wantUpdates;
    };
    const Case cases[] = {
        {GameplayMode::Standard, 4, 5, 1, 0},  {GameplayMode::Standard, 5, 5, 0, 1},
        {GameplayMode::Standard, -1, 0, 1, 0}, {GameplayMode::Standard, 0, 1, 1, 0},
        {GameplayMode::Racing, 2, 2, 0, 0},
    };
    ASSERT_TRUE(OpenPlayScene());
    std::vector<engine::Transform*> granted;
    std::vector<int> previews;
    int updates = 0;
    auto& broker = engine::MessageBroker::Default();
    subscriptions.push_back(broker.Receive<GetLifeBall>().Subscribe(
        [&](const GetLifeBall& m) { granted.push_back(m.TargetPoint.get()); }));
    subscriptions.push_back(broker.Receive<BallLifePreview>().Subscribe(
        [&](const BallLifePreview& m) { previews.push_back(m.Life); }));
    subscriptions.push_back(broker.Receive<UpdateCurrentLevelMessage>().Subscribe(
        [&](const UpdateCurrentLevelMessage&) { ++updates; }));
    BaseLevel* level = Current();
    std::vector<engine::Transform*> points;
    for (engine::Transform* t : level->checkPointParent->children())
        points.push_back(t);
    ASSERT_GE(points.size(), 2u);
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("life " + std::to_string(c.life) + " mode " +
                     std::to_string(static_cast<int>(c.mode)));
        Game()->GameMode = c.mode;
        Spawner()->SetLife(c.life);
        granted.clear();
        previews.clear();
        updates = 0;
        engine::Transform* point = points[i++ % points.size()];
        Chain()->SetCheckPoint(point);
        EXPECT_EQ(level->CurrentCheckPoint.get(), point) << "the ball respawns here";
        EXPECT_EQ(Spawner()->Life(), c.wantLife);
        EXPECT_EQ(static_cast<int>(granted.size()), c.wantGrants);
        if (c.wantGrants) {
            EXPECT_EQ(granted[0], point);
            EXPECT_EQ(previews, std::vector<int>{c.wantLife});
            EXPECT_EQ(engine::PlayerPrefs::GetInt("_ballLife", -9), c.wantLife);
        }
        EXPECT_EQ(updates, c.wantUpdates);
        ::FlyingText* text = Game()->UIManager()->FlyingText();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text->text(), "CHECK POINT!");
        EXPECT_TRUE(text->IsShowing());
    }
}

// The respawn after a fall, by the spare balls the player starts with.
TEST_F(LevelLoopTest, AFallSpendsASpareBallOrOpensTheNoBallPanel) {
    struct Case {
        int life;
        int wantLife;
        bool wantSpent;  // RespawnBallLife published
        bool wantBall;   // a new ball stands on the checkpoint
    };
    const Case cases[] = {{2, 1, true, true}, {0, -1, true, false}, {-1, -1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("spare balls " + std::to_string(c.life));
        ClearSubscriptions();
        ASSERT_TRUE(OpenPlayScene());
        TapToPlay();
        Step(30);
        // Set once the ball stands: the first checkpoint has granted its ball by then.
        Spawner()->SetLife(c.life);
        int falls = 0;
        float spentAt = -1.f;
        std::vector<int> previews;
        subscriptions.push_back(
            BallController::OnFallen().Subscribe([&](const bool&) { ++falls; }));
        auto& broker = engine::MessageBroker::Default();
        subscriptions.push_back(broker.Receive<RespawnBallLife>().Subscribe(
            [&](const RespawnBallLife&) { spentAt = engine::Time::time(); }));
        subscriptions.push_back(broker.Receive<BallLifePreview>().Subscribe(
            [&](const BallLifePreview& m) { previews.push_back(m.Life); }));
        BallController* fallen = Spawner()->CurrentBall();
        PushOffCourse(fallen);
        const float fellAt = StepUntilFallen(&falls);
        ASSERT_GT(fellAt, 0.f);
        StepUntil([&] { return !Spawner()->IsRespawning(); }, 120);
        const float stoodAt = engine::Time::time();
        EXPECT_NEAR(stoodAt - fellAt, 0.64f, 0.05f);
        if (c.wantSpent) {
            EXPECT_NEAR(spentAt - fellAt, 0.15f, 0.04f);
        } else {
            EXPECT_LT(spentAt, 0.f);
        }
        EXPECT_EQ(Spawner()->Life(), c.wantLife);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("_ballLife", -9), c.wantLife);
        EXPECT_EQ(previews, std::vector<int>{c.wantLife});
        Step(2);
        const auto live = LiveBalls();
        engine::Transform* checkPoint = Current()->CurrentCheckPoint.get();
        if (c.wantBall) {
            ASSERT_EQ(live.size(), 1u);
            EXPECT_NE(live[0], fallen);
            EXPECT_LT(engine::Magnitude(live[0]->transform()->position() - checkPoint->position()),
                      0.5f);
        } else {
            EXPECT_TRUE(live.empty()) << "no ball: the no-ball panel's turn";
            EXPECT_TRUE(Near(fallen->transform()->position(), checkPoint->position()))
                << "the fallen ball is parked on the checkpoint";
        }
    }
}

// Two falls before the ball stands again cost one spare ball, and a restart during a respawn
// leaves one ball on the rebuilt level.
TEST_F(LevelLoopTest, OneRespawnAtATimeAndARestartCancelsIt) {
    ASSERT_TRUE(OpenPlayScene());
    TapToPlay();
    Step(30);
    Spawner()->SetLife(3);
    int falls = 0;
    subscriptions.push_back(BallController::OnFallen().Subscribe([&](const bool&) { ++falls; }));
    // A second ball falling at the same moment: two reports within the respawn.
    BallController* first = Spawner()->CurrentBall();
    auto* twin =
        engine::Instantiate(Spawner()->ballPrefab.get(), Game()->ballControllerContainer.get());
    ASSERT_NE(twin, nullptr);
    twin->transform()->SetPosition(first->transform()->position());
    PushOffCourse(first);
    PushOffCourse(twin);
    ASSERT_TRUE(StepUntil([&] { return falls >= 2; }, 600));
    StepUntil([&] { return !Spawner()->IsRespawning(); }, 120);
    Step(5);
    EXPECT_EQ(Spawner()->Life(), 2) << "one spare ball for the two reports";
    engine::Destroy(twin->gameObject());
    Step();
    ASSERT_EQ(LiveBalls().size(), 1u);

    // Fall again and restart from the pause panel's back while the respawn waits.
    PushOffCourse(Spawner()->CurrentBall());
    const int before = falls;
    ASSERT_TRUE(StepUntil([&] { return falls > before; }, 600));
    Step(3);
    ASSERT_TRUE(Spawner()->IsRespawning());
    BaseLevel* old = Current();
    Spawner()->KillCurrentBall();
    Game()->PlayAgain(true);
    EXPECT_NE(Current(), old) << "the level is rebuilt";
    Step(60);
    const auto live = LiveBalls();
    ASSERT_EQ(live.size(), 1u) << "one steerable ball";
    EXPECT_EQ(live[0], Spawner()->CurrentBall());
    EXPECT_LT(engine::Magnitude(live[0]->transform()->position() -
                                Current()->FirstCheckPoint()->position()),
              0.5f);
    // The two kept (the cancelled respawn spent nothing), and the rebuilt level's first
    // checkpoint grants its ball again.
    EXPECT_EQ(Spawner()->Life(), 3);
    EXPECT_EQ(LevelCreator::LevelList().size(), 2u);
    // The destroyed levels gave their coins back: every coin out belongs to a standing level.
    size_t owned = 0;
    for (auto& level : LevelCreator::LevelList())
        owned += level->PickUps().size();
    int out = 0;
    for (PickUp* p : engine::Engine::Get().FindObjectsOfType<PickUp>())
        out += p->gameObject()->activeInHierarchy();
    EXPECT_EQ(static_cast<size_t>(out), owned);
}

// What the end of a level would open, by the keys held and the keys picked up in it.
TEST_F(LevelLoopTest, TheEndOfALevelChoosesItsPanelByKeys) {
    struct Case {
        int held, picked;
        GameplayMode mode;
        int wantKeys;
        GameManager::EndPanel want;
    };
    using P = GameManager::EndPanel;
    const Case cases[] = {
        {2, 1, GameplayMode::Standard, 3, P::LuckyChests},
        {3, 0, GameplayMode::Standard, 3, P::LuckyChests},
        {1, 2, GameplayMode::Standard, 2, P::EndGamePanel},
        {0, 0, GameplayMode::Standard, 0, P::EndGamePanel},
        {2, 1, GameplayMode::Racing, 3, P::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("held " + std::to_string(c.held) + " picked " + std::to_string(c.picked));
        engine::PlayerPrefs::DeleteAll();
        StoreChain(0, 1, 2, 1);  // Level 2 has a key
        ASSERT_TRUE(OpenPlayScene());
        // Held during the session (a launch with three clamps them to two).
        for (int k = 0; k < c.held; ++k)
            Purse()->AddKey();
        Game()->GameMode = c.mode;
        // The level's key, counted as picked up that many times.
        BaseLevel* level = Current();
        std::vector<PickUp*> keys;
        for (auto& p : level->PickUps())
            if (p && p->PickUpType == PickUpType::Key) keys.push_back(p.get());
        ASSERT_FALSE(keys.empty());
        for (int k = 0; k < c.picked; ++k)
            Purse()->CollectPickUps(keys[0]);
        TapToPlay();
        Step();
        const int before = Chain()->LastLevelIndex();
        logs.clear();
        // The ball at the finish gate.
        BallController* ball = Spawner()->CurrentBall();
        engine::Transform* gate = level->levelCompleteCheckBox->transform();
        ball->transform()->SetPosition(gate->position());
        ball->ballBody->SetPosition(gate->position());
        ASSERT_TRUE(StepUntil([&] { return Game()->IsCompletingLevel(); }, 60));
        EXPECT_EQ(Purse()->CollectedKeys(), c.wantKeys);
        EXPECT_EQ(Game()->EndPanelToOpen(), c.want);
        ASSERT_TRUE(StepUntil([&] { return !Game()->IsCompletingLevel(); }, 400));
        // The panel the keys choose is the one shown; the level is committed by the panels.
        Velmaro::Scripts::UI::UIManager* ui = Game()->UIManager();
        EXPECT_EQ(ui->LuckyChests()->gameObject()->activeSelf(), c.want == P::LuckyChests);
        EXPECT_EQ(ui->EndgameMenu()->gameObject()->activeSelf(), c.want == P::EndGamePanel);
        EXPECT_EQ(Chain()->LastLevelIndex(), before);
    }
}

// The level's commit is one write: the store's journal cut after any of the writes it made
// holds the old level with the old wallet, or the new level with the new one.
TEST_F(LevelLoopTest, SavingALevelLeavesTheOldOrTheNewLevelAfterAKillAtAnyMoment) {
    StoreChain(0, 1, 2, 1);
    engine::PlayerPrefs::SetInt("_collectedCoins", 10);
    engine::PlayerPrefs::SetInt("_collectedKeys", 1);
    ASSERT_TRUE(OpenPlayScene());
    const auto walStart =
        std::filesystem::file_size(std::filesystem::path(TempDir()) / "prefs.db-wal");
    Chain()->LoadNextLevelInNormalMode();
    Game()->SaveLevel(25, 2);

    const char* keys[] = {"_previousLevel",  "_currentLevel",   "_nextLevel",
                          "_lastLevelIndex", "_collectedCoins", "_collectedKeys"};
    const auto rows = StoreAtEachCommit(TempDir(), walStart, [&](engine::PrefsStore& store) {
        std::vector<std::string> seen;
        for (const char* key : keys)
            seen.push_back(std::to_string(store.GetInt(key, -99)));
        return seen;
    });
    ASSERT_GE(rows.size(), 2u) << "the save reached the journal";
    const std::vector<std::string> before{"0", "1", "2", "1", "10", "1"},
        after{"1", "2", "3", "2", "60", "1"};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("cut after commit " + std::to_string(i));
        EXPECT_TRUE(rows[i] == before || rows[i] == after) << "a mix of the two";
    }
    EXPECT_EQ(rows.back(), after);
}

// The no-ball panel's two ways back, and the HUD's back: the spare balls each leaves, stored and
// shown, and one ball on the rebuilt level's first checkpoint.
TEST_F(LevelLoopTest, PlayAgainAndRefillSetTheSpareBallsAndRestartTheLevel) {
    struct Case {
        const char* name;
        int life;
        void (*press)(GameManager*);
        int want;
    };
    const Case cases[] = {
        {"play again", -1, [](GameManager* gm) { gm->PlayAgain(false); }, 0},
        {"refill", -1, [](GameManager* gm) { gm->Refill(); }, 2},
        {"back to the menu", 3, [](GameManager* gm) { gm->PlayAgain(true); }, 3},
    };
    ASSERT_TRUE(OpenPlayScene());
    TapToPlay();
    Step(30);
    std::vector<int> previews;
    subscriptions.push_back(engine::MessageBroker::Default().Receive<BallLifePreview>().Subscribe(
        [&](const BallLifePreview& m) { previews.push_back(m.Life); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spawner()->SetLife(c.life);
        Spawner()->KillCurrentBall();
        previews.clear();
        const float before = engine::Time::time();
        c.press(Game());
        EXPECT_EQ(engine::PlayerPrefs::GetInt("_ballLife", -9), c.want);
        EXPECT_EQ(previews, std::vector<int>{c.want});
        EXPECT_FLOAT_EQ(TimeManager::LevelStartTime, before);
        Step(60);
        const auto live = LiveBalls();
        ASSERT_EQ(live.size(), 1u);
        EXPECT_LT(engine::Magnitude(live[0]->transform()->position() -
                                    Current()->FirstCheckPoint()->position()),
                  0.5f);
    }
}

// The shop's previews: a skin on the ball in play, a sky on the main camera; PreStart is no
// camera of the switch.
TEST_F(LevelLoopTest, PreviewsDressTheBallAndTheSkyWithoutStoringThem) {
    ASSERT_TRUE(OpenPlayScene());
    Step(30);
    auto* skins = Game()->graphicDatabase.get();
    Game()->SwitchBallGraphic(2);
    BallController* ball = Spawner()->CurrentBall();
    EXPECT_EQ(ball->ballGraphics->rollableMesh->mesh(), skins->GetBallGraphic(2)->RollablePart());
    Game()->SwitchSkybox(4);
    EXPECT_EQ(Game()->mainCameraOveriderSkybox->material.get(),
              Game()->skyboxDatabase->skyboxes[4].Skybox.get());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("_skybox"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("_ballGraphic"));
    auto* active = CameraManager::ActiveVirtualCamera();
    Game()->SwitchCamera(Velmaro::Scripts::Manager::CameraPurpose::PreStart);
    EXPECT_EQ(CameraManager::ActiveVirtualCamera(), active);
}

// The pause button stops the level loop's clocks: the respawn and the glide wait for continue.
TEST_F(LevelLoopTest, APauseHoldsTheRespawnAndTheGlide) {
    ASSERT_TRUE(OpenPlayScene());
    TapToPlay();
    Step(30);
    Spawner()->SetLife(2);
    int falls = 0;
    subscriptions.push_back(BallController::OnFallen().Subscribe([&](const bool&) { ++falls; }));
    PushOffCourse(Spawner()->CurrentBall());
    ASSERT_GT(StepUntilFallen(&falls), 0.f);
    Game()->PauseResume(true);
    Step(120);
    EXPECT_TRUE(Spawner()->IsRespawning());
    EXPECT_EQ(Spawner()->Life(), 2) << "no spare ball spent while paused";
    Game()->PauseResume(false);
    ASSERT_TRUE(StepUntil([&] { return !Spawner()->IsRespawning(); }, 60));
    EXPECT_EQ(Spawner()->Life(), 1);

    BallController* ball = Spawner()->CurrentBall();
    engine::Transform* gate = Current()->levelCompleteCheckBox->transform();
    Step(30);
    ball->transform()->SetPosition(gate->position());
    ball->ballBody->SetPosition(gate->position());
    ASSERT_TRUE(StepUntil([&] { return Game()->IsCompletingLevel(); }, 60));
    Step(10);
    Game()->PauseResume(true);
    const engine::Vector3 held = ball->transform()->position();
    Step(300);
    EXPECT_LT(engine::Magnitude(ball->transform()->position() - held), 1e-4f);
    EXPECT_TRUE(Game()->IsCompletingLevel()) << "the end wait stands still too";
    Game()->PauseResume(false);
    EXPECT_TRUE(StepUntil([&] { return !Game()->IsCompletingLevel(); }, 400));
}

// With nothing built ahead the finish still ends the level: no glide, and no crash.
TEST_F(LevelLoopTest, AFinishWithNothingBuiltAheadSkipsTheGlide) {
    ASSERT_TRUE(OpenPlayScene());
    TapToPlay();
    Step(30);
    engine::Destroy(Chain()->NextLevelMap()->gameObject());
    Step();
    ASSERT_EQ(Chain()->NextLevelMap(), nullptr);
    BallController* ball = Spawner()->CurrentBall();
    engine::Transform* gate = Current()->levelCompleteCheckBox->transform();
    ball->transform()->SetPosition(gate->position());
    ball->ballBody->SetPosition(gate->position());
    ASSERT_TRUE(StepUntil([&] { return Game()->IsCompletingLevel(); }, 60));
    const engine::Vector3 stopped = ball->transform()->position();
    ASSERT_TRUE(StepUntil([&] { return !Game()->IsCompletingLevel(); }, 400));
    EXPECT_LT(engine::Magnitude(ball->transform()->position() - stopped), 0.01f);
    // The player still gets the end-of-level panel, the way on.
    EXPECT_TRUE(Game()->UIManager()->EndgameMenu()->gameObject()->activeSelf());
}

// Each portal shows a sky other than the one on show; rolling through it keeps that sky.
TEST_F(LevelLoopTest, APortalShowsAnotherSkyAndPassingItKeepsThatSky) {
    engine::PlayerPrefs::SetInt("_skybox", 6);
    ASSERT_TRUE(OpenPlayScene());
    engine::Skybox* main = Game()->mainCameraOveriderSkybox.get();
    engine::Skybox* portal = Game()->secondCameraOverideSkybox.get();
    for (int i = 0; i < 40; ++i) {
        Portal::OnAppearChangeWorld.Invoke();
        EXPECT_NE(portal->material.get(), main->material.get());
    }
    BallController* ball = Spawner()->CurrentBall();
    auto* tpl = engine::Resources::Get().Load<engine::GameObject>("templates/pieces/Portal");
    ASSERT_NE(tpl, nullptr);
    engine::Instantiate(tpl, ball->transform()->position() - engine::Vector3(0.f, 0.5f, 0.f),
                        engine::Quat::identity);
    Step(5);
    // The sky seen through it is on the main camera and stored; the new portal (its first
    // frame came after the ball's contact) shows yet another.
    const int index = Game()->SkyboxIndex();
    EXPECT_NE(index, 6);
    EXPECT_EQ(main->material.get(), Game()->skyboxDatabase->skyboxes[index].Skybox.get());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("_skybox", -1), index);
    EXPECT_NE(portal->material.get(), main->material.get());
}

}  // namespace
