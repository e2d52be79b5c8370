#include "gameplay/manager/LevelCreator.h"

#include "gameplay/levels/BaseLevel.h"

std::vector<engine::Ref<LevelCreator::BaseLevel>> LevelCreator::levelList;
engine::Ref<LevelCreator::BaseLevel> LevelCreator::individualLevel;

LevelCreator::BaseLevel* LevelCreator::LoadStandardLevel(BaseLevel* level,
                                                         const engine::Vector3& position,
                                                         const engine::Quaternion& rotation,
                                                         engine::Transform* parent) {
    (void)level;
    (void)position;
    (void)rotation;
    (void)parent;
    return nullptr;
}

LevelCreator::BaseLevel* LevelCreator::LoadStandardLevel(BaseLevel* level,
                                                         engine::Transform* parent) {
    (void)level;
    (void)parent;
    return nullptr;
}

void LevelCreator::RemoveUnnecessaryLevel() {}

void LevelCreator::RemoveLoseLevel() {}

LevelCreator::BaseLevel* LevelCreator::LoadIndividualLevel(BaseLevel* level,
                                                           const engine::Vector3& position,
                                                           const engine::Quaternion& rotation,
                                                           engine::Transform* parent) {
    (void)level;
    (void)position;
    (void)rotation;
    (void)parent;
    return nullptr;
}

void LevelCreator::ReleaseIndividualLevel() {}

void LevelCreator::Clear() {
    levelList.clear();
    individualLevel.Reset();
}
