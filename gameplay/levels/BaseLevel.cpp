/*
 * Runs the shared life of a level. Awake subscribes to changes of spare balls, play mode and ball
 * skin and to the per-frame camera point motion, while OnEnable resets the respawn point and fills
 * the level with pick-ups and preview balls. Coins and keys come from the pool and are tracked in
 * two parallel lists, a reference and a spawn serial, so that one already reissued elsewhere is
 * left alone. ReleaseLevel undoes all this before the level goes away.
 */
#include "gameplay/levels/BaseLevel.h"

#include <cmath>
#include "gameplay/manager/GameplayMode.h"

#include "framework/pool/PickUpContainer.h"
#include "framework/pool/SimplePool.h"
#include "gameplay/levels/ChangePreviewBall.h"
#include "gameplay/levels/CheckPoint.h"
#include "gameplay/manager/BallSpawnerGameManager.h"
#include "gameplay/manager/GameManager.h"
#include "gameplay/traps/BaseTrap.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Observables.h"

namespace Velmaro::Scripts::GameEntities::Levels {

namespace {
constexpr auto STANDARD_MODE = Manager::GameplayMode::Standard;
constexpr int FULL_LIFE = 5;
}  // namespace

void BaseLevel::Reflect(engine::TypeBuilder<BaseLevel>& t) {
    t.Field("rootPoint", &BaseLevel::rootPoint)
        .Field("nextPoint", &BaseLevel::nextPoint)
        .Field("coinsParent", &BaseLevel::coinsParent)
        .Field("keysParent", &BaseLevel::keysParent)
        .Field("trapParent", &BaseLevel::trapParent)
        .Field("checkPointParent", &BaseLevel::checkPointParent)
        .Field("firstCheckPoint", &BaseLevel::firstCheckPoint)
        .Field("coinPrefab", &BaseLevel::coinPrefab)
        .Field("keyPrefab", &BaseLevel::keyPrefab)
        .Field("levelCompleteCheckBox", &BaseLevel::levelCompleteCheckBox)
        .Field("lockGate", &BaseLevel::lockGate)
        .Field("worldChoosenLookPoint", &BaseLevel::worldChoosenLookPoint)
        .Field("rotateEndPoint", &BaseLevel::rotateEndPoint)
        .Field("standbyPoint", &BaseLevel::standbyPoint)
        .Field("cameraRotateSpeed", &BaseLevel::cameraRotateSpeed)
        .Field("standbyRadius", &BaseLevel::standbyRadius)
        .Field("standbyLoopSpeed", &BaseLevel::standbyLoopSpeed)
        .Field("endRotateRadius", &BaseLevel::endRotateRadius)
        .Field("endRotateLoopSpeed", &BaseLevel::endRotateLoopSpeed)
        .Field("CanSpawnPickUp", &BaseLevel::CanSpawnPickUp);
}

// Visits the children of checkPointParent that carry a CheckPoint and skips the others; without a
// parent it does nothing, so callers need no check of their own.
template <class Fn>
void BaseLevel::ForEachCheckPoint(Fn&& fn) const {
    engine::Transform* parent = checkPointParent.get();
    if (!parent) return;
    for (engine::Transform* child : parent->children())
        if (auto* checkPoint = child->gameObject()->GetComponent<CheckPoint>()) fn(*checkPoint);
}

// The messages bring later changes only as they are published; OnEnable applies the current skin
// and spare-ball count itself. AddTo binds each subscription to this component, which matters
// because the lambdas capture this.
void BaseLevel::Awake() {
    auto& broker = engine::MessageBroker::Default();
    broker.Receive<BallLifePreview>()
        .Subscribe([this](const BallLifePreview& life) { ShowCheckpointGraphics(life); })
        .AddTo(this);
    broker.Receive<Manager::GameplayMode>()
        .Subscribe(
            [this](const Manager::GameplayMode& mode) { SetActiveCheckPointInPlayModes(mode); })
        .AddTo(this);
    engine::Observables::EveryUpdate(this)
        .Subscribe([this](const int64_t&) { RotateTheEndPoint(); })
        .AddTo(this);
    broker.Receive<ChangePreviewBall>()
        .Subscribe([this](const ChangePreviewBall&) { SpawnPreviewBallOnCheckPoints(); })
        .AddTo(this);
}

void BaseLevel::OnEnable() {
    // Progress from an earlier enable is dropped, so a ball respawns at the start again.
    CurrentCheckPoint = firstCheckPoint;
    // An earlier enable's coins and keys would stay collectable and never go back.
    ReturnActivePickUps();
    // Both lists are cleared together, and only after the return above, which still needs them to
    // find the old pick-ups.
    pickUps.clear();
    _pickUpSerials.clear();
    // With the flag off the lists stay empty, but the preview balls below are still placed.
    if (CanSpawnPickUp) GeneratePickUp();
    SpawnPreviewBallOnCheckPoints();
    if (Manager::GameManager* gm = Manager::GameManager::Instance()) {
        const Manager::BallSpawnerGameManager* spawner = gm->BallSpawnerGameManager();
        // A manager without a spawner counts as 0 spare balls, which shows preview balls rather
        // than tickets.
        ShowCheckpointGraphics(BallLifePreview{spawner ? spawner->Life() : 0});
    }
}

void BaseLevel::GeneratePickUp() {
    SpawnPickUps(coinPrefab.get(), coinsParent.get());
    SpawnPickUps(keyPrefab.get(), keysParent.get());
}

void BaseLevel::SpawnPickUps(PickUp* prefab, engine::Transform* parent) {
    // A missing prefab or an empty marker parent just means this level has no pick-ups of that
    // kind.
    if (!prefab || !parent || parent->childCount() == 0) return;
    engine::Transform* holder = PickUpContainer::InstanceTransform();
    for (engine::Transform* marker : parent->children()) {
        PickUp* pickUp = SimplePool::Spawn(prefab, marker->position(), engine::Quat::identity);
        if (!pickUp) continue;
        // The pick-up hangs under the shared container, not under the level, so it is not
        // destroyed with the level and has to be sent back explicitly.
        pickUp->transform()->SetParent(holder, true);
        pickUps.emplace_back(pickUp);
        // The serial is read after the spawn, so it identifies this use of the pooled object;
        // pushing it next to the reference keeps the indexes equal.
        _pickUpSerials.push_back(pickUp->SpawnSerial());
    }
}

void BaseLevel::SpawnPreviewBallOnCheckPoints() {
    Manager::GameManager* gm = Manager::GameManager::Instance();
    if (!gm || !checkPointParent) return;
    const Manager::BallSpawnerGameManager* spawner = gm->BallSpawnerGameManager();
    const Database::BallGraphicDatabase* skins = spawner ? spawner->BallGraphicDatabase() : nullptr;
    const BallGraphicProperty* skin =
        skins ? skins->GetBallGraphic(gm->BallGraphicIndex()) : nullptr;
    // Without a skin the checkpoints keep the preview balls they already have.
    if (!skin) return;
    engine::GameObject* preview = skin->Preview();
    // SpawnPoint releases the old ball first, so repeated skin changes swap the preview balls
    // instead of stacking them.
    ForEachCheckPoint([preview](CheckPoint& c) { c.SpawnPoint(preview); });
}

void BaseLevel::ShowCheckpointGraphics(BallLifePreview ballLife) {
    // The match is exact: 5 spare balls show tickets, while 4, 0 or the -1 sent after the last
    // ball show preview balls.
    const bool isFullLife = ballLife.Life == FULL_LIFE;
    ForEachCheckPoint([isFullLife](CheckPoint& c) { c.SwitchPreviewMode(isFullLife); });
}

void BaseLevel::SetActiveCheckPointInPlayModes(Manager::GameplayMode mode) {
    // What is switched is the parent object of the key markers: active in Standard mode, inactive
    // in every other.
    if (engine::Transform* keys = keysParent.get())
        keys->gameObject()->SetActive(mode == STANDARD_MODE);
}

void BaseLevel::RotateTheEndPoint() {
    engine::Transform* look = worldChoosenLookPoint.get();
    engine::Transform* end = rotateEndPoint.get();
    engine::Transform* standby = standbyPoint.get();
    Manager::GameManager* gm = Manager::GameManager::Instance();
    // All three points and the manager are needed; if one is missing, none of the points moves
    // this frame.
    if (!look || !end || !standby || !gm) return;
    const float t = engine::Time::time();
    // Angles come from absolute time rather than a running sum, so no error builds up. In radians,
    // the default speed 0.1 takes about 63 seconds per circle, and the standby point's 0.9 about
    // 7.
    const float endAngle = t * endRotateLoopSpeed;
    end->SetLocalPosition(
        {endRotateRadius * std::cos(endAngle), endRotateRadius * std::sin(endAngle), 0.f});
    const float standbyAngle = t * standbyLoopSpeed;
    standby->SetLocalPosition(
        {standbyRadius * std::cos(standbyAngle), standbyRadius * std::sin(standbyAngle), 0.f});
    if (gm->IsWorldChoosen)
        look->Rotate(engine::Vec3::up, cameraRotateSpeed * engine::Time::fixedDeltaTime(),
                     engine::Space::Self);
}

void BaseLevel::SetLevelDynamic(bool active) {
    // The finish trigger follows the same switch as the traps, so a static level cannot be
    // completed through it.
    if (engine::GameObject* box = levelCompleteCheckBox.get())
        if (auto* trigger = box->GetComponent<engine::Collider>()) trigger->SetEnabled(active);
    engine::Transform* parent = trapParent.get();
    if (!parent) return;
    for (engine::Transform* child : parent->children()) {
        auto* trap = child->gameObject()->GetComponent<Trap::BaseTrap>();
        if (!trap) continue;
        trap->SetActive(active);
        // Only switching off resets a trap; switching on lets it run from the state it is in.
        if (!active) trap->ResetState();
    }
}

void BaseLevel::LockGate(bool isLock) {
    if (engine::GameObject* gate = lockGate.get()) gate->SetActive(isLock);
}

void BaseLevel::ResetWorldChooseLookPointRotation() {
    engine::Transform* look = worldChoosenLookPoint.get();
    engine::Transform* first = firstCheckPoint.get();
    // Takes the first checkpoint's heading again, undoing the turn that RotateTheEndPoint has
    // added.
    if (look && first) look->SetRotation(first->rotation());
}

void BaseLevel::ReturnActivePickUps() {
    for (size_t i = 0; i < pickUps.size(); ++i) {
        PickUp* pickUp = pickUps[i].get();
        // Collected pick-ups are inactive and need no return.
        if (!pickUp || !pickUp->isActiveAndEnabled()) continue;
        // An active object may have been collected and spawned again for another owner: if it was
        // taken here with serial 7 and now carries 8, it is not this level's to return.
        if (pickUp->SpawnSerial() != _pickUpSerials[i]) continue;
        pickUp->DespawnSelf();
    }
}

void BaseLevel::ResetLevelPickUp() {
    // The lists are kept here, unlike in ReleaseLevel; a later pass runs the same checks on each
    // entry again.
    ReturnActivePickUps();
    ReleasePreviewBalls();
}

void BaseLevel::ReleaseLevel() {
    // Leaves the level static with its traps reset, its gate closed and both pick-up lists empty.
    // Overrides have to call this, as BananaLevel does, or the pooled objects are not returned.
    SetLevelDynamic(false);
    if (engine::GameObject* gate = lockGate.get()) gate->SetActive(true);
    ReturnActivePickUps();
    pickUps.clear();
    _pickUpSerials.clear();
    ReleasePreviewBalls();
}

void BaseLevel::ReleasePreviewBalls() {
    ForEachCheckPoint([](CheckPoint& c) { c.ReleasePreviewBall(); });
}

}  // namespace Velmaro::Scripts::GameEntities::Levels
