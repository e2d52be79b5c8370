/*
 * Carries the player from the standard level chain into one special level and back, with the
 * container swap hidden behind a curtain. The public calls test a four-step state and then start a
 * coroutine; a request made in the wrong state is logged and dropped. The way in remembers the
 * current standard level and game mode, and the way back restores both. Within each coroutine the
 * order matters: control is taken away before levels change, and the special level is destroyed
 * only after the cameras have let go of it. Scene loading is separate and leaves the switch state
 * alone.
 */
#include "gameplay/manager/GameplayModeManager.h"

#include <string>
#include <utility>

#include "framework/app/SceneUtilities.h"
#include "framework/pool/SimplePool.h"
#include "gameplay/entities/BallController.h"
#include "gameplay/levels/BaseLevel.h"
#include "gameplay/levels/UpdateCurrentLevelMessage.h"
#include "gameplay/manager/BallSpawnerGameManager.h"
#include "gameplay/manager/CameraGameController.h"
#include "gameplay/manager/GameManager.h"
#include "gameplay/manager/LevelCreator.h"
#include "gameplay/manager/LevelGameManager.h"
#include "platform/async/LifetimeTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/Button.h"
#include "ui/panels/StartMenu.h"
#include "ui/panels/UIManager.h"

namespace Velmaro::Scripts::Manager {

namespace {

using GameEntities::Levels::UpdateCurrentLevelMessage;

void SetActive(engine::Transform* t, bool active) {
    if (t) t->gameObject()->SetActive(active);
}

// A missing transform gives the origin, so a special level without a first check point puts the
// ball at world zero.
engine::Vector3 PositionOf(const engine::Transform* t) {
    return t ? t->position() : engine::Vector3(0.f);
}

// A number outside the modes yields an empty name, which would leave a gap in the log line; "?"
// marks it instead.
const char* ModeName(GameplayMode mode) {
    const char* name = GameplayModeName(mode);
    return *name ? name : "?";
}

}  // namespace

// Holds just the configured fields and one method. The switch state, the token and the remembered
// standard level are run-time values and stay unregistered.
void GameplayModeManager::Reflect(engine::TypeBuilder<GameplayModeManager>& t) {
    t.Field("earlyTime", &GameplayModeManager::earlyTime)
        .Field("lateTime", &GameplayModeManager::lateTime)
        .Field("levelGameManager", &GameplayModeManager::levelGameManager)
        .Field("ballSpawnerGameManager", &GameplayModeManager::ballSpawnerGameManager)
        .Field("cameraGameController", &GameplayModeManager::cameraGameController)
        .Field("specialLevelContainer", &GameplayModeManager::specialLevelContainer)
        .Field("levelContainer", &GameplayModeManager::levelContainer)
        .Field("asphaltPosition", &GameplayModeManager::asphaltPosition)
        .Field("footBallPosition", &GameplayModeManager::footBallPosition)
        .Field("racingPosition", &GameplayModeManager::racingPosition)
        .Field("fadingPosition", &GameplayModeManager::fadingPosition)
        .Field("timingPosition", &GameplayModeManager::timingPosition)
        .Field("applePosition", &GameplayModeManager::applePosition)
        .Field("bonusPosition", &GameplayModeManager::bonusPosition)
        .Field("randomPosition", &GameplayModeManager::randomPosition)
        .Field("switchGameModeDuration", &GameplayModeManager::switchGameModeDuration)
        .Field("tinyTimeSwitch", &GameplayModeManager::tinyTimeSwitch)
        .Field("fadeCurtain", &GameplayModeManager::fadeCurtain)
        .Method("SwitchBackToStandardPlayMode", &GameplayModeManager::SwitchBackToStandardPlayMode);
}

// The switch coroutines go on using members after each wait, so their delays take this token,
// which is bound to the component's destruction.
void GameplayModeManager::Awake() {
    _token = engine::GetCancellationTokenOnDestroy(this);
}

void GameplayModeManager::Report(float value) {
    _loadSceneProgress = value / PROGRESS_SCALE;
}

engine::Vector3 GameplayModeManager::GetLevelSpawnPosition(GameplayMode mode) const {
    switch (mode) {
        case GameplayMode::Football:
            return footBallPosition;
        case GameplayMode::Racing:
            return racingPosition;
        case GameplayMode::Fading:
            return fadingPosition;
        case GameplayMode::Timing:
            return timingPosition;
        case GameplayMode::Apple:
            return applePosition;
        case GameplayMode::Bonus:
            return bonusPosition;
        case GameplayMode::Random:
            return randomPosition;
        // Standard and numbers outside the modes end here, at the origin.
        default:
            return engine::Vector3(0.f);
    }
}

void GameplayModeManager::SwitchToOtherPlayMode(GameplayMode mode) {
    // Special is refused as well as the two moving states: going from one special mode to another
    // means switching back first, otherwise the remembered standard level would be overwritten by
    // a special one.
    if (_state != SwitchState::Standard) {
        engine::Debug::Log(std::string("GameplayModeManager: a switch to ") + ModeName(mode) +
                           " waits for no one; one is running or a special mode is on");
        return;
    }
    LevelGameManager* chain = levelGameManager.get();
    // Looked up first: without a level the standard levels would be hidden for nothing.
    BaseLevel* level = chain ? chain->GetSpecialLevel(mode) : nullptr;
    if (!level) {
        engine::Debug::Log(std::string("GameplayModeManager: no level for the mode ") +
                           ModeName(mode) + "; staying in the standard levels");
        return;
    }
    // The coroutine keeps the template as a Ref and tests it again after the curtain delay, since
    // it may no longer be there by then.
    SwitchToOtherPlayModeAsync(mode, level).Forget();
}

void GameplayModeManager::SwitchBackToStandardPlayMode() {
    if (_state != SwitchState::Special) {
        engine::Debug::Log("GameplayModeManager: no special mode to switch back from");
        return;
    }
    SwitchBackToStandardPlayModeAsync().Forget();
}

void GameplayModeManager::LoadOtherScene(const std::string& sceneToLoad,
                                         engine::LoadSceneMode loadSceneMode) {
    // Both waits are copied at the call, so later edits to the fields do not affect a load already
    // under way.
    LoadOtherSceneAsync(this, sceneToLoad, loadSceneMode, earlyTime, lateTime).Forget();
}

// Without a curtain object the switch still runs with the same waits, only uncovered.
void GameplayModeManager::ShowCurtain() const {
    if (engine::GameObject* curtain = fadeCurtain.get())
        SimplePool::Spawn(curtain, engine::Vector3(0.f), engine::Quat::identity);
}

// Control has two halves, the game manager's flag and the ball's physics. Each is set on its own,
// so a missing manager, spawner or ball does not stop the other half.
void GameplayModeManager::SetControl(bool active) const {
    if (GameManager* gm = GameManager::Instance()) gm->IsControllable = active;
    if (BallSpawnerGameManager* spawner = ballSpawnerGameManager.get())
        if (GameEntities::Player::BallController* ball = spawner->CurrentBall())
            ball->SetBallPhysicActive(active);
}

// Pick-ups go back first, because the level that knows them is destroyed next. With no special
// level placed both steps do nothing, so it can be called at any time.
void GameplayModeManager::ReleaseSpecialLevel() {
    // The level's coins, keys and previews live under the pools' holders, not under the level.
    if (BaseLevel* special = LevelCreator::IndividualLevel()) special->ReleaseLevel();
    LevelCreator::ReleaseIndividualLevel();
}

void GameplayModeManager::RetargetCamerasOffSpecialLevel(BaseLevel* special,
                                                         engine::Transform* point) const {
    CameraGameController* cams = cameraGameController.get();
    if (!cams || !special) return;
    const engine::Transform* root = special->transform();
    // True for the level's root and for anything below it; an unset target is never inside.
    auto inside = [root](const engine::Ref<engine::Transform>& t) {
        return t && (t.get() == root || t->IsChildOf(root));
    };
    for (engine::VirtualCamera* camera :
         {cams->FollowCamera(), cams->BallChoosingCamera(), cams->WorldChoosingCamera(),
          cams->StandbyCamera(), cams->EndLevelCamera(), cams->OtherFollowCamera(),
          cams->preStartCamera.get()}) {
        if (!camera) continue;
        // Follow and look-at are judged separately: a camera that follows a point in the special
        // level but looks at something outside has only its follow target replaced.
        if (inside(camera->follow)) camera->SetFollow(point);
        if (inside(camera->lookAt)) camera->SetLookAt(point);
    }
}

engine::Task GameplayModeManager::SwitchToOtherPlayModeAsync(GameplayMode mode,
                                                             engine::Ref<BaseLevel> level) {
    const engine::CancellationToken token = _token;
    // Leaving Standard before the first wait is what turns away a second request while the curtain
    // is closing.
    _state = SwitchState::Switching;
    _activeMode = mode;
    LevelGameManager* chain = levelGameManager.get();
    // Must be read now: once the special level is placed, the chain reports that one as current
    // and the way back would be lost.
    _standardLevel = chain ? chain->CurrentLevelMap() : nullptr;
    if (GameManager* gm = GameManager::Instance()) _standardGameMode = gm->GameMode;

    ShowCurtain();
    co_await engine::Task::Delay(switchGameModeDuration, token);

    // Control goes only behind the curtain, so a switch cut off before it changes nothing.
    SetControl(false);
    // Standard pick-ups stand under the pools' holder, outside the hidden container; the
    // standard levels spawn them again when they are shown.
    for (const engine::Ref<BaseLevel>& standard : LevelCreator::LevelList())
        if (BaseLevel* l = standard.get()) l->ResetLevelPickUp();
    SetActive(levelContainer.get(), false);
    SetActive(specialLevelContainer.get(), true);

    // Clears any earlier special level before a new one is placed, as LevelCreator has room for a
    // single reference.
    ReleaseSpecialLevel();
    chain = levelGameManager.get();
    BaseLevel* special = chain && level ? chain->SpawnIndividualLevel(
                                              level.get(), GetLevelSpawnPosition(mode),
                                              engine::Quat::identity, specialLevelContainer.get())
                                        : nullptr;
    if (!special) {
        // The template would not build: back to the standard levels at once.
        engine::Debug::LogWarning(std::string("GameplayModeManager: the ") + ModeName(mode) +
                                  " level could not be placed; back to the standard levels");
        SetActive(specialLevelContainer.get(), false);
        SetActive(levelContainer.get(), true);
        if (chain) chain->RestoreCurrentLevel(_standardLevel.get());
        _state = SwitchState::Standard;
        _activeMode = GameplayMode::Standard;
        co_return;
    }
    // The chain's current level is the live one: its traps and finish run.
    special->SetLevelDynamic(true);
    // Set only once the level stands, so a failed placement leaves the game mode as it was.
    if (GameManager* gm = GameManager::Instance()) gm->GameMode = mode;
    // Kept as a Ref because it is read again after the next wait, when the level may be gone.
    engine::Ref<BaseLevel> placed = special;
    if (BallSpawnerGameManager* spawner = ballSpawnerGameManager.get())
        spawner->TeleportBall(PositionOf(special->FirstCheckPoint()));
    engine::MessageBroker::Default().Publish(UpdateCurrentLevelMessage{});
    // The follow camera stays off from the teleport until it has been moved to its new place
    // below.
    if (CameraGameController* cams = cameraGameController.get())
        cams->SetActiveCamera(CameraPurpose::Follow, false);

    co_await engine::Task::Delay(FOLLOW_CAMERA_DELAY, token);

    if (CameraGameController* cams = cameraGameController.get()) {
        const engine::Vector3 at =
            placed ? PositionOf(placed->CurrentCheckPoint.get()) : engine::Vector3(0.f);
        // The camera starts CAMERA_BACK_OFF units behind the current check point. With forward
        // along +z, a check point at z = 50 puts it at z = 40.
        cams->ResetCurrentCameraTransform(CameraPurpose::Follow,
                                          at - CAMERA_BACK_OFF * engine::Vec3::forward);
        cams->SwitchCamera(CameraPurpose::Follow);
        cams->SetActiveCamera(CameraPurpose::Follow, true);
    }
    // Control returns last, when ball and camera are both in place. Until the state becomes
    // Special, a request to switch back is refused.
    SetControl(true);
    _state = SwitchState::Special;
}

engine::Task GameplayModeManager::SwitchBackToStandardPlayModeAsync() {
    const engine::CancellationToken token = _token;
    _state = SwitchState::SwitchingBack;
    ShowCurtain();
    // The chain's current level is the special one now; the level to return to is the one
    // that was current when the switch began.
    engine::Ref<BaseLevel> standard = _standardLevel;

    co_await engine::Task::Delay(switchGameModeDuration, token);

    // As on the way in, the ball is frozen before its surroundings change, so it cannot fall while
    // the containers are swapped.
    SetControl(false);
    SetActive(specialLevelContainer.get(), false);
    SetActive(levelContainer.get(), true);
    LevelGameManager* chain = levelGameManager.get();
    if (chain) chain->RestoreCurrentLevel(standard.get());
    if (GameManager* gm = GameManager::Instance()) gm->GameMode = _standardGameMode;

    BaseLevel* level = standard.get();
    if (level) level->SetLevelDynamic(true);
    // Without a first check point the ball is left where it is, unlike on the way in, where a
    // missing one means the origin.
    engine::Transform* first = level ? level->FirstCheckPoint() : nullptr;
    if (BallSpawnerGameManager* spawner = ballSpawnerGameManager.get())
        if (first) spawner->TeleportBall(first->position());
    if (CameraGameController* cams = cameraGameController.get()) {
        if (level) {
            // AimAtLevel is followed by a separate aim for the end camera, which takes the level's
            // rotating end point as its target.
            cams->AimAtLevel(*level);
            cams->AimAt(CameraPurpose::EndGame, level->RotateEndPoint());
        }
        // Has to come before the release: the test for targets inside the level walks its
        // hierarchy, and the release also clears the reference that IndividualLevel returns.
        RetargetCamerasOffSpecialLevel(LevelCreator::IndividualLevel(), first);
    }
    ReleaseSpecialLevel();
    if (GameManager* gm = GameManager::Instance())
        if (UI::UIManager* ui = gm->UIManager())
            if (UI::StartMenu* menu = ui->StartMenu())
                if (engine::Button* tap = menu->CheckSwipeButton())
                    tap->gameObject()->SetActive(true);
    engine::MessageBroker::Default().Publish(UpdateCurrentLevelMessage{});
    _state = SwitchState::Standard;
    _activeMode = GameplayMode::Standard;
    // The level has been restored through the local copy, and the next switch records its own.
    _standardLevel.Reset();

    co_await engine::Task::Delay(tinyTimeSwitch, token);

    if (CameraGameController* cams = cameraGameController.get())
        cams->SwitchCamera(CameraPurpose::Standby);
}

// Static, with every argument taken by value, so the coroutine's frame owns all it needs after the
// caller has returned and the component is gone.
engine::Task GameplayModeManager::LoadOtherSceneAsync(engine::Ref<GameplayModeManager> self,
                                                      std::string sceneToLoad,
                                                      engine::LoadSceneMode loadSceneMode,
                                                      float early, float late) {
    // No token is passed, so this wait runs its full length even if the component is destroyed
    // meanwhile; the test below then ends the load before it begins.
    co_await engine::Task::Delay(early);
    GameplayModeManager* sink = self.get();
    if (!sink) co_return;
    try {
        // The component is passed as the progress sink, so the loader's values arrive in Report.
        co_await SceneUtilities::LoadSceneAsync(sceneToLoad, sink, loadSceneMode);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("GameplayModeManager: ") + e.what());
        co_return;
    }
    // A single-mode load has destroyed the component by now: only the copies are used.
    co_await engine::Task::Delay(late);
}

}  // namespace Velmaro::Scripts::Manager
