#pragma once
#include <string>
#include <vector>

#include "gameplay/levels/BaseLevel.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/DataAsset.h"

namespace Velmaro::Scripts::GameEntities::Database {

// The level templates in play order: the level component at each template's root.
class LevelDatabase : public engine::DataAsset {
public:
    static void Reflect(engine::TypeBuilder<LevelDatabase>& t) {
        t.Field("resourcePath", &LevelDatabase::resourcePath)
            .Field("levels", &LevelDatabase::levels)
            .Field("build", &LevelDatabase::build);
    }

    std::string resourcePath;
    std::vector<engine::Ref<Levels::BaseLevel>> levels;
    // Authoring switch; no effect in play.
    bool build = false;

    // Negative is none; past the end wraps. An empty list has none to give.
    Levels::BaseLevel* GetLevelAt(int index) const;
    Levels::BaseLevel* GetFirstLevel() const;
    // None on an empty list.
    Levels::BaseLevel* GetRandomLevel() const;
    // Authoring: refills the list with every level template under resourcePath.
    void BuildLevelDatabase();
};

}  // namespace Velmaro::Scripts::GameEntities::Database
