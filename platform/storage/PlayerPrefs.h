#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PrefsStore;

// A stored value; the index is the type kept in the file (int, float, string).
using PrefsValue = std::variant<int, float, std::string>;

// Writes that reach the disk together, in one SQLite transaction: a kill at any moment leaves
// either all of them or none in the file. Use it for values that must agree with each other:
//
//     engine::PrefsBatch batch;
//     batch.SetInt("LastVisitTime", today);
//     batch.SetInt("TotalDays", total);
//     batch.Commit();
//
// Reads see none of the writes until Commit; a batch dropped without Commit writes nothing. A
// later write of the same key in one batch wins. If the disk refuses the commit, nothing of it is
// on disk, the session keeps all of it and one warning is logged, as for a single Set.
class PrefsBatch {
public:
    void SetInt(std::string_view key, int value) { Add(key, value); }
    void SetFloat(std::string_view key, float value) { Add(key, value); }
    void SetString(std::string_view key, std::string_view value) { Add(key, std::string(value)); }
    void DeleteKey(std::string_view key) { Add(key, std::nullopt); }
    // Commits to the running engine's store (see PrefsStore::Apply for another) and empties the
    // batch. False if the disk refused it.
    bool Commit();
    bool empty() const { return writes_.empty(); }

private:
    friend class PrefsStore;
    struct Write {
        std::string key;
        std::optional<PrefsValue> value;  // none: delete
    };
    void Add(std::string_view key, std::optional<PrefsValue> value) {
        writes_.push_back({std::string(key), std::move(value)});
    }
    std::vector<Write> writes_;
};

// The game's view of the saved settings: static calls over the running engine's PrefsStore,
// which opens prefs.db in the data folder on first use. A missing key, or one that holds another
// type, reads as the caller's default. Every Set and Delete is on disk when it returns.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

private:
    friend class PrefsBatch;
    static PrefsStore* Store();
};

}  // namespace engine
