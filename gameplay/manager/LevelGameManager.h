#pragma once
#include <functional>

#include "gameplay/database/LevelDatabase.h"
#include "gameplay/manager/CameraGameController.h"
#include "gameplay/manager/GameplayMode.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace engine {
class PrefsBatch;
}

namespace Velmaro::Scripts::GameEntities::Levels {
class BaseLevel;
}

namespace Velmaro::Scripts::Manager {

class PickUpGameManager;
class BallSpawnerGameManager;

// The chain of standard levels laid end to end: previous (scenery), current (live) and next
// (built ahead). Keeps the four stored level indexes, builds, advances and restarts the chain,
// records the respawn checkpoint and grants spare balls there. Also picks and places the single
// level of a special play mode.
class LevelGameManager : public engine::Component {
public:
    using BaseLevel = GameEntities::Levels::BaseLevel;
    using LevelDatabase = GameEntities::Database::LevelDatabase;

    static constexpr const char* PREVIOUS_LEVEL_INDEX_KEY = "_previousLevel";
    static constexpr const char* CURRENT_LEVEL_INDEX_KEY = "_currentLevel";
    static constexpr const char* NEXT_LEVEL_INDEX_KEY = "_nextLevel";
    static constexpr const char* LAST_LEVEL_INDEX = "_lastLevelIndex";

    static void Reflect(engine::TypeBuilder<LevelGameManager>& t);

    engine::Ref<Manager::PickUpGameManager> pickUpGameManager;
    engine::Ref<Manager::CameraGameController> cameraGameController;
    engine::Ref<Manager::BallSpawnerGameManager> ballSpawnerGameManager;
    engine::Ref<LevelDatabase> levelDatabase;
    engine::Ref<LevelDatabase> footballLevelDatabase;
    engine::Ref<LevelDatabase> racingLevelDatabase;
    engine::Ref<LevelDatabase> fadingLevelDatabase;
    engine::Ref<LevelDatabase> timingLevelDatabase;
    engine::Ref<LevelDatabase> appleLevelDatabase;
    engine::Ref<LevelDatabase> bonusLevelDatabase;
    engine::Ref<engine::Transform> levelContainer;
    engine::Ref<engine::Transform> specialLevelContainer;
    int maxLevel = 11;
    int startLoopRange = 0;
    float endgameDelayDuration = 4.f;

    // Number of levels completed so far; the menus show it plus one.
    int LastLevelIndex() const { return _lastLevelIndex; }
    BaseLevel* CurrentLevelMap() const { return _currentLevel.get(); }
    BaseLevel* NextLevelMap() const { return _nextLevel.get(); }
    int PreviousLevelIndex() const { return _previousLevelIndex; }
    int CurrentLevelIndex() const { return _currentLevelIndex; }
    int NextLevelIndex() const { return _nextLevelIndex; }

    void SpawnLevelInNormalMode();
    void LoadNextLevelInNormalMode();
    // Stores the four level indexes, together.
    void SaveLevel();
    // Adds the four to a batch the caller commits with its own keys.
    void SaveLevel(engine::PrefsBatch& batch) const;
    // The index after this one: +1, or startLoopRange after maxLevel - 1.
    int NextIndexOf(int index) const;
    void ResetCurrentLevel();
    void SetCheckPoint(engine::Transform* checkPoint);
    BaseLevel* GetSpecialLevel(GameplayMode mode) const;
    BaseLevel* SpawnIndividualLevel(BaseLevel* level, const engine::Vector3& position,
                                    const engine::Quaternion& rotation,
                                    engine::Transform* container);
    void NormalLevelComplete(std::function<void()> turnOffMenu = nullptr,
                             std::function<void()> showReward = nullptr);
    void OtherModeLevelComplete(std::function<void()> turnOffMenu = nullptr,
                                std::function<void()> showReward = nullptr);
    // The play-mode switch hands the standard level back: current again, respawning on its
    // own respawn point.
    void RestoreCurrentLevel(BaseLevel* level);

    void Awake() override;

private:
    void LoadPairLevel(const engine::Vector3& position, const engine::Quaternion& rotation);
    // The level becomes the live current one, and its place is kept.
    void SetCurrentLevel(BaseLevel* level);
    // The next level of the play order, built at the current one's end (none without an end).
    void LoadNextLevelAfter(BaseLevel* current);
    void LoadLevelIndexes();
    engine::Task EndRoutineAsync(engine::Transform* glideTarget, std::function<void()> turnOffMenu,
                                 std::function<void()> showReward);

    int _previousLevelIndex = -1;
    int _currentLevelIndex = 0;
    int _nextLevelIndex = 1;
    int _lastLevelIndex = 0;
    engine::CancellationToken _token;
    engine::Vector3 _currentLevelPosition{0.f};
    engine::Quaternion _currentLevelRotation{1.f, 0.f, 0.f, 0.f};
    engine::Ref<BaseLevel> _currentLevel;
    engine::Ref<BaseLevel> _previousLevel;
    engine::Ref<BaseLevel> _nextLevel;
    engine::Ref<BaseLevel> _tempPreviousLevel;
    engine::Ref<BaseLevel> _tempCurrentLevel;
    engine::Ref<BaseLevel> _tempNextLevel;
    engine::Ref<engine::Transform> _currentCheckPoint;
    engine::Ref<engine::Transform> _nextLevelStartPoint;
};

}  // namespace Velmaro::Scripts::Manager
