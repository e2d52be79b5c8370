/*
 * Runs the level loop by passing calls between the level chain, ball spawner, wallet, cameras and
 * UI, whose references may be empty and are checked before use. Awake loads the saved look and
 * subscribes to the ball's events, Start builds the first level and ball, and StartNewLevel gives
 * the player control. A finish then passes through LevelComplete, LevelCompleteAsync and
 * ShowRewardAndEndGame, with _isCompletingLevel blocking a second finish until the last step. Sky
 * and ball indexes live both in members and in PlayerPrefs, and their setters write the two
 * together.
 */
#include "gameplay/manager/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "framework/ads/MaxAdsClient.h"
#include "framework/config/DataManager.h"
#include "framework/pool/EffectContainer.h"
#include "framework/pool/SimplePool.h"
#include "framework/userlog/Analytics.h"
#include "framework/userlog/TimeManager.h"
#include "gameplay/entities/BallController.h"
#include "gameplay/levels/BaseLevel.h"
#include "gameplay/levels/Portal.h"
#include "gameplay/levels/UpdateCurrentLevelMessage.h"
#include "gameplay/manager/BallSpawnerGameManager.h"
#include "gameplay/manager/GameplayModeManager.h"
#include "gameplay/manager/LevelGameManager.h"
#include "gameplay/manager/PickUpGameManager.h"
#include "platform/async/LifetimeTrigger.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/MessageBroker.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "ui/effects/FlyingText.h"
#include "ui/panels/EndGamePanel.h"
#include "ui/panels/GameplayMenu.h"
#include "ui/panels/LuckyChests.h"
#include "ui/panels/PickUpPanel.h"
#include "ui/panels/StartMenu.h"
#include "ui/panels/UIManager.h"

namespace Velmaro::Scripts::Manager {

namespace {
using Brastel::Scripts::Business::Context::AdsClient::MaxAdsClient;
using GameEntities::Levels::BallLifePreview;
using GameEntities::Levels::BaseLevel;
using GameEntities::Levels::UpdateCurrentLevelMessage;
using GameEntities::Player::BallController;

constexpr float GO_TEXT_SIZE = 120.f;
constexpr float CONFETTI_TILT = -90.f;
// Lives given by Refill.
constexpr int REFILL_LIFE = 2;
// From this many collected keys on, the level ends with the lucky chests in place of the end-game
// panel.
constexpr int LUCKY_CHEST_KEYS = 3;
// A reward the wallet can always add without overflowing.
constexpr int64_t MAX_REWARD = 1'000'000'000;
}  // namespace

// Set at the end of Awake and reset in OnDestroy; Instance returns null outside that span.
engine::Ref<GameManager> GameManager::_instance;

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
    t.Field("levelContainer", &GameManager::levelContainer)
        .Field("specialLevelContainer", &GameManager::specialLevelContainer)
        .Field("ballControllerContainer", &GameManager::ballControllerContainer)
        .Field("asphaltPosition", &GameManager::asphaltPosition)
        .Field("specialRacePosition", &GameManager::specialRacePosition)
        .Field("miniGamePosition", &GameManager::miniGamePosition)
        .Field("cameraGameController", &GameManager::cameraGameController)
        .Field("pickUpGameManager", &GameManager::pickUpGameManager)
        .Field("levelGameManager", &GameManager::levelGameManager)
        .Field("gameplayModeManager", &GameManager::gameplayModeManager)
        .Field("ballSpawnerGameManager", &GameManager::ballSpawnerGameManager)
        .Field("levelDatabase", &GameManager::levelDatabase)
        .Field("graphicDatabase", &GameManager::graphicDatabase)
        .Field("skyboxDatabase", &GameManager::skyboxDatabase)
        .Field("fadeCurtain", &GameManager::fadeCurtain)
        .Field("ballPrefab", &GameManager::ballPrefab)
        .Field("asphaltBallBotPrefab", &GameManager::asphaltBallBotPrefab)
        .Field("raceBaLLBotPrefab", &GameManager::raceBaLLBotPrefab)
        .Field("mainCameraOveriderSkybox", &GameManager::mainCameraOveriderSkybox)
        .Field("secondCameraOverideSkybox", &GameManager::secondCameraOverideSkybox)
        .Field("GameMode", &GameManager::GameMode)
        .Field("uiManager", &GameManager::uiManager)
        .Field("endgameDelayDuration", &GameManager::endgameDelayDuration)
        .Field("switchGameModeDuration", &GameManager::switchGameModeDuration)
        .Field("confetti", &GameManager::confetti);
}

GameManager* GameManager::Instance() {
    return _instance.get();
}

void GameManager::Awake() {
    HasPassedFirstLevel = false;

    _screenRefreshRate = engine::Screen::refreshRate();
    // A reported rate of 0 falls back to TARGET_FRAMERATE; a 90 Hz screen asks for 90 frames.
    engine::Application::SetTargetFrameRate(_screenRefreshRate == 0 ? TARGET_FRAMERATE
                                                                    : _screenRefreshRate);

    // Assigned directly and not through the setters, so an index that falls back to 0 does not
    // overwrite the stored value.
    _skyboxIndex = ValidStoredIndex(engine::PlayerPrefs::GetInt(SKYBOX_KEY, 0), SkyboxCount());
    _ballGraphicIndex =
        ValidStoredIndex(engine::PlayerPrefs::GetInt(BALL_GRAPHIC_KEY, 0), BallGraphicCount());

    // The saved sky on the main camera; the portal camera shows any sky.
    if (skyboxDatabase) {
        if (engine::Skybox* main = mainCameraOveriderSkybox.get())
            if (const auto* sky = skyboxDatabase->GetSkybox(_skyboxIndex))
                main->SetMaterial(sky->Skybox.get());
        if (engine::Skybox* portal = secondCameraOverideSkybox.get())
            if (const auto* sky = skyboxDatabase->GetRandomSkybox())
                portal->SetMaterial(sky->Skybox.get());
    }

    // Cancelled when this object is destroyed; LevelCompleteAsync passes it to its delay so that
    // the rest does not run on a dead manager.
    _token = engine::GetCancellationTokenOnDestroy(this);

    // These events belong to the BallController class, not to one ball, so a single subscription
    // here covers later balls too. AddTo ends each one with this object, whose raw pointer the
    // lambdas capture.
    BallController::OnLevelComplete()
        .Subscribe([this](const bool&) { LevelComplete(); })
        .AddTo(this);
    BallController::OnFallen().Subscribe([this](const bool&) { OnFallen(); }).AddTo(this);
    BallController::OnCheckPoint()
        .Subscribe([this](engine::Transform* const& checkPoint) {
            // Looked up on each event, so a chain that is gone by then is skipped.
            if (Manager::LevelGameManager* chain = levelGameManager.get())
                chain->SetCheckPoint(checkPoint);
        })
        .AddTo(this);
    BallController::OnPortalChange().Subscribe([this](const bool&) { ChangePortal(); }).AddTo(this);

    // Published last: whoever gets this object from Instance finds the indexes loaded and the
    // events connected.
    _instance = this;
}

void GameManager::OnDestroy() {
    // With two managers alive for a moment, such as during a scene change, the newer one already
    // holds _instance, and the older one must not clear it.
    if (_instance.get() == this) _instance.Reset();
}

void GameManager::SetSkyboxIndex(int value) {
    // Stores the choice only; the visible sky changes through SwitchSkybox or ChangePortal.
    _skyboxIndex = value;
    engine::PlayerPrefs::SetInt(SKYBOX_KEY, value);
}

void GameManager::SetBallGraphicIndex(int value) {
    // Stores the choice only; SwitchBallGraphic is what changes the ball.
    _ballGraphicIndex = value;
    engine::PlayerPrefs::SetInt(BALL_GRAPHIC_KEY, value);
}

int GameManager::SkyboxCount() const {
    // Without a database the count is 0, which ValidStoredIndex takes as an unknown size and not
    // as an empty range.
    return skyboxDatabase ? skyboxDatabase->Size() : 0;
}

int GameManager::BallGraphicCount() const {
    return graphicDatabase ? graphicDatabase->Size() : 0;
}

void GameManager::PauseResume(bool isPause) {
    // Pauses do not nest: one call with false resumes after any number of calls with true.
    engine::Time::SetTimeScale(isPause ? 0.f : 1.f);
}

void GameManager::OnEnable() {
    // A nonzero _portalHandler means subscribed, so a repeated call adds no second handler.
    if (_portalHandler == 0)
        _portalHandler = Portal::OnAppearChangeWorld.Add([this] { SetNextPortal(); });
}

void GameManager::OnDisable() {
    if (_portalHandler != 0) Portal::OnAppearChangeWorld.Remove(_portalHandler);
    // Back to 0 so that the next OnEnable subscribes again.
    _portalHandler = 0;
}

void GameManager::Start() {
    if (uiManager) ShowStartMenu();
    Manager::LevelGameManager* chain = levelGameManager.get();
    if (!chain) return;
    // The level must exist before the ball, which is placed at that level's first checkpoint.
    chain->SpawnLevelInNormalMode();
    BaseLevel* current = chain->CurrentLevelMap();
    if (Manager::BallSpawnerGameManager* spawner = ballSpawnerGameManager.get(); spawner && current)
        spawner->SpawnBall(current->FirstCheckPoint(), current);
    // The level read-outs can fill in now that the chain and the first ball stand.
    engine::MessageBroker::Default().Publish(UpdateCurrentLevelMessage{});
}

void GameManager::ShowStartMenu() {
    UI::UIManager* ui = uiManager.get();
    UI::StartMenu* menu = ui ? ui->StartMenu() : nullptr;
    // Without a UI manager or start menu nothing happens.
    if (!menu) return;
    menu->gameObject()->SetActive(true);
    menu->UpdateLevel();
    menu->FadeInOut(false);
}

// Starts play on the level that already stands: shows the text, frees the ball, enables control
// and points the end camera. It builds nothing itself, so the chain and spawner must have done
// their part before.
void GameManager::StartNewLevel() {
    if (UI::UIManager* ui = uiManager.get())
        if (::FlyingText* text = ui->FlyingText()) {
            text->SetText("GO!");
            text->SetSize(GO_TEXT_SIZE);
            if (!text->isActiveAndEnabled()) text->gameObject()->SetActive(true);
            text->ShowInEffect();
        }
    Manager::BallSpawnerGameManager* spawner = ballSpawnerGameManager.get();
    // The counterpart is in LevelCompleteAsync, which turns physics and control off again.
    if (BallController* ball = spawner ? spawner->CurrentBall() : nullptr)
        ball->SetBallPhysicActive(true);
    IsControllable = true;
    Manager::LevelGameManager* chain = levelGameManager.get();
    BaseLevel* current = chain ? chain->CurrentLevelMap() : nullptr;
    // Aimed now, at the level being started, because LevelCompleteAsync switches to this camera
    // without aiming it.
    if (Manager::CameraGameController* cams = cameraGameController.get(); cams && current)
        cams->AimAt(CameraPurpose::EndGame, current->RotateEndPoint());
    // The level number on the start menu, for the ad reports.
    if (chain) DataManager::SetCurrentLevel(chain->LastLevelIndex() + 1);
    engine::MessageBroker::Default().Publish(UpdateCurrentLevelMessage{});
}

void GameManager::SaveLevel(int collectedCoin, int multiply) {
    Manager::PickUpGameManager* wallet = pickUpGameManager.get();
    Manager::LevelGameManager* chain = levelGameManager.get();
    // Widened before multiplying: 1,000,000 coins times 3,000 is 3,000,000,000, past the range of
    // a 32-bit int. The clamp then makes it 1,000,000,000, and a negative product becomes 0.
    const int64_t product = static_cast<int64_t>(collectedCoin) * multiply;
    const int reward = static_cast<int>(std::clamp<int64_t>(product, 0, MAX_REWARD));
    // The level indexes, coins and keys reach the disk in one commit: a kill leaves the old
    // level with the old wallet or the new level with the new one.
    engine::PrefsBatch batch;
    // The chain is saved as it stands, so a caller that moves on to the next level does so before
    // SaveLevel.
    if (chain) chain->SaveLevel(batch);
    if (wallet) {
        wallet->AddCoins(reward, &batch);
        wallet->SaveCurrency(&batch);
    }
    // A failed commit is only logged; play goes on and nothing is retried here.
    if (!batch.Commit()) engine::Debug::LogWarning("GameManager: the level could not be saved");
}

// Restarts the current level. With isGetBall false the lives are set to 0 and saved first; with
// true they stay as they are, which is what Refill relies on.
void GameManager::PlayAgain(bool isGetBall) {
    Manager::BallSpawnerGameManager* spawner = ballSpawnerGameManager.get();
    if (!isGetBall && spawner) {
        spawner->SetLife(0);
        spawner->SaveBall();
    }
    if (Manager::PickUpGameManager* wallet = pickUpGameManager.get()) wallet->ResetPickUp();
    Manager::LevelGameManager* chain = levelGameManager.get();
    // Reset before the spawn call, which takes the chain's current level as its argument.
    if (chain) chain->ResetCurrentLevel();
    // Not awaited: the messages below go out without waiting for the spawn to finish.
    if (spawner && chain) spawner->PlayAgainAsync(chain->CurrentLevelMap()).Forget();
    auto& broker = engine::MessageBroker::Default();
    broker.Publish(UpdateCurrentLevelMessage{});
    // The preview carries the life count after the change above, or 0 without a spawner.
    broker.Publish(BallLifePreview{spawner ? spawner->Life() : 0});
    // Restarts the level clock, so the time spent on the earlier try is left behind.
    TimeManager::LevelStartTime = engine::Time::time();
}

void GameManager::Refill() {
    if (Manager::BallSpawnerGameManager* spawner = ballSpawnerGameManager.get()) {
        // Must come before PlayAgain, whose true argument keeps this value from being set to 0.
        spawner->SetLife(REFILL_LIFE);
        spawner->SaveBall();
    }
    PlayAgain(true);
}

void GameManager::NextLevel() {
    // Moves the chain on without saving; SaveLevel is a separate call.
    if (Manager::LevelGameManager* chain = levelGameManager.get())
        chain->LoadNextLevelInNormalMode();
}

void GameManager::SwitchCamera(CameraPurpose purpose) {
    Manager::CameraGameController* cams = cameraGameController.get();
    // The comparison relies on the enum's order: PreStart (6) lies above OtherGameplayMode (5) and
    // is ignored here.
    if (!cams || purpose > CameraPurpose::OtherGameplayMode) return;
    if (purpose == CameraPurpose::ChooseBall || purpose == CameraPurpose::ChooseWorld) {
        Manager::LevelGameManager* chain = levelGameManager.get();
        // The callback may run after the level has been unloaded, so it captures a Ref and checks
        // it again instead of keeping a raw pointer.
        engine::Ref<BaseLevel> level = chain ? chain->CurrentLevelMap() : nullptr;
        cams->SwitchCamera(purpose, nullptr, [level] {
            if (BaseLevel* l = level.get()) l->ResetWorldChooseLookPointRotation();
        });
        return;
    }
    cams->SwitchCamera(purpose);
}

// Returns null only when there is no database, or when neither the index nor entry 0 yields a
// material; callers then leave the sky unchanged.
const engine::Material* GameManager::SkyMaterial(int index) const {
    const auto* db = skyboxDatabase.get();
    if (!db) return nullptr;
    const GameEntities::Database::SkyboxProperty* sky = db->GetSkybox(index);
    // A sky index that finds no sky shows the first one.
    if (!sky) sky = db->GetSkybox(0);
    return sky ? sky->Skybox.get() : nullptr;
}

// Changes the main camera only and saves nothing, so a sky can be shown without being chosen.
void GameManager::SwitchSkybox(int skybox) {
    if (engine::Skybox* main = mainCameraOveriderSkybox.get())
        if (const engine::Material* sky = SkyMaterial(skybox))
            main->SetMaterial(const_cast<engine::Material*>(sky));
}

void GameManager::SwitchBallGraphic(int index) {
    Manager::BallSpawnerGameManager* spawner = ballSpawnerGameManager.get();
    BallController* ball = spawner ? spawner->CurrentBall() : nullptr;
    if (!ball) return;
    // The old ball's decoration is removed before the new graphic is set up; without a database
    // the graphic passed is null.
    ball->ClearDecorate();
    ball->InitGraphic(graphicDatabase ? graphicDatabase->GetBallGraphic(index) : nullptr);
}

void GameManager::OnFallen() {
    // Requested on each fall, before the respawn is started.
    Singleton<MaxAdsClient>::Instance()->ShowInterstitial("Fall");
    Manager::BallSpawnerGameManager* spawner = ballSpawnerGameManager.get();
    Manager::LevelGameManager* chain = levelGameManager.get();
    // The spawn runs on its own after this handler returns, and gets a null level when there is no
    // chain.
    if (spawner) spawner->SpawnBallDelayAsync(chain ? chain->CurrentLevelMap() : nullptr).Forget();
}

void GameManager::LevelComplete() {
    // The finish trigger stays live until the chain advances; one completion per level.
    if (_isCompletingLevel) return;
    // Set before anything is logged or awarded, so repeated finish events cannot report the win or
    // add the key twice. ShowRewardAndEndGame clears it.
    _isCompletingLevel = true;
    Manager::LevelGameManager* chain = levelGameManager.get();
    const int completed = chain ? chain->LastLevelIndex() : 0;
    // Stamped before the play time is read for the report on the next line.
    TimeManager::LevelEndTime = engine::Time::time();
    Analytics::LogLevelWin(completed, TimeManager::GetTotalLevelPlayTime());
    Analytics::LogLevelCompleted(std::to_string(completed));
    if (Manager::PickUpGameManager* wallet = pickUpGameManager.get())
        if (wallet->CurrentKeys() >= 1) wallet->AddKey();
    LevelCompleteAsync().Forget();
}

// Freezes play, stages the finish and opens the end panel after a delay. The raw pointers taken
// here are used only before the co_await, since the scene may change while it waits; what follows
// looks everything up again.
engine::Task GameManager::LevelCompleteAsync() {
    IsControllable = false;
    Manager::BallSpawnerGameManager* spawner = ballSpawnerGameManager.get();
    BallController* ball = spawner ? spawner->CurrentBall() : nullptr;
    if (ball) ball->SetBallPhysicActive(false);
    Manager::LevelGameManager* chain = levelGameManager.get();
    BaseLevel* current = chain ? chain->CurrentLevelMap() : nullptr;
    // Null when no level is built ahead; the start point and checkpoint below are then null too,
    // and the ball is not moved.
    BaseLevel* next = chain ? chain->NextLevelMap() : nullptr;

    engine::Transform* end = current ? current->NextPoint() : nullptr;
    // Confetti appears at the level's end point, and is skipped if the effect or the point is
    // absent.
    if (engine::ParticleSystem* effect = confetti.get(); effect && end) {
        engine::ParticleSystem* made = SimplePool::Spawn(
            effect, end->position(), engine::Quat::Euler(CONFETTI_TILT, 0.f, 0.f));
        if (made) {
            // Parented to the effect container, so the confetti does not hang on the finished
            // level.
            made->transform()->SetParent(EffectContainer::InstanceTransform(), true);
            made->Play();
        }
    }
    _nextLevelStartPoint = next ? next->firstCheckPoint : nullptr;
    _currentCheckPoint = _nextLevelStartPoint;
    if (UI::UIManager* ui = uiManager.get())
        if (UI::GameplayMenu* hud = ui->GameplayMenu()) hud->FadeInOut(true);
    // This view was aimed at the level's end in StartNewLevel.
    SwitchCamera(CameraPurpose::EndGame);
    // Nothing built ahead: the ball rests where it stopped.
    if (engine::Transform* target = _currentCheckPoint.get(); ball && target)
        engine::Tweens::Move(ball->transform(), target->position(), endgameDelayDuration * 0.5f)
            .SetEase(engine::Ease::OutCubic);
    // The ball's move takes half of this delay: with 2 s the ball arrives after 1 s and rests for
    // another before the panel opens. If the manager is destroyed meanwhile, the token cancels the
    // wait and no panel opens.
    co_await engine::Task::Delay(endgameDelayDuration, _token);
    ShowRewardAndEndGame();
}

// Picks the panel from mode and keys: in Standard mode 2 keys give EndGamePanel and 3 or more give
// LuckyChests. A missing wallet counts as 0 keys, and any other mode gives None.
GameManager::EndPanel GameManager::EndPanelToOpen() const {
    if (GameMode != GameplayMode::Standard) return EndPanel::None;
    const Manager::PickUpGameManager* wallet = pickUpGameManager.get();
    const int keys = wallet ? wallet->CollectedKeys() : 0;
    return keys < LUCKY_CHEST_KEYS ? EndPanel::EndGamePanel : EndPanel::LuckyChests;
}

void GameManager::ShowRewardAndEndGame() {
    if (UI::UIManager* ui = uiManager.get())
        if (UI::PickUpPanel* bar = ui->CoinsAndKeys()) {
            bar->gameObject()->SetActive(true);
            bar->FadeInOut(false);
        }
    const EndPanel panel = EndPanelToOpen();
    if (panel == EndPanel::None) {
        // This exit clears the flag too; otherwise later finishes would be ignored.
        _isCompletingLevel = false;
        return;
    }
    UI::UIManager* ui = uiManager.get();
    // Both pointers refer to the same panel: IPanel is used for the fade, Component to reach the
    // game object. They are null together when the scene lacks the chosen panel.
    UI::IPanel* open = nullptr;
    engine::Component* openPanel = nullptr;
    if (panel == EndPanel::LuckyChests) {
        UI::LuckyChests* chests = ui ? ui->LuckyChests() : nullptr;
        open = chests;
        openPanel = chests;
    } else {
        UI::EndGamePanel* end = ui ? ui->EndgameMenu() : nullptr;
        open = end;
        openPanel = end;
    }
    // Cleared before the panel opens or the fallback runs, so neither path leaves the next finish
    // blocked.
    _isCompletingLevel = false;
    if (open) {
        openPanel->gameObject()->SetActive(true);
        open->FadeInOut(false);
        return;
    }
    // A scene without the end panels still commits the level and goes back to the start menu,
    // so the player is never left on a finished level.
    engine::Debug::LogWarning(
        "GameManager: no end-of-level panel in the scene; the level is saved "
        "with its coins as they are");
    Manager::PickUpGameManager* wallet = pickUpGameManager.get();
    const int coins = wallet ? wallet->CurrentCoins() : 0;
    // The chain advances first, so the save below records the level the player goes on to.
    NextLevel();
    // A multiplier of 1 passes the coin count on unchanged, within the limits of SaveLevel's
    // clamp.
    SaveLevel(coins, 1);
    ShowStartMenu();
}

// Makes the sky seen through the portal the main one and saves its index, so it returns at the
// next start. If either camera's skybox is missing, neither the sky nor the saved index changes.
void GameManager::ChangePortal() {
    engine::Skybox* main = mainCameraOveriderSkybox.get();
    engine::Skybox* portal = secondCameraOverideSkybox.get();
    if (!main || !portal) return;
    // Read from the portal camera itself, because SetNextPortal does not store the index it
    // picked.
    engine::Material* sky = portal->material.get();
    main->SetMaterial(sky);
    // The index is found from the material; without a database 0 is saved.
    SetSkyboxIndex(skyboxDatabase ? skyboxDatabase->GetIndexOf(sky) : 0);
}

// Picks the sky for the next portal, avoiding the current one where there is a choice.
void GameManager::SetNextPortal() {
    const int count = SkyboxCount();
    engine::Skybox* portal = secondCameraOverideSkybox.get();
    if (count <= 0 || !portal) return;
    int index = engine::Random::Range(0, count);
    // A draw equal to the current sky moves on one place and wraps: with 5 skies and index 4, (4 +
    // 1) % 5 gives 0. With a single sky the result is 0 again, so the portal shows the same one.
    if (index == _skyboxIndex) index = (index + 1) % count;
    if (const engine::Material* sky = SkyMaterial(index))
        portal->SetMaterial(const_cast<engine::Material*>(sky));
}

// Guards against a saved index that no longer fits: with 5 entries, 7 and -1 both become 0. With a
// count of 0 the size is unknown, so 7 is kept.
int GameManager::ValidStoredIndex(int stored, int count) {
    if (stored < 0) return 0;
    if (count > 0 && stored >= count) return 0;
    return stored;
}

}  // namespace Velmaro::Scripts::Manager
