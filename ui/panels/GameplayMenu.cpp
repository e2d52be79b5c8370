#include "ui/panels/GameplayMenu.h"

#include "gameplay/entities/BallGraphics.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/effects/CheckPointBallSpawner.h"

namespace Velmaro::Scripts::UI {

void GameplayMenu::Reflect(engine::TypeBuilder<GameplayMenu>& t) {
    t.Field("ballLifes", &GameplayMenu::ballLifes)
        .Field("missedBalls", &GameplayMenu::missedBalls)
        .Field("levelText", &GameplayMenu::levelText)
        .Field("progressBar", &GameplayMenu::progressBar)
        .Field("backButton", &GameplayMenu::backButton)
        .Field("pauseButton", &GameplayMenu::pauseButton)
        .Field("continueButton", &GameplayMenu::continueButton)
        .Field("refillButton", &GameplayMenu::refillButton)
        .Field("playAgainButton", &GameplayMenu::playAgainButton)
        .Field("pausePanel", &GameplayMenu::pausePanel)
        .Field("haveNoBallPanel", &GameplayMenu::haveNoBallPanel)
        .Field("group", &GameplayMenu::group)
        .Field("ballGraphicDatabase", &GameplayMenu::ballGraphicDatabase)
        .Field("ballLifesUI", &GameplayMenu::ballLifesUI)
        .Field("ballSpawner", &GameplayMenu::ballSpawner);
}

void GameplayMenu::Awake() {}

void GameplayMenu::OnDestroy() {}

void GameplayMenu::FadeInOut(bool isFaded) {
    (void)isFaded;
}

void GameplayMenu::SwitchUIInOtherGameMode(Manager::GameplayMode) {}

void GameplayMenu::SetProgress(float percentage) {
    (void)percentage;
}

void GameplayMenu::UpdateBall(int ballLife) {
    (void)ballLife;
}

void GameplayMenu::UpdateBallLifeGraphics(int index) {
    (void)index;
}

void GameplayMenu::UpdateLevel(int level) {
    (void)level;
}

engine::Transform* GameplayMenu::GetBallLifePoint(int index) const {
    (void)index;
    return nullptr;
}

void GameplayMenu::ShowHaveNoBall(bool active) {
    (void)active;
}

}  // namespace Velmaro::Scripts::UI
