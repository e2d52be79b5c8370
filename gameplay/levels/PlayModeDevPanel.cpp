/*
 * Brings up the play scene beside a development scene and drives its mode switch and bonus panel
 * from buttons or from an automatic run. Start loads the scene and may launch AutoRunAsync, which
 * waits for the GameManager and then calls the same public methods as the buttons. Those methods
 * look the managers up on each call and log a warning when one is absent.
 */
#include "gameplay/levels/PlayModeDevPanel.h"

#include "framework/app/SceneUtilities.h"
#include "gameplay/manager/GameManager.h"
#include "gameplay/manager/GameplayModeManager.h"
#include "platform/async/LifetimeTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"
#include "ui/panels/BonusModePanel.h"
#include "ui/panels/UIManager.h"

namespace {
using Velmaro::Scripts::Manager::GameManager;
using Velmaro::Scripts::Manager::GameplayMode;
using Velmaro::Scripts::Manager::GameplayModeManager;

// Returns null after logging, so callers just skip their request when the manager is absent.
GameplayModeManager* Switch() {
    GameManager* gm = GameManager::Instance();
    GameplayModeManager* modes = gm ? gm->GameplayModeManager() : nullptr;
    if (!modes) engine::Debug::LogWarning("PlayModeDevPanel: the play scene has no mode switch");
    return modes;
}
}  // namespace

void PlayModeDevPanel::Reflect(engine::TypeBuilder<PlayModeDevPanel>& t) {
    t.Field("loadPlayScene", &PlayModeDevPanel::loadPlayScene)
        .Field("autoSwitchMode", &PlayModeDevPanel::autoSwitchMode)
        .Field("autoOpenBonusPanel", &PlayModeDevPanel::autoOpenBonusPanel)
        .Field("autoDelay", &PlayModeDevPanel::autoDelay)
        .Method("SwitchTo", &PlayModeDevPanel::SwitchTo)
        .Method("SwitchBack", &PlayModeDevPanel::SwitchBack)
        .Method("OpenBonusPanel", &PlayModeDevPanel::OpenBonusPanel);
}

void PlayModeDevPanel::Start() {
    // An existing GameManager means the play scene is already in, so it isn't loaded a second
    // time.
    if (loadPlayScene && !GameManager::Instance())
        engine::SceneManager::LoadScene(SceneUtilities::MAIN_SCENE,
                                        engine::LoadSceneMode::Additive);
    // The default -1 fails this test; mode 0 passes, as it is a valid mode.
    if (autoSwitchMode >= 0 || autoOpenBonusPanel) AutoRunAsync().Forget();
}

engine::Task PlayModeDevPanel::AutoRunAsync() {
    const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
    // The play scene comes in a frame or more after this scene.
    co_await engine::Task::WaitUntil([] { return GameManager::Instance() != nullptr; }, token);
    co_await engine::Task::Delay(autoDelay, token);
    // With both options set, the panel opens before the mode switch.
    if (autoOpenBonusPanel) OpenBonusPanel();
    if (autoSwitchMode >= 0) SwitchTo(autoSwitchMode);
}

void PlayModeDevPanel::SwitchTo(int mode) {
    // Random is the upper bound, so an enumerator added after it would be refused here. The check
    // must precede the cast below.
    if (mode < 0 || mode > static_cast<int>(GameplayMode::Random)) {
        engine::Debug::LogWarning("PlayModeDevPanel: no play mode " + std::to_string(mode));
        return;
    }
    if (GameplayModeManager* modes = Switch())
        modes->SwitchToOtherPlayMode(static_cast<GameplayMode>(mode));
}

void PlayModeDevPanel::SwitchBack() {
    if (GameplayModeManager* modes = Switch()) modes->SwitchBackToStandardPlayMode();
}

void PlayModeDevPanel::OpenBonusPanel() {
    GameManager* gm = GameManager::Instance();
    Velmaro::Scripts::UI::UIManager* ui = gm ? gm->UIManager() : nullptr;
    Velmaro::Scripts::UI::BonusModePanel* panel = ui ? ui->BonusModePanel() : nullptr;
    if (!panel) {
        engine::Debug::LogWarning("PlayModeDevPanel: the play scene has no bonus mode panel");
        return;
    }
    panel->gameObject()->SetActive(true);
}
