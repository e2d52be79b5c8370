/*
 * Drives the screen shown between levels. Awake connects four buttons to their handlers; the play
 * button starts the level itself, while the other three pass a callback to
 * InterstitialButton::Click and do all their work inside it. Starting a level hands control to the
 * HUD, the level start and the follow camera, then fades this screen. Delayed steps share the
 * token taken in Awake, so Awake has to run before anything that calls TimedStep. Panels, managers
 * and scene references are looked up at the moment of use and checked for null, so a missing one
 * mostly just skips its own step.
 */
#include "ui/panels/StartMenu.h"

#include <string>

#include "framework/userlog/Analytics.h"
#include "framework/userlog/TimeManager.h"
#include "gameplay/manager/CameraPurpose.h"
#include "gameplay/manager/GameManager.h"
#include "gameplay/manager/LevelGameManager.h"
#include "platform/async/LifetimeTrigger.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "ui/panels/ActiveBackground.h"
#include "ui/panels/GameSetting.h"
#include "ui/panels/GameplayMenu.h"
#include "ui/panels/InterstitialButton.h"
#include "ui/panels/PickUpPanel.h"
#include "ui/panels/TimedStep.h"
#include "ui/panels/UIManager.h"
#include "ui/widgets/LevelNodeUI.h"

namespace Velmaro::Scripts::UI {

namespace {

using Manager::CameraPurpose;
using Manager::GameManager;

// A missing game manager or level manager counts as 0 completed levels, so the label then reads
// "Level 1".
int CompletedLevels(GameManager* gm) {
    return gm && gm->LevelGameManager() ? gm->LevelGameManager()->LastLevelIndex() : 0;
}

// The listener keeps a Ref instead of a raw pointer, so a click that arrives after the menu is
// destroyed does nothing. A button left unassigned in the scene is skipped without a message.
void Wire(engine::Button* button, engine::Ref<StartMenu> menu, void (StartMenu::*handler)()) {
    if (!button) return;
    button->onClick.AddListener([menu, handler] {
        if (StartMenu* m = menu.get()) (m->*handler)();
    });
}

}  // namespace

void StartMenu::Reflect(engine::TypeBuilder<StartMenu>& t) {
    t.Field("levelText", &StartMenu::levelText)
        .Field("settingButton", &StartMenu::settingButton)
        .Field("checkSwipeButton", &StartMenu::checkSwipeButton)
        .Field("worldMenu", &StartMenu::worldMenu)
        .Field("ballGraphicMenu", &StartMenu::ballGraphicMenu)
        .Field("pickUpPanel", &StartMenu::pickUpPanel)
        .Field("ballControllerContainer", &StartMenu::ballControllerContainer)
        .Field("varietyBallContainer", &StartMenu::varietyBallContainer)
        .Field("levelNode", &StartMenu::levelNode)
        .Field("modeMenu", &StartMenu::modeMenu)
        .Field("group", &StartMenu::group)
        .Field("internetPopup", &StartMenu::internetPopup);
}

void StartMenu::Awake() {
    // This token fires on destruction, not on disabling, so a step already waiting still runs if
    // the menu is only switched off.
    _token = engine::GetCancellationTokenOnDestroy(this);
    engine::Ref<StartMenu> self(this);
    Wire(settingButton.get(), self, &StartMenu::OpenSetting);
    Wire(checkSwipeButton.get(), self, &StartMenu::TapToPlay);
    Wire(worldMenu.get(), self, &StartMenu::OpenWorldShop);
    Wire(ballGraphicMenu.get(), self, &StartMenu::OpenBallShop);
}

void StartMenu::OnEnable() {
    // The manager is fetched when the step runs, 0.05 s later, so one that appears during the wait
    // is still found.
    TimedStep::Start(STANDBY_CAMERA_DELAY, _token, [] {
        if (GameManager* gm = GameManager::Instance()) gm->SwitchCamera(CameraPurpose::Standby);
    });
}

void StartMenu::OnDisable() {
    _fadeTween.Kill();
}

void StartMenu::FadeInOut(bool isFaded) {
    engine::Ref<StartMenu> self(this);
    // The completion callback is passed for both directions, so fading the menu out also leads to
    // SetCheckTapButtonActive.
    _fadeTween.Play(group.get(), isFaded, FADE_DURATION, gameObject(), [self] {
        if (StartMenu* m = self.get()) m->SetCheckTapButtonActive();
    });
}

// Deliberately empty body for a required override: a change of game mode alters nothing on this
// screen.
void StartMenu::SwitchUIInOtherGameMode(Manager::GameplayMode) {}

void StartMenu::UpdateLevel() {
    if (LevelNodeUI* strip = levelNode.get()) strip->UpdateLevel();
    // With a last level index of 4 the label reads "Level 5", while the analytics call in
    // TapToPlay logs 4.
    if (engine::Text* label = levelText.get())
        label->SetText("Level " + std::to_string(CompletedLevels(GameManager::Instance()) + 1));
}

void StartMenu::SetCheckTapButtonActive() {
    engine::Ref<StartMenu> self(this);
    // The wait starts when the fade ends, so the button comes on about 0.1 + 0.9 = 1 s after
    // FadeInOut is called.
    TimedStep::Start(TAP_BUTTON_DELAY, _token, [self] {
        if (StartMenu* m = self.get()) m->SetTapButtonActive(true);
    });
}

void StartMenu::SetTapButtonActive(bool active) {
    if (engine::Button* tap = checkSwipeButton.get()) tap->gameObject()->SetActive(active);
}

void StartMenu::TapToPlay() {
    // Both early returns come before the first state change, so a refused tap leaves the menu as
    // it was and the player can tap again.
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        if (engine::GameObject* notice = internetPopup.get()) notice->SetActive(true);
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        engine::Debug::LogWarning(
            "StartMenu: no game manager in the scene; the level does not "
            "start");
        return;
    }
    // Set at every level start, before the level is played, not when one is won.
    gm->HasPassedFirstLevel = true;
    if (UIManager* ui = gm->UIManager()) {
        if (UI::GameplayMenu* hud = ui->GameplayMenu()) {
            // The HUD object is activated before its fade is asked for. It gets false because it
            // is coming up; the pickup bar and this menu get true.
            hud->gameObject()->SetActive(true);
            hud->FadeInOut(false);
        }
        if (UI::PickUpPanel* bar = ui->CoinsAndKeys()) bar->FadeInOut(true);
    }
    gm->StartNewLevel();
    gm->SwitchCamera(CameraPurpose::Follow);
    FadeInOut(true);
    // The completed-level count, one below the level shown.
    Analytics::LogLevelStart(CompletedLevels(gm));
    TimeManager::LevelStartTime = engine::Time::time();
    // Switched off at once rather than at the end of the fade, so a second tap during the fade
    // cannot start the level again. The step that follows the fade switches it back on.
    SetTapButtonActive(false);
}

void StartMenu::OpenSetting() {
    engine::Ref<StartMenu> self(this);
    // The callback looks the menu up again through the Ref, because the menu may be gone by the
    // time it runs.
    InterstitialButton::Click("Setting", [self] {
        StartMenu* m = self.get();
        if (!m) return;
        GameManager* gm = GameManager::Instance();
        // A missing manager only skips opening the panel here; the column still slides and the
        // background message is still sent.
        if (UIManager* ui = gm ? gm->UIManager() : nullptr)
            if (UI::GameSetting* panel = ui->SettingPanel()) panel->gameObject()->SetActive(true);
        if (engine::RectTransform* column = m->modeMenu.get())
            engine::UiTweens::AnchorPosX(column, MODE_MENU_ASIDE_X, MODE_MENU_SLIDE)
                .SetEase(engine::Ease::Linear);
        // UIManager receives this and turns the main dimming background on and the second one off.
        engine::MessageBroker::Default().Publish(ActiveBackground{BackgroundType::Main, true});
    });
}

void StartMenu::OpenWorldShop() {
    engine::Ref<StartMenu> self(this);
    InterstitialButton::Click("WorldChoose", [self] {
        StartMenu* m = self.get();
        GameManager* gm = GameManager::Instance();
        // Unlike the settings callback, the shop callbacks give up entirely without a game
        // manager, before touching any state.
        if (!m || !gm) return;
        UI::PickUpPanel* shop = m->pickUpPanel.get();
        // The mode is set first, so it is already in place when the selector and price calls below
        // run.
        if (shop) shop->IsWorldChoose = true;
        // Left on, this button would still start a level from inside the shop.
        m->SetTapButtonActive(false);
        gm->SwitchCamera(CameraPurpose::ChooseWorld);
        if (UIManager* ui = gm->UIManager())
            if (UI::PickUpPanel* selector = ui->CoinsAndKeys()) selector->ShowOnSelector();
        // Only the world shop sets this flag; OpenBallShop leaves it as it is.
        gm->IsWorldChoosen = true;
        if (shop) shop->UpdateSkyboxPrice();
    });
}

void StartMenu::OpenBallShop() {
    engine::Ref<StartMenu> self(this);
    InterstitialButton::Click("BallChoose", [self] {
        StartMenu* m = self.get();
        GameManager* gm = GameManager::Instance();
        if (!m || !gm) return;
        UI::PickUpPanel* shop = m->pickUpPanel.get();
        // Written explicitly because an earlier visit to the world shop leaves it true.
        if (shop) shop->IsWorldChoose = false;
        m->SetTapButtonActive(false);
        gm->SwitchCamera(CameraPurpose::ChooseBall);
        if (UIManager* ui = gm->UIManager())
            if (UI::PickUpPanel* selector = ui->CoinsAndKeys()) selector->ShowOnSelector();
        if (shop) shop->UpdateBallPrice();
        // The two containers are swapped before the spawn, so the preview container is already
        // active when the preview ball is created.
        if (engine::GameObject* balls = m->ballControllerContainer.get()) balls->SetActive(false);
        if (engine::GameObject* previews = m->varietyBallContainer.get()) previews->SetActive(true);
        if (shop) shop->SpawnCurrentPreviewBall();
    });
}

}  // namespace Velmaro::Scripts::UI
