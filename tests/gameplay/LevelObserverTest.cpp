#include <cmath>
#include <string>

#include "gameplay/entities/BallController.h"
#include "gameplay/levels/BaseLevel.h"
#include "gameplay/levels/StandardLevelObserver.h"
#include "gameplay/levels/UpdateCurrentLevelMessage.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/HudFixture.h"

namespace {

using Velmaro::Scripts::GameEntities::Levels::BaseLevel;
using Velmaro::Scripts::GameEntities::Levels::StandardLevelObserver;
using Velmaro::Scripts::GameEntities::Levels::UpdateCurrentLevelMessage;
using Velmaro::Scripts::GameEntities::Player::BallController;

// The play scene's observer watching a level laid out here and a ball moved by hand.
class LevelObserver : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        engine::GameObject* go = Find("StandardLevelObserver");
        ASSERT_NE(go, nullptr);
        observer = go->GetComponent<StandardLevelObserver>();
        ASSERT_NE(observer, nullptr);
        ASSERT_EQ(observer->standardGameplayMenu.get(), hud) << "it feeds the HUD";
        ShowHud();
        ball = eng().CreateGameObject("Ball", true)->AddComponent<BallController>();
        eng().PlaceInScene(ball->gameObject(), nullptr);
    }
    BaseLevel* Level(engine::Vector3 root, engine::Vector3 next) {
        engine::GameObject* go = eng().CreateGameObject("Level", true);
        auto* level = go->AddComponent<BaseLevel>();
        auto point = [&](const char* name, engine::Vector3 p) {
            engine::Transform* t = eng().CreateGameObject(name)->transform();
            t->SetParent(go->transform(), false);
            t->SetPosition(p);
            return t;
        };
        level->rootPoint = point("Root", root);
        level->nextPoint = point("Next", next);
        return level;
    }
    // The progress the HUD is sent with the ball at p, one frame later.
    float ProgressAt(engine::Vector3 p) {
        ball->transform()->SetPosition(p);
        observer->CalculateBallDistance();
        return observer->DistanceRatio();
    }
    float Bar() { return hud->progressBar->fillAmount(); }

    StandardLevelObserver* observer = nullptr;
    BallController* ball = nullptr;
};

TEST_F(LevelObserver, ProgressIsTheGroundShareOfTheWayFromStartToEnd) {
    observer->InitCurrentLevel(Level({10.f, 0.f, 0.f}, {10.f, 5.f, 100.f}));
    observer->InitCurrentBall(ball);
    observer->CalculateMaxDistanceInLevel();
    EXPECT_FLOAT_EQ(observer->MaxDistance(), 100.f) << "height does not count";
    const struct {
        engine::Vector3 at;
        float ratio, bar;
    } rows[] = {
        {{10.f, 0.f, 0.f}, 0.f, 0.f},   {{10.f, 5.f, 100.f}, 1.f, 1.f},
        {{10.f, 40.f, 50.f}, .5f, .5f}, {{10.f, -3.f, -20.f}, -.2f, 0.f},
        {{10.f, 0.f, 120.f}, .8f, .8f}, {{70.f, 0.f, 100.f}, .4f, .4f},
    };
    for (const auto& row : rows) {
        EXPECT_NEAR(ProgressAt(row.at), row.ratio, 1e-5f) << row.at.x << "," << row.at.z;
        EXPECT_NEAR(Bar(), row.bar, 1e-5f);
    }
    // Every frame, once the observer has its ball and level.
    ball->transform()->SetPosition({10.f, 0.f, 25.f});
    Step(2);
    EXPECT_NEAR(Bar(), 0.25f, 1e-3f);
}

TEST_F(LevelObserver, AZeroLengthLevelSendsAFiniteProgress) {
    // Start and end on one spot of the ground, only their heights differ.
    observer->InitCurrentLevel(Level({3.f, 0.f, 7.f}, {3.f, 9.f, 7.f}));
    observer->InitCurrentBall(ball);
    observer->CalculateMaxDistanceInLevel();
    EXPECT_FLOAT_EQ(observer->MaxDistance(), 0.f);
    const struct {
        engine::Vector3 at;
        float ratio;
    } rows[] = {{{3.f, 4.f, 7.f}, 1.f}, {{3.f, 0.f, 9.f}, 0.f}, {{-50.f, 0.f, 7.f}, 0.f}};
    for (const auto& row : rows) {
        const float r = ProgressAt(row.at);
        EXPECT_TRUE(std::isfinite(r));
        EXPECT_FLOAT_EQ(r, row.ratio);
        EXPECT_FLOAT_EQ(Bar(), row.ratio);
    }
}

TEST_F(LevelObserver, NoLevelNoRefreshAndNoBallNoProgress) {
    // Without a chain the refresh keeps the HUD as it was, also on a message: a fresh observer
    // in place of the scene's, which has already seen the scene's chain and ball.
    engine::Destroy(observer->gameObject());
    gm->levelGameManager = {};
    observer = eng().CreateGameObject("FreshObserver")->AddComponent<StandardLevelObserver>();
    observer->standardGameplayMenu = hud;
    Step();
    hud->UpdateLevel(6);
    hud->UpdateBall(3);
    hud->SetProgress(0.3f);
    engine::MessageBroker::Default().Publish(UpdateCurrentLevelMessage{});
    observer->UpdateCurrentLevel();
    Step(3);
    EXPECT_EQ(hud->levelText->text(), "Level 7");
    EXPECT_FLOAT_EQ(Bar(), 0.3f) << "no ball known: no frame step";
    EXPECT_TRUE(Active(hud->ballLifes[2]));
    // None passed in keeps what is held.
    observer->InitCurrentLevel(Level({0.f, 0.f, 0.f}, {0.f, 0.f, 10.f}));
    observer->InitCurrentLevel(nullptr);
    observer->InitCurrentBall(nullptr);
    observer->CalculateMaxDistanceInLevel();
    EXPECT_FLOAT_EQ(observer->MaxDistance(), 10.f);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));
}

}  // namespace
