/*
 * Cuts a space-separated string into a sorted list of capitalised words, from which names are
 * drawn at random.
 */
#include "gameplay/database/NamesDatabase.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Random.h"

namespace Velmaro::Scripts::GameEntities::Database {

std::string NamesDatabase::GetRandomName() const {
    if (splitedWordsList.empty()) return {};
    const int index = engine::Random::Range(0, static_cast<int>(splitedWordsList.size()));
    return splitedWordsList[static_cast<size_t>(index)];
}

void NamesDatabase::SplitWords() {
    splitedWordsList.clear();
    size_t start = 0;
    while (true) {
        const size_t end = wordsCollection.find(' ', start);
        // For the last word end is npos; the length is then at least what remains, and substr
        // stops at the end of the string.
        std::string word = wordsCollection.substr(start, end - start);
        // Two spaces in a row leave an empty piece; it has no letter to raise.
        if (!word.empty())
            word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
        splitedWordsList.push_back(std::move(word));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Sorting follows the capitalising because the comparison is by character code, where "Zoe"
    // comes before "adam".
    std::sort(splitedWordsList.begin(), splitedWordsList.end());
}

}  // namespace Velmaro::Scripts::GameEntities::Database
