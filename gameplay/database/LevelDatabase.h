#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/DataAsset.h"

namespace Velmaro::Scripts::GameEntities::Database {

// The level templates in play order. Each entry is a level template's root object; the level
// component sits on it.
class LevelDatabase : public engine::DataAsset {
public:
    static void Reflect(engine::TypeBuilder<LevelDatabase>& t) {
        t.Field("resourcePath", &LevelDatabase::resourcePath)
            .Field("levels", &LevelDatabase::levels)
            .Field("build", &LevelDatabase::build);
    }

    std::string resourcePath;
    std::vector<engine::Ref<engine::GameObject>> levels;
    // Authoring switch; no effect in play.
    bool build = false;

    // Negative is none; past the end wraps. An empty list has none to give.
    engine::GameObject* GetLevelAt(int index) const;
    engine::GameObject* GetFirstLevel() const;
    // None on an empty list.
    engine::GameObject* GetRandomLevel() const;
    // Authoring: refills the list with every template under resourcePath.
    void BuildLevelDatabase();
};

}  // namespace Velmaro::Scripts::GameEntities::Database
