#include <string>

#include "LevelLoopFixture.h"
#include "framework/userlog/UserLogServer.h"
#include "levelset/TouchDriver.h"
#include "platform/sdk/AnalyticsService.h"

namespace {

using Brastel::Scripts::Common::UserLogServer::UserLogServer;

// A player's run through the play scene: tap to play, steer by touch to the finish gate,
// then a relaunch on the same data folder.
class LevelLoopPlayTest : public LevelLoopTest {
protected:
    void SetUp() override {
        LevelLoopTest::SetUp();
        engine::AnalyticsService::Get();
        UserLogServer::LogServer().InitComplete(true);
    }

    // Steers the current ball along the current level until the finish gate; false on time out.
    bool RollToTheGate(int* falls, float limit = 240.f) {
        TouchDriver touch(Current());
        int completed = 0;
        subscriptions.push_back(BallController::OnLevelComplete().Subscribe(
            [&completed](const bool&) { ++completed; }));
        engine::VirtualCamera* camera = Game()->CameraGameController()->FollowCamera();
        const float start = engine::Time::time();
        int attempt = 0;
        while (completed == 0 && engine::Time::time() - start < limit) {
            if (*falls != attempt) {
                attempt = *falls;
                touch.SetAttempt(attempt);
            }
            // A spare ball for every fall: the no-ball panel is not this test's subject.
            if (Spawner()->Life() < 1) Spawner()->SetLife(1);
            touch.Drive(Spawner()->CurrentBall(), camera, engine::Time::time());
            Step();
        }
        touch.Lift();
        Step();
        return completed > 0;
    }
};

TEST_F(LevelLoopPlayTest, AFinishedLevelAdvancesTheChainSavesItAndARelaunchRestoresIt) {
    engine::PlayerPrefs::SetInt("_skybox", 3);
    engine::PlayerPrefs::SetInt("_ballGraphic", 2);
    ASSERT_TRUE(OpenPlayScene());
    BaseLevel* first = Current();
    BaseLevel* second = Chain()->NextLevelMap();
    ASSERT_NE(second, nullptr);
    const bool tapped = TapToPlay();
    EXPECT_TRUE(Game()->IsControllable);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CURRENT_LEVEL", 0), 1) << "the start menu's number";

    int falls = 0;
    subscriptions.push_back(BallController::OnFallen().Subscribe([&](const bool&) { ++falls; }));
    ASSERT_TRUE(RollToTheGate(&falls)) << "finished Level 1 by touch";
    const int coins = Purse()->CurrentCoins();
    EXPECT_GT(coins, 0) << "coins picked up on the way";
    EXPECT_FALSE(Game()->IsControllable);
    EXPECT_EQ(AnalyticsCount("level_win"), 1);
    if (tapped) {
        EXPECT_EQ(AnalyticsCount("level_start"), 1);
    }

    // The glide lands on the next level's first checkpoint; the end-of-level panel opens and
    // commits the level when the player says no thanks and the coins have flown to the bar.
    ASSERT_TRUE(StepUntil([&] { return !Game()->IsCompletingLevel(); }, 400));
    BallController* ball = Spawner()->CurrentBall();
    EXPECT_LT(
        engine::Magnitude(ball->transform()->position() - second->FirstCheckPoint()->position()),
        0.05f);
    auto* ui = Game()->UIManager();
    auto* end = ui->EndgameMenu();
    ASSERT_TRUE(end->gameObject()->activeSelf()) << "fewer than three keys: the end panel";
    EXPECT_EQ(Chain()->LastLevelIndex(), 0) << "nothing committed before the player chooses";
    engine::Button* noThanks = end->noThanksButton.get();
    ASSERT_TRUE(StepUntil([&] { return noThanks->interactable; }, 180));
    Tap(noThanks);
    ASSERT_TRUE(StepUntil([&] { return Chain()->LastLevelIndex() == 1; }, 600));
    // The gift box follows; its no thanks leads back to the start menu.
    auto* gift = ui->GiftMenu();
    ASSERT_TRUE(StepUntil([&] { return gift->gameObject()->activeInHierarchy(); }, 600));
    ASSERT_TRUE(StepUntil(
        [&] {
            return gift->noThanksButton->gameObject()->activeInHierarchy() &&
                   gift->noThanksButton->interactable;
        },
        600));
    Tap(gift->noThanksButton.get());
    ASSERT_TRUE(StepUntil([&] { return ui->StartMenu()->gameObject()->activeInHierarchy(); }, 600))
        << "back on the start menu";
    EXPECT_EQ(Current(), second);
    EXPECT_EQ(Chain()->LastLevelIndex(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("_previousLevel", -9), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("_currentLevel", -9), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("_nextLevel", -9), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("_lastLevelIndex", -9), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("_collectedCoins", -9), coins);
    EXPECT_EQ(Purse()->CurrentCoins(), 0) << "the level's counter starts again";
    const int life = Spawner()->Life();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("_ballLife", -9), life);
    // The released level stays behind as scenery: static, gate locked.
    EXPECT_TRUE(first->lockGate->activeSelf());
    bool reached = false;
    for (const auto& j : AnalyticsLines())
        reached |= j.value("name", "") == "level_reach" && j["parameters"]["value"] == "0";
    EXPECT_TRUE(reached) << "the level completed before this one";

    // A relaunch on the same data folder: the level, spare balls, sky and skin come back.
    ASSERT_TRUE(OpenPlayScene());
    EXPECT_EQ(Chain()->CurrentLevelIndex(), 1);
    EXPECT_EQ(Chain()->LastLevelIndex(), 1);
    EXPECT_EQ(LevelCreator::LevelList().size(), 3u) << "previous, current and next";
    EXPECT_EQ(Spawner()->Life(), life);
    EXPECT_EQ(Game()->SkyboxIndex(), 3);
    EXPECT_EQ(Game()->mainCameraOveriderSkybox->material.get(),
              Game()->skyboxDatabase->skyboxes[3].Skybox.get());
    EXPECT_EQ(Game()->BallGraphicIndex(), 2);
    EXPECT_EQ(Purse()->CollectedCoins(), coins);
}

}  // namespace
