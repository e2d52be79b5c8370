#pragma once
#include <vector>

#include "gameplay/levels/BallLifePreview.h"
#include "gameplay/levels/PickUp.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace Velmaro::Scripts::Manager {
enum class GameplayMode : int;
}

namespace Velmaro::Scripts::GameEntities::Levels {

// The root of a level template: the course's points, its coins and keys from the pools, the
// checkpoints' preview balls, and the static / dynamic switch of its traps and finish trigger.
class BaseLevel : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<BaseLevel>& t);

    engine::Ref<engine::Transform> rootPoint;
    engine::Ref<engine::Transform> nextPoint;
    engine::Ref<engine::Transform> coinsParent;
    engine::Ref<engine::Transform> keysParent;
    engine::Ref<engine::Transform> trapParent;
    engine::Ref<engine::Transform> checkPointParent;
    engine::Ref<engine::Transform> firstCheckPoint;
    engine::Ref<PickUp> coinPrefab;
    engine::Ref<PickUp> keyPrefab;
    engine::Ref<engine::GameObject> levelCompleteCheckBox;
    engine::Ref<engine::GameObject> lockGate;
    engine::Ref<engine::Transform> worldChoosenLookPoint;
    engine::Ref<engine::Transform> rotateEndPoint;
    engine::Ref<engine::Transform> standbyPoint;
    float cameraRotateSpeed = 30.f;
    float standbyRadius = 0.5f;
    float standbyLoopSpeed = 0.9f;
    float endRotateRadius = 0.5f;
    float endRotateLoopSpeed = 0.1f;

    // The respawn point: the first checkpoint after each enable, then each checkpoint passed.
    engine::Ref<engine::Transform> CurrentCheckPoint;
    // Set by the level chain on the template just before each instantiation.
    bool CanSpawnPickUp = true;

    engine::Transform* RootPoint() const { return rootPoint.get(); }
    engine::Transform* NextPoint() const { return nextPoint.get(); }
    engine::Transform* StandbyPoint() const { return standbyPoint.get(); }
    engine::Transform* RotateEndPoint() const { return rotateEndPoint.get(); }
    engine::Transform* FirstCheckPoint() const { return firstCheckPoint.get(); }
    engine::Transform* WorldChoosenLookPoint() const { return worldChoosenLookPoint.get(); }
    // The coins and keys spawned by the last enable.
    const std::vector<engine::Ref<PickUp>>& PickUps() const { return pickUps; }

    void SetLevelDynamic(bool active);
    void LockGate(bool isLock);
    // Returns the uncollected pick-ups and the checkpoints' preview balls; the level window
    // calls it before it destroys a level, which would otherwise take the preview balls along.
    void ResetLevelPickUp();
    virtual void ReleaseLevel();
    // Every checkpoint gives its preview ball back to the pool.
    void ReleasePreviewBalls();
    void ResetWorldChooseLookPointRotation();

    void Awake() override;
    void OnEnable() override;

protected:
    virtual void GeneratePickUp();
    void SpawnPreviewBallOnCheckPoints();
    void ShowCheckpointGraphics(BallLifePreview ballLife);
    void SetActiveCheckPointInPlayModes(Manager::GameplayMode mode);
    void RotateTheEndPoint();

    std::vector<engine::Ref<PickUp>> pickUps;

private:
    void SpawnPickUps(PickUp* prefab, engine::Transform* parent);
    // Sends back those of pickUps still out in the world and still this level's.
    void ReturnActivePickUps();
    template <class Fn>
    void ForEachCheckPoint(Fn&& fn) const;

    // Parallel to pickUps: each one's spawn serial when this level took it.
    std::vector<uint32_t> _pickUpSerials;
};

}  // namespace Velmaro::Scripts::GameEntities::Levels
