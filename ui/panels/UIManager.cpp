/*
 * Links the panels of the play scene and reacts to a few scene-wide events. Awake subscribes to
 * background messages, OnEnable schedules the banner and Start trims stored gift and key values
 * through their panels. Other code reaches the panels through the getters, which can return null,
 * so callers check the result as the methods here do.
 */
#include "ui/panels/UIManager.h"

#include "framework/ads/MaxAdsClient.h"
#include "gameplay/manager/GameManager.h"
#include "platform/async/RoutineRunner.h"
#include "platform/core/GameObject.h"
#include "platform/rx/MessageBroker.h"
#include "ui/effects/BallFlyingEffect.h"
#include "ui/effects/FlyingText.h"
#include "ui/panels/ActiveBackground.h"
#include "ui/panels/BonusModePanel.h"
#include "ui/panels/ChallengeLevelEndgame.h"
#include "ui/panels/EndGamePanel.h"
#include "ui/panels/GameSetting.h"
#include "ui/panels/GameplayMenu.h"
#include "ui/panels/GiftPanel.h"
#include "ui/panels/LuckyChests.h"
#include "ui/panels/PickUpPanel.h"
#include "ui/panels/StartMenu.h"

using Brastel::Scripts::Business::Context::AdsClient::MaxAdsClient;

namespace Velmaro::Scripts::UI {

namespace {
constexpr float BANNER_DELAY = 3.f;
}

void UIManager::Reflect(engine::TypeBuilder<UIManager>& t) {
    // OpenAdsBanner is registered as a method because OnEnable schedules it by that string. The
    // name here and the one in OnEnable have to change together.
    t.Field("gameManager", &UIManager::gameManager)
        .Field("flyingText", &UIManager::flyingText)
        .Field("coinsAndKeys", &UIManager::coinsAndKeys)
        .Field("startMenu", &UIManager::startMenu)
        .Field("gameplayMenu", &UIManager::gameplayMenu)
        .Field("settingPanel", &UIManager::settingPanel)
        .Field("bonusModePanel", &UIManager::bonusModePanel)
        .Field("endgameMenu", &UIManager::endgameMenu)
        .Field("giftMenu", &UIManager::giftMenu)
        .Field("luckyChests", &UIManager::luckyChests)
        .Field("challengeLevelEndgame", &UIManager::challengeLevelEndgame)
        .Field("ballFlyingEffect", &UIManager::ballFlyingEffect)
        .Field("fadeBackground", &UIManager::fadeBackground)
        .Field("secondFadeBackground", &UIManager::secondFadeBackground)
        .Method("OpenAdsBanner", &UIManager::OpenAdsBanner);
}

void UIManager::Awake() {
    // The handler captures a raw this, so AddTo has to end the subscription together with the
    // component; otherwise a later message would reach a destroyed object.
    engine::MessageBroker::Default()
        .Receive<ActiveBackground>()
        .Subscribe(
            [this](const ActiveBackground& m) { SetBackgroundActive(m.Active, m.BackgroundType); })
        .AddTo(this);
}

void UIManager::OnEnable() {
    engine::Invoke(this, "OpenAdsBanner", BANNER_DELAY);
}

void UIManager::Start() {
    if (UI::GiftPanel* gift = giftMenu.get()) gift->RemoveExceedGiftPercentage();
    if (UI::LuckyChests* chests = luckyChests.get()) chests->RemoveExceedKeys();
}

void UIManager::OpenAdsBanner() {
    // The banner is only ever turned on here; disabling this component does not hide it.
    Singleton<MaxAdsClient>::Instance()->ToggleBanner(true);
}

void UIManager::ShowHaveNoBall(bool active) {
    if (UI::GameplayMenu* hud = gameplayMenu.get()) hud->ShowHaveNoBall(active);
}

void UIManager::SetBackgroundActive(bool active, BackgroundType backgroundType) {
    engine::GameObject* main = fadeBackground.get();
    engine::GameObject* second = secondFadeBackground.get();
    // Turning one background on turns the other off, so the two never dim the screen together.
    // Main with true gives main on and second off; Main with false leaves both off, even if second
    // was the one showing.
    switch (backgroundType) {
        case BackgroundType::Main:
            if (main) main->SetActive(active);
            if (second) second->SetActive(false);
            break;
        case BackgroundType::Second:
            if (main) main->SetActive(false);
            if (second) second->SetActive(active);
            break;
        // A value outside the two known kinds leaves both backgrounds unchanged.
        default:
            break;
    }
}

}  // namespace Velmaro::Scripts::UI
