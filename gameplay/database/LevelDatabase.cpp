/*
 * Hands out level templates by position or at random, and rebuilds their list from the resources.
 */
#include "gameplay/database/LevelDatabase.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/Resources.h"

namespace Velmaro::Scripts::GameEntities::Database {

Levels::BaseLevel* LevelDatabase::GetLevelAt(int index) const {
    if (index < 0 || levels.empty()) return nullptr;
    // With five levels, index 7 gives level 2, so play goes round the list again.
    return levels[static_cast<size_t>(index) % levels.size()].get();
}

Levels::BaseLevel* LevelDatabase::GetFirstLevel() const {
    return levels.empty() ? nullptr : levels.front().get();
}

Levels::BaseLevel* LevelDatabase::GetRandomLevel() const {
    if (levels.empty()) return nullptr;
    const int index = engine::Random::Range(0, static_cast<int>(levels.size()));
    return levels[static_cast<size_t>(index)].get();
}

void LevelDatabase::BuildLevelDatabase() {
    levels.clear();
    // Assets without a level component on their root object are skipped. The order LoadAll returns
    // becomes the play order.
    for (engine::Object* asset : engine::Resources::Get().LoadAll(resourcePath))
        if (auto* root = dynamic_cast<engine::GameObject*>(asset))
            if (auto* level = root->GetComponent<Levels::BaseLevel>()) levels.emplace_back(level);
    engine::Debug::Log("Done!");
}

}  // namespace Velmaro::Scripts::GameEntities::Database
