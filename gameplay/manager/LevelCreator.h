#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class Transform;
}

namespace Velmaro::Scripts::GameEntities::Levels {
class BaseLevel;
}

// The window of live standard levels (at most three: previous, current, next, oldest first)
// and the one special-mode level, kept apart from it.
class LevelCreator {
public:
    using BaseLevel = Velmaro::Scripts::GameEntities::Levels::BaseLevel;

    LevelCreator() = delete;

    // An instance of the template at the pose under the parent (keeping its world pose),
    // appended to the window, which then drops its oldest beyond three.
    static BaseLevel* LoadStandardLevel(BaseLevel* level, const engine::Vector3& position,
                                        const engine::Quaternion& rotation,
                                        engine::Transform* parent);
    // The same at the template's own pose.
    static BaseLevel* LoadStandardLevel(BaseLevel* level, engine::Transform* parent);
    // With four or more entries: takes out the oldest and destroys it when it still exists.
    static void RemoveUnnecessaryLevel();
    // Takes the current and next levels out of the window, their pick-ups back to the pools,
    // and destroys them.
    static void RemoveLoseLevel();
    // The same for these two instances, found by identity wherever they stand in the window.
    static void RemoveLoseLevel(BaseLevel* current, BaseLevel* next);
    static BaseLevel* LoadIndividualLevel(BaseLevel* level, const engine::Vector3& position,
                                          const engine::Quaternion& rotation,
                                          engine::Transform* parent);
    static void ReleaseIndividualLevel();

    static const std::vector<engine::Ref<BaseLevel>>& LevelList() { return levelList; }
    static BaseLevel* IndividualLevel() { return individualLevel.get(); }
    // Forgets every entry without destroying anything (a new play scene, a test).
    static void Clear();

private:
    static std::vector<engine::Ref<BaseLevel>> levelList;
    static engine::Ref<BaseLevel> individualLevel;
};
