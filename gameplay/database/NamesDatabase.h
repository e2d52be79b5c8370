#pragma once
#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/data/DataAsset.h"

namespace Velmaro::Scripts::GameEntities::Database {

// Words the bots take their names from.
class NamesDatabase : public engine::DataAsset {
public:
    static void Reflect(engine::TypeBuilder<NamesDatabase>& t) {
        t.Field("wordsCollection", &NamesDatabase::wordsCollection)
            .Field("splitedWordsList", &NamesDatabase::splitedWordsList)
            .Field("isSplit", &NamesDatabase::isSplit);
    }

    std::string wordsCollection;
    std::vector<std::string> splitedWordsList;
    // Authoring switch; no effect in play.
    bool isSplit = false;

    // Empty when there are no words.
    std::string GetRandomName() const;
    // Authoring: turns wordsCollection into the sorted, capitalised word list.
    void SplitWords();
};

}  // namespace Velmaro::Scripts::GameEntities::Database
