#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/core/Engine.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SqliteDatabase.h"

namespace engine {

// The player's saved settings and progress: ints, floats and strings by key, kept in one SQLite
// file (prefs.db, WAL journal) in the data folder. Every write is committed before it returns, so
// killing the process at any moment loses nothing that was set. Reads come from an in-memory copy.
// A file that cannot be read is moved aside (prefs.db.corrupt-<time>) and the store starts empty.
// A read-only file or folder is read, and changes are kept in memory for the session.
// Main thread only, like the rest of the engine.
class PrefsStore : public EngineService {
public:
    static constexpr const char* FILE_NAME = "prefs.db";

    // Opens the store of the running engine's data folder (settings.dataPath).
    PrefsStore();
    // An empty dataDir keeps everything in memory (nothing survives the store).
    explicit PrefsStore(const std::string& dataDir);
    ~PrefsStore() override;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Commits every write of the batch in one transaction (see PrefsBatch) and empties it.
    bool Apply(PrefsBatch& batch);
    // Writes are already durable; this folds the journal into the main file at a quiet moment.
    void Save();

    // False when changes reach no file (no data folder, a read-only folder, or the file could not
    // be used).
    bool persistent() const { return persistent_; }
    // The database file, empty when in memory.
    const std::string& filePath() const { return filePath_; }

private:
    using Value = PrefsValue;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    void OpenDir(const std::string& dataDir);
    void OpenInReadOnlyFolder(const std::string& dataDir, const std::string& path);
    int TryOpen(const std::string& path, std::string& error);
    void OpenInMemory();
    int Load(std::string& error);
    int Prepare(std::string& error);
    void Put(std::string_view key, Value value);
    void BindUpsert(std::string_view key, const Value& value);
    void CacheWrite(std::string_view key, Value value);
    void Commit(sqlite3_stmt* stmt, const char* what);
    void LogWriteError(const char* what, const std::string& error);
    const Value* Find(std::string_view key) const;

    SqliteDatabase db_;
    Cache cache_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::string filePath_;
    bool persistent_ = false;
    bool writeErrorLogged_ = false;
};

}  // namespace engine
