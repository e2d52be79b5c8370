/*
 * Builds level instances from templates and tracks them in static state shared by all callers: a
 * short window of standard levels, oldest first, and one separate slot for a special level. Each
 * standard load appends at the end and then trims the front. Levels leaving the window hand their
 * pick-ups back before they are destroyed.
 */
#include "gameplay/manager/LevelCreator.h"

#include <algorithm>

#include "gameplay/levels/BaseLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace {
// Loading D into a window of A, B, C drops A and leaves B, C, D.
constexpr size_t WINDOW_SIZE = 3;

LevelCreator::BaseLevel* MakeLevel(LevelCreator::BaseLevel* level, const engine::Vector3& position,
                                   const engine::Quaternion& rotation, engine::Transform* parent) {
    if (!level) return nullptr;
    engine::GameObject* made = engine::Instantiate(level->gameObject(), position, rotation);
    if (!made) return nullptr;
    // Parented with the world pose kept, so the position passed in is a world position whatever
    // the container's own offset.
    if (parent) made->transform()->SetParent(parent, true);
    return made->GetComponent<LevelCreator::BaseLevel>();
}

void DestroyLevel(LevelCreator::BaseLevel* level) {
    if (level) engine::Destroy(level->gameObject());
}
}  // namespace

std::vector<engine::Ref<LevelCreator::BaseLevel>> LevelCreator::levelList;
engine::Ref<LevelCreator::BaseLevel> LevelCreator::individualLevel;

LevelCreator::BaseLevel* LevelCreator::LoadStandardLevel(BaseLevel* level,
                                                         const engine::Vector3& position,
                                                         const engine::Quaternion& rotation,
                                                         engine::Transform* parent) {
    BaseLevel* made = MakeLevel(level, position, rotation, parent);
    if (!made) return nullptr;
    // Only an instance that was really made enters the window. Being the newest, it is never the
    // one trimmed next.
    levelList.emplace_back(made);
    RemoveUnnecessaryLevel();
    return made;
}

LevelCreator::BaseLevel* LevelCreator::LoadStandardLevel(BaseLevel* level,
                                                         engine::Transform* parent) {
    if (!level) return nullptr;
    const engine::Transform* own = level->transform();
    return LoadStandardLevel(level, own->position(), own->rotation(), parent);
}

void LevelCreator::RemoveUnnecessaryLevel() {
    if (levelList.size() <= WINDOW_SIZE) return;
    BaseLevel* oldest = levelList.front().get();
    // The slot goes even when its level no longer exists; otherwise a dead entry would keep
    // counting towards the window.
    levelList.erase(levelList.begin());
    if (oldest) {
        // Its coins, keys and preview balls belong to the pools, not to the level.
        oldest->ResetLevelPickUp();
        DestroyLevel(oldest);
    }
}

void LevelCreator::RemoveLoseLevel() {
    // With three entries the previous level at index 0 survives; with two there is no previous one
    // and the window ends empty. Other sizes are left alone.
    if (levelList.size() == 3)
        RemoveLoseLevel(levelList[1].get(), levelList[2].get());
    else if (levelList.size() == 2)
        RemoveLoseLevel(levelList[0].get(), levelList[1].get());
}

void LevelCreator::RemoveLoseLevel(BaseLevel* current, BaseLevel* next) {
    BaseLevel* lost[] = {current, next};
    for (BaseLevel* level : lost) {
        if (!level) continue;
        level->ResetLevelPickUp();
        auto at = std::find(levelList.begin(), levelList.end(), engine::Ref<BaseLevel>(level));
        if (at != levelList.end()) levelList.erase(at);
    }
    // Destruction waits for a second pass, so both levels are out of the window before either is
    // destroyed.
    for (BaseLevel* level : lost)
        DestroyLevel(level);
}

LevelCreator::BaseLevel* LevelCreator::LoadIndividualLevel(BaseLevel* level,
                                                           const engine::Vector3& position,
                                                           const engine::Quaternion& rotation,
                                                           engine::Transform* parent) {
    BaseLevel* made = MakeLevel(level, position, rotation, parent);
    // A failed build keeps the earlier reference. A successful one replaces it without destroying
    // the old level, so release that first.
    if (made) individualLevel = made;
    return made;
}

void LevelCreator::ReleaseIndividualLevel() {
    if (BaseLevel* level = individualLevel.get()) DestroyLevel(level);
    // Cleared even if the level was already gone.
    individualLevel.Reset();
}

void LevelCreator::Clear() {
    levelList.clear();
    individualLevel.Reset();
}
