/*
 * Turns four stored level indexes into a moving window of built levels. Awake reads the indexes,
 * SpawnLevelInNormalMode looks up the matching templates and places their instances, and
 * LoadNextLevelInNormalMode shifts the window by one; nothing reaches disk until SaveLevel runs.
 * The _temp references hold templates from the database, while their counterparts hold the
 * instances made from them, so a restart can build again from the same templates. Both completion
 * methods end in EndRoutineAsync, and special modes borrow _currentLevel until RestoreCurrentLevel
 * hands it back.
 */
#include "gameplay/manager/LevelGameManager.h"

#include <string>

#include "gameplay/entities/BallController.h"
#include "gameplay/levels/BaseLevel.h"
#include "gameplay/levels/UpdateCurrentLevelMessage.h"
#include "gameplay/manager/BallSpawnerGameManager.h"
#include "gameplay/manager/GameManager.h"
#include "gameplay/manager/LevelCreator.h"
#include "gameplay/manager/PickUpGameManager.h"
#include "platform/async/LifetimeTrigger.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/rx/MessageBroker.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "ui/effects/FlyingText.h"
#include "ui/effects/GetLifeBall.h"
#include "ui/panels/UIManager.h"

namespace Velmaro::Scripts::Manager {

namespace {
using GameEntities::Levels::BallLifePreview;
using GameEntities::Levels::UpdateCurrentLevelMessage;

// Ceiling for the spare balls granted at checkpoints. It also stands in for the life count when
// there is no spawner, which leads SetCheckPoint to its plain update message.
constexpr int FULL_LIFE = 5;
constexpr float CHECK_POINT_TEXT_SIZE = 80.f;

// A stored index that fails its rule reads as the fallback, with one line naming the key.
int CheckedIndex(const char* key, int stored, bool valid, int fallback) {
    if (valid) return stored;
    engine::Debug::LogWarning(std::string("Saved level index \"") + key +
                              "\" = " + std::to_string(stored) + " is not a level; using " +
                              std::to_string(fallback));
    return fallback;
}
}  // namespace

// Only references and tuning values are registered; the indexes and the built levels are run-time
// state and stay out.
void LevelGameManager::Reflect(engine::TypeBuilder<LevelGameManager>& t) {
    t.Field("pickUpGameManager", &LevelGameManager::pickUpGameManager)
        .Field("cameraGameController", &LevelGameManager::cameraGameController)
        .Field("ballSpawnerGameManager", &LevelGameManager::ballSpawnerGameManager)
        .Field("levelDatabase", &LevelGameManager::levelDatabase)
        .Field("footballLevelDatabase", &LevelGameManager::footballLevelDatabase)
        .Field("racingLevelDatabase", &LevelGameManager::racingLevelDatabase)
        .Field("fadingLevelDatabase", &LevelGameManager::fadingLevelDatabase)
        .Field("timingLevelDatabase", &LevelGameManager::timingLevelDatabase)
        .Field("appleLevelDatabase", &LevelGameManager::appleLevelDatabase)
        .Field("bonusLevelDatabase", &LevelGameManager::bonusLevelDatabase)
        .Field("levelContainer", &LevelGameManager::levelContainer)
        .Field("specialLevelContainer", &LevelGameManager::specialLevelContainer)
        .Field("maxLevel", &LevelGameManager::maxLevel)
        .Field("startLoopRange", &LevelGameManager::startLoopRange)
        .Field("endgameDelayDuration", &LevelGameManager::endgameDelayDuration);
}

// Prepares the indexes but builds nothing. SpawnLevelInNormalMode has to come later, because it
// looks up its templates by these indexes.
void LevelGameManager::Awake() {
    _token = engine::GetCancellationTokenOnDestroy(this);
    // A new play scene starts a new window; the old one's levels went with their scene.
    LevelCreator::Clear();
    LoadLevelIndexes();
}

// Current is read before next, because a damaged next is worked out again from current. With
// maxLevel 11, a stored current of 4 and a next of -7 give 5.
void LevelGameManager::LoadLevelIndexes() {
    const int current = engine::PlayerPrefs::GetInt(CURRENT_LEVEL_INDEX_KEY, 0);
    _currentLevelIndex = CheckedIndex(CURRENT_LEVEL_INDEX_KEY, current, current >= 0, 0);
    // -1 is valid for previous alone: it stands until the first advance copies the current index
    // there.
    const int previous = engine::PlayerPrefs::GetInt(PREVIOUS_LEVEL_INDEX_KEY, -1);
    _previousLevelIndex = CheckedIndex(PREVIOUS_LEVEL_INDEX_KEY, previous, previous >= -1, -1);
    const int next = engine::PlayerPrefs::GetInt(NEXT_LEVEL_INDEX_KEY, 1);
    _nextLevelIndex =
        CheckedIndex(NEXT_LEVEL_INDEX_KEY, next, next >= 0, NextIndexOf(_currentLevelIndex));
    // A running count, not a place in the database, so it keeps growing when the other three
    // indexes wrap.
    const int last = engine::PlayerPrefs::GetInt(LAST_LEVEL_INDEX, 0);
    _lastLevelIndex = CheckedIndex(LAST_LEVEL_INDEX, last, last >= 0, 0);
}

// With maxLevel 11 and startLoopRange 3, index 9 gives 10 and index 10 gives 3. An index beyond
// the last level, such as 25, also lands on 3.
int LevelGameManager::NextIndexOf(int index) const {
    return index < maxLevel - 1 ? index + 1 : startLoopRange;
}

// Builds the window front to back, as each level is placed at the end of the one before it.
// Without a previous template the current level starts at the origin. Without a database all three
// templates are null and nothing is built.
void LevelGameManager::SpawnLevelInNormalMode() {
    LevelDatabase* db = levelDatabase.get();
    _tempPreviousLevel = db ? db->GetLevelAt(_previousLevelIndex) : nullptr;
    _tempCurrentLevel = db ? db->GetLevelAt(_currentLevelIndex) : nullptr;
    _tempNextLevel = db ? db->GetLevelAt(_nextLevelIndex) : nullptr;
    if (!db) engine::Debug::LogWarning("LevelGameManager: no level database; no level to play");

    engine::Vector3 start(0.f);
    if (BaseLevel* tpl = _tempPreviousLevel.get()) {
        // The flag is set on the template before the loader gets it. The other two load paths set
        // it to true again, since a template used here as scenery can come round later as a level
        // to play.
        tpl->CanSpawnPickUp = false;
        BaseLevel* previous = LevelCreator::LoadStandardLevel(
            tpl, engine::Vector3(0.f), engine::Quat::identity, levelContainer.get());
        _previousLevel = previous;
        if (previous) {
            // Turning static keeps the traps of a level that is only scenery switched off.
            previous->SetLevelDynamic(false);
            previous->LockGate(true);
            // Without an end point, start stays at the origin.
            if (engine::Transform* end = previous->NextPoint()) start = end->position();
        }
    }
    LoadPairLevel(start, engine::Quat::identity);

    BaseLevel* current = _currentLevel.get();
    if (!current) return;
    // The PreStart camera is aimed here but not in ResetCurrentLevel, which aims only Standby and
    // EndGame again.
    if (CameraGameController* cams = cameraGameController.get()) {
        cams->AimAt(CameraPurpose::PreStart, current->FirstCheckPoint());
        cams->AimAt(CameraPurpose::Standby, current->StandbyPoint());
        cams->AimAt(CameraPurpose::EndGame, current->RotateEndPoint());
    }
    _currentCheckPoint = current->firstCheckPoint;
}

// Serves both the first spawn and a restart. Current has to be built first, because its end point
// places the next level. Without a current template _currentLevel is left as it was, so a caller
// replacing a level must clear it beforehand.
void LevelGameManager::LoadPairLevel(const engine::Vector3& position,
                                     const engine::Quaternion& rotation) {
    if (BaseLevel* tpl = _tempCurrentLevel.get()) {
        tpl->CanSpawnPickUp = true;
        SetCurrentLevel(
            LevelCreator::LoadStandardLevel(tpl, position, rotation, levelContainer.get()));
    }
    LoadNextLevelAfter(_currentLevel.get());
}

// The kept position and rotation let ResetCurrentLevel rebuild in the same spot once the instance
// is gone. Null clears the current level but leaves the last place standing. Special levels bypass
// this method, so the kept place remains that of the standard level.
void LevelGameManager::SetCurrentLevel(BaseLevel* level) {
    _currentLevel = level;
    if (!level) return;
    level->SetLevelDynamic(true);
    _currentLevelPosition = level->transform()->position();
    _currentLevelRotation = level->transform()->rotation();
}

void LevelGameManager::LoadNextLevelAfter(BaseLevel* current) {
    BaseLevel* tpl = _tempNextLevel.get();
    engine::Transform* end = current ? current->NextPoint() : nullptr;
    if (!tpl || !end) {
        // Cleared so that an advance cannot pick up a level from an earlier position in the chain.
        _nextLevel.Reset();
        return;
    }
    tpl->CanSpawnPickUp = true;
    BaseLevel* next = LevelCreator::LoadStandardLevel(tpl, end->position(), end->rotation(),
                                                      levelContainer.get());
    _nextLevel = next;
    // Stays static, with its traps idle, until SetCurrentLevel makes it dynamic on the advance.
    if (next) next->SetLevelDynamic(false);
}

// Moves the window one level on, reusing the instance already built ahead and building only the
// one after it. With maxLevel 11, startLoopRange 0 and previous, current, next at 8, 9, 10, the
// result is 9, 10, 0. The change is in memory only; SaveLevel stores it.
void LevelGameManager::LoadNextLevelInNormalMode() {
    // Has to happen while _currentLevel still refers to the finished level; SetCurrentLevel
    // replaces it below.
    if (BaseLevel* done = _currentLevel.get()) done->ReleaseLevel();
    if (PickUpGameManager* wallet = pickUpGameManager.get()) wallet->ResetPickUp();

    // The order matters: previous takes the old current before it moves, and next is derived from
    // the new one.
    _previousLevelIndex = _currentLevelIndex;
    _currentLevelIndex = NextIndexOf(_currentLevelIndex);
    // The same wrap as current, so a stored next always names a level the loop reaches.
    _nextLevelIndex = NextIndexOf(_currentLevelIndex);
    ++_lastLevelIndex;

    // The current template is looked up too, although its instance already exists, because a
    // restart of this level builds from it.
    LevelDatabase* db = levelDatabase.get();
    _tempCurrentLevel = db ? db->GetLevelAt(_currentLevelIndex) : nullptr;
    _tempNextLevel = db ? db->GetLevelAt(_nextLevelIndex) : nullptr;

    // The instance changes role here, so the next reference is emptied before a new level is built
    // into it.
    BaseLevel* current = _nextLevel.get();
    _nextLevel.Reset();
    SetCurrentLevel(current);
    if (current) {
        if (CameraGameController* cams = cameraGameController.get()) cams->AimAtLevel(*current);
        LoadNextLevelAfter(current);
    } else {
        engine::Debug::LogWarning("LevelGameManager: no level was built ahead to advance onto");
    }
    // The HUD and the flying icons read the new level's checkpoint and number.
    engine::MessageBroker::Default().Publish(UpdateCurrentLevelMessage{});
}

// Writes the indexes as they stand now, so a caller that wants the new level stored must advance
// first. Nothing is kept until the batch is committed.
void LevelGameManager::SaveLevel(engine::PrefsBatch& batch) const {
    batch.SetInt(PREVIOUS_LEVEL_INDEX_KEY, _previousLevelIndex);
    batch.SetInt(CURRENT_LEVEL_INDEX_KEY, _currentLevelIndex);
    batch.SetInt(NEXT_LEVEL_INDEX_KEY, _nextLevelIndex);
    batch.SetInt(LAST_LEVEL_INDEX, _lastLevelIndex);
}

void LevelGameManager::SaveLevel() {
    engine::PrefsBatch batch;
    SaveLevel(batch);
    batch.Commit();
}

// Replaces the current and next levels with new instances at the kept place. The indexes and
// templates do not change, so the player meets the same pair again.
void LevelGameManager::ResetCurrentLevel() {
    // By identity: with nothing built ahead the window holds fewer than two of the chain's.
    LevelCreator::RemoveLoseLevel(_currentLevel.get(), _nextLevel.get());
    // LoadPairLevel keeps the old reference when it has no template, so without this the removed
    // level would still count as current.
    _currentLevel.Reset();
    _nextLevel.Reset();
    LoadPairLevel(_currentLevelPosition, _currentLevelRotation);
    BaseLevel* current = _currentLevel.get();
    if (!current) return;
    // The old camera targets belonged to the removed instance, so they are aimed again at the new
    // one.
    if (CameraGameController* cams = cameraGameController.get()) {
        cams->AimAt(CameraPurpose::Standby, current->StandbyPoint());
        cams->AimAt(CameraPurpose::EndGame, current->RotateEndPoint());
    }
    _currentLevelPosition = current->transform()->position();
    _currentLevelRotation = current->transform()->rotation();
}

// Records the respawn point and, in Standard mode, may grant one ball. With 3 balls out of 5 the
// icon message goes out, the life becomes 4, is saved and is then announced. With 5 only the level
// update is published.
void LevelGameManager::SetCheckPoint(engine::Transform* checkPoint) {
    // Kept on the level as well, because RestoreCurrentLevel reads it back from there after a
    // special mode.
    if (BaseLevel* current = _currentLevel.get()) current->CurrentCheckPoint = checkPoint;
    _currentCheckPoint = checkPoint;

    GameManager* gm = GameManager::Instance();
    auto& broker = engine::MessageBroker::Default();
    if (gm && gm->GameMode == GameplayMode::Standard) {
        BallSpawnerGameManager* spawner = ballSpawnerGameManager.get();
        const int life = spawner ? spawner->Life() : FULL_LIFE;
        if (spawner && life < FULL_LIFE) {
            GetLifeBall message;
            message.TargetPoint = checkPoint;
            broker.Publish(message);
            spawner->SetLife(life + 1);
            spawner->SaveBall();
            // Life is read back after SetLife, so the preview shows what the spawner really holds.
            broker.Publish(BallLifePreview{spawner->Life()});
        } else {
            broker.Publish(UpdateCurrentLevelMessage{});
        }
    }
    if (!gm) return;
    if (UI::UIManager* ui = gm->UIManager())
        if (::FlyingText* text = ui->FlyingText()) {
            // The floating text is shared with the pick-ups, which set sizes of their own, so the
            // size is set again before each showing.
            text->SetSize(CHECK_POINT_TEXT_SIZE);
            text->SetText("CHECK POINT!");
            text->ShowInEffect();
        }
}

// Picks a level but does not build it; SpawnIndividualLevel does that. Football takes the first
// entry of its database and the other special modes a random one. Standard mode or an unset
// database gives null, which SpawnIndividualLevel accepts and answers with null.
LevelGameManager::BaseLevel* LevelGameManager::GetSpecialLevel(GameplayMode mode) const {
    auto random = [](const engine::Ref<LevelDatabase>& db) -> BaseLevel* {
        return db ? db->GetRandomLevel() : nullptr;
    };
    switch (mode) {
        case GameplayMode::Football:
            return footballLevelDatabase ? footballLevelDatabase->GetFirstLevel() : nullptr;
        case GameplayMode::Racing:
            return random(racingLevelDatabase);
        case GameplayMode::Fading:
            return random(fadingLevelDatabase);
        case GameplayMode::Timing:
            return random(timingLevelDatabase);
        case GameplayMode::Apple:
            return random(appleLevelDatabase);
        case GameplayMode::Bonus:
            return random(bonusLevelDatabase);
        default:
            return nullptr;
    }
}

// A failed build returns null and leaves the current level in place. A successful one overwrites
// _currentLevel, so the caller must hold on to the standard level beforehand to give it to
// RestoreCurrentLevel later.
LevelGameManager::BaseLevel* LevelGameManager::SpawnIndividualLevel(
    BaseLevel* level, const engine::Vector3& position, const engine::Quaternion& rotation,
    engine::Transform* container) {
    if (!level) return nullptr;
    BaseLevel* made = LevelCreator::LoadIndividualLevel(level, position, rotation, container);
    if (!made) return nullptr;
    _currentLevel = made;
    if (CameraGameController* cams = cameraGameController.get()) {
        cams->AimAt(CameraPurpose::Standby, made->StandbyPoint());
        cams->AimAt(CameraPurpose::EndGame, made->RotateEndPoint());
    }
    return made;
}

void LevelGameManager::NormalLevelComplete(std::function<void()> turnOffMenu,
                                           std::function<void()> showReward) {
    if (PickUpGameManager* wallet = pickUpGameManager.get())
        if (wallet->CollectedKeys() >= 1) wallet->AddKey();
    // Reads the level built ahead, so this has to run before LoadNextLevelInNormalMode moves that
    // level into the current role. Without one the target is null: the ball does not glide, but
    // the delay and the reward still follow.
    BaseLevel* next = _nextLevel.get();
    engine::Transform* target = next ? next->FirstCheckPoint() : nullptr;
    _nextLevelStartPoint = target;
    _currentCheckPoint = target;
    EndRoutineAsync(target, std::move(turnOffMenu), std::move(showReward)).Forget();
}

// There is no level built ahead to glide to in a special mode, so the ball goes to the checkpoint
// it last reached, and the respawn point stays as it is.
void LevelGameManager::OtherModeLevelComplete(std::function<void()> turnOffMenu,
                                              std::function<void()> showReward) {
    BaseLevel* current = _currentLevel.get();
    _nextLevelStartPoint = current ? current->NextPoint() : nullptr;
    EndRoutineAsync(_currentCheckPoint.get(), std::move(turnOffMenu), std::move(showReward))
        .Forget();
}

// Everything up to the delay runs straight away: control off, ball frozen, menu closed, camera
// switched, glide started. The callbacks are taken by value so that they outlive the caller during
// the wait, and nothing but showReward is used after it.
engine::Task LevelGameManager::EndRoutineAsync(engine::Transform* glideTarget,
                                               std::function<void()> turnOffMenu,
                                               std::function<void()> showReward) {
    engine::Ref<engine::Transform> target = glideTarget;
    GameManager* gm = GameManager::Instance();
    BallSpawnerGameManager* spawner = ballSpawnerGameManager.get();
    GameEntities::Player::BallController* ball = spawner ? spawner->CurrentBall() : nullptr;
    // This class does not turn control on again; that is left to whoever starts the next round.
    if (gm) gm->IsControllable = false;
    // Physics goes off before the tween, or the two would both move the ball.
    if (ball) ball->SetBallPhysicActive(false);
    if (turnOffMenu) turnOffMenu();
    if (gm) gm->SwitchCamera(CameraPurpose::EndGame);
    // The glide takes a quarter of the delay: with 4 seconds the ball arrives after 1 and rests
    // for 3 before the reward.
    if (ball && target)
        engine::Tweens::Move(ball->transform(), target->position(), endgameDelayDuration * 0.25f)
            .SetEase(engine::Ease::Linear);
    co_await engine::Task::Delay(endgameDelayDuration, _token);
    if (showReward) showReward();
}

// Null clears both the level and the respawn point. The next level and the kept place are not
// touched, so advancing and restarting carry on from the standard chain.
void LevelGameManager::RestoreCurrentLevel(BaseLevel* level) {
    _currentLevel = level;
    _currentCheckPoint = level ? level->CurrentCheckPoint.get() : nullptr;
}

}  // namespace Velmaro::Scripts::Manager
