#include "platform/storage/PrefsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Stored in the type column; the value column alone cannot tell 1.0f from 1 once SQLite has it.
enum StoredType { TYPE_INT = 0, TYPE_FLOAT = 1, TYPE_STRING = 2 };

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL CHECK(type IN (0, 1, 2)), "
    "value) WITHOUT ROWID";

// Another process holding the file, or a passing shortage: the file itself is fine, leave it be.
bool IsTransient(int rc) {
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED || rc == SQLITE_NOMEM || rc == SQLITE_INTERRUPT;
}

std::string TimeStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Renames the file (and its journal, which belongs to it and must not be replayed onto a fresh
// file) to prefs.db.corrupt-<time>. Returns the new name, empty on failure.
std::string MoveAside(const std::string& path, std::error_code& ec) {
    std::string base = path + ".corrupt-" + TimeStamp();
    std::string target = base;
    for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) return {};
    std::error_code ignored;
    if (fs::exists(path + "-wal", ignored)) fs::rename(path + "-wal", target + "-wal", ignored);
    fs::remove(path + "-shm", ignored);
    return fs::path(target).filename().string();
}

const char* Bytes(std::string_view s) {
    return s.data() ? s.data() : "";
}

}  // namespace

PrefsStore::PrefsStore() {
    OpenDir(Engine::Get().settings.dataPath);
}

PrefsStore::PrefsStore(const std::string& dataDir) {
    OpenDir(dataDir);
}

PrefsStore::~PrefsStore() = default;

void PrefsStore::OpenDir(const std::string& dataDir) {
    if (dataDir.empty()) {
        OpenInMemory();
        return;
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        Debug::LogWarning("player prefs: cannot create the data folder " + dataDir + " (" +
                          ec.message() + "); settings are kept in memory this session");
        OpenInMemory();
        return;
    }
    std::string path = (fs::path(dataDir) / FILE_NAME).string();
    // SQLite needs the folder for its journal; without it the file can still be read.
    if (access(dataDir.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS)) {
        OpenInReadOnlyFolder(dataDir, path);
        return;
    }
    std::string error;
    int rc = TryOpen(path, error);
    if (rc == SQLITE_OK) {
        filePath_ = path;
        persistent_ = true;
        return;
    }
    db_.Close();
    if (IsTransient(rc)) {
        Debug::LogWarning("player prefs: " + path + " is in use (" + error +
                          "); settings are kept in memory this session");
        OpenInMemory();
        return;
    }
    std::string aside = MoveAside(path, ec);
    if (aside.empty()) {
        Debug::LogWarning("player prefs: " + path + " is unreadable (" + error +
                          ") and could not be moved aside (" + ec.message() +
                          "); settings are kept in memory this session");
        OpenInMemory();
        return;
    }
    Debug::LogWarning("player prefs: " + path + " is unreadable (" + error + "); moved aside as " +
                      aside + ", starting from defaults");
    cache_.clear();
    rc = TryOpen(path, error);
    if (rc == SQLITE_OK) {
        filePath_ = path;
        persistent_ = true;
        return;
    }
    db_.Close();
    Debug::LogWarning("player prefs: cannot create " + path + " (" + error +
                      "); settings are kept in memory this session");
    OpenInMemory();
}

void PrefsStore::OpenInReadOnlyFolder(const std::string& dataDir, const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        Debug::LogWarning("player prefs: the data folder " + dataDir +
                          " is read-only and holds no saved settings; settings are kept in "
                          "memory this session");
        OpenInMemory();
        return;
    }
    std::string check, error;
    int rc = db_.Open(path, true);
    if (rc == SQLITE_OK) {
        db_.SetKeepFilesOnClose(true);
        rc = db_.QueryText("PRAGMA quick_check", check);
        if (rc == SQLITE_OK && check != "ok") {
            error = "integrity check: " + check;
            rc = SQLITE_CORRUPT;
        } else if (rc == SQLITE_OK) {
            rc = Load(error);
        } else {
            error = db_.errorMessage();
        }
    } else {
        error = sqlite3_errstr(rc);
    }
    if (rc != SQLITE_OK) {
        // Not moved aside: the folder is not ours to change, and a later session may read it.
        Debug::LogWarning("player prefs: the data folder " + dataDir + " is read-only and " + path +
                          " cannot be read (" + error +
                          "); settings are kept in memory this session");
        db_.Close();
        OpenInMemory();
        return;
    }
    // No statements: changes go to the in-memory copy only.
    filePath_ = path;
    Debug::LogWarning("player prefs: the data folder " + dataDir +
                      " is read-only; the saved settings are read from " + FILE_NAME +
                      " and changes are kept in memory this session");
}

int PrefsStore::TryOpen(const std::string& path, std::string& error) {
    auto fail = [&](int rc) {
        error = db_.isOpen() ? db_.errorMessage() : sqlite3_errstr(rc);
        return rc;
    };
    int rc = db_.Open(path);
    if (rc != SQLITE_OK) return fail(rc);
    // Nothing is written until the file has proved readable, so one moved aside is as it was.
    db_.SetKeepFilesOnClose(true);
    std::string check;
    // Garbage fails here, at the first read of the header.
    if ((rc = db_.QueryText("PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        error = "integrity check: " + check;
        return SQLITE_CORRUPT;
    }
    if ((rc = Load(error)) != SQLITE_OK) return rc;
    std::string mode;
    if ((rc = db_.QueryText("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc);
    // In WAL mode NORMAL keeps every commit across a process kill; only a power cut can drop the
    // last few, and it cannot corrupt the file. A sync per write would cost milliseconds.
    if ((rc = db_.Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    if ((rc = db_.Exec(SCHEMA)) != SQLITE_OK) return fail(rc);
    if ((rc = Prepare(error)) != SQLITE_OK) return rc;
    db_.SetKeepFilesOnClose(false);
    if (db_.readOnly())
        Debug::LogWarning("player prefs: " + path +
                          " is read-only; changes are kept in memory this session");
    return SQLITE_OK;
}

void PrefsStore::OpenInMemory() {
    cache_.clear();  // whatever a failed open read part of is not to be trusted
    // Same code path as the file, so tests without a data folder exercise the real statements.
    std::string error;
    if (db_.Open(":memory:") == SQLITE_OK && db_.Exec(SCHEMA) == SQLITE_OK &&
        Prepare(error) == SQLITE_OK)
        return;
    // Not even memory: the cache alone still answers reads and takes writes.
    db_.Close();
    upsert_ = delete_ = deleteAll_ = begin_ = commit_ = rollback_ = nullptr;
}

int PrefsStore::Load(std::string& error) {
    cache_.clear();
    std::string tables;
    int rc = db_.QueryText(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", tables);
    if (rc != SQLITE_OK) {
        error = db_.errorMessage();
        return rc;
    }
    if (tables == "0") return SQLITE_OK;  // a new file
    sqlite3_stmt* s = db_.Prepare("SELECT key, type, value FROM prefs", &rc);
    if (!s) {
        error = db_.errorMessage();
        return rc;
    }
    int skipped = 0;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string key(k ? k : "", sqlite3_column_bytes(s, 0));
        int valueType = sqlite3_column_type(s, 2);
        switch (sqlite3_column_int(s, 1)) {
            case TYPE_INT: {
                sqlite3_int64 v = sqlite3_column_int64(s, 2);
                if (valueType == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() &&
                    v <= std::numeric_limits<int>::max()) {
                    cache_.emplace(std::move(key), static_cast<int>(v));
                    continue;
                }
                break;
            }
            case TYPE_FLOAT:
                // SQLite stores NaN as NULL.
                if (valueType == SQLITE_NULL) {
                    cache_.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
                    continue;
                }
                if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER) {
                    cache_.emplace(std::move(key), static_cast<float>(sqlite3_column_double(s, 2)));
                    continue;
                }
                break;
            case TYPE_STRING:
                if (valueType == SQLITE_TEXT || valueType == SQLITE_BLOB) {
                    auto* v = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                    cache_.emplace(std::move(key),
                                   std::string(v ? v : "", sqlite3_column_bytes(s, 2)));
                    continue;
                }
                break;
        }
        ++skipped;
    }
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) {
        error = db_.errorMessage();
        return rc;
    }
    // Rows the game never writes (edited by hand?): skipped, but left in the file untouched.
    if (skipped > 0)
        Debug::LogWarning("player prefs: skipped " + std::to_string(skipped) +
                          " entries with a value that does not match their type");
    return SQLITE_OK;
}

int PrefsStore::Prepare(std::string& error) {
    int rc = 0;
    upsert_ = db_.Prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", &rc);
    if (upsert_) delete_ = db_.Prepare("DELETE FROM prefs WHERE key = ?1", &rc);
    if (delete_) deleteAll_ = db_.Prepare("DELETE FROM prefs", &rc);
    // IMMEDIATE takes the write lock up front, so a batch never fails half-way on a busy file.
    if (deleteAll_) begin_ = db_.Prepare("BEGIN IMMEDIATE", &rc);
    if (begin_) commit_ = db_.Prepare("COMMIT", &rc);
    if (commit_) rollback_ = db_.Prepare("ROLLBACK", &rc);
    if (!rollback_) {
        error = db_.errorMessage();
        upsert_ = delete_ = deleteAll_ = begin_ = commit_ = rollback_ = nullptr;
        return rc;
    }
    return SQLITE_OK;
}

const PrefsStore::Value* PrefsStore::Find(std::string_view key) const {
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

void PrefsStore::Put(std::string_view key, Value value) {
    if (upsert_) {
        BindUpsert(key, value);
        Commit(upsert_, "save");
    }
    // The session keeps the value even if the disk refused it; the failure has been logged.
    CacheWrite(key, std::move(value));
}

// Bound as SQLITE_STATIC: the caller steps and resets the statement while key and value live.
void PrefsStore::BindUpsert(std::string_view key, const Value& value) {
    sqlite3_bind_text(upsert_, 1, Bytes(key), static_cast<int>(key.size()), SQLITE_STATIC);
    static_assert(std::is_same_v<std::variant_alternative_t<TYPE_INT, Value>, int> &&
                  std::is_same_v<std::variant_alternative_t<TYPE_FLOAT, Value>, float> &&
                  std::is_same_v<std::variant_alternative_t<TYPE_STRING, Value>, std::string>);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    if (auto* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(upsert_, 3, *f);
    } else {
        auto& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
}

void PrefsStore::CacheWrite(std::string_view key, Value value) {
    if (auto it = cache_.find(key); it != cache_.end())
        it->second = std::move(value);
    else
        cache_.emplace(std::string(key), std::move(value));
}

bool PrefsStore::Apply(PrefsBatch& batch) {
    bool ok = true;
    if (begin_ && !batch.writes_.empty()) {
        auto step = [](sqlite3_stmt* stmt) {
            int rc = sqlite3_step(stmt);
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            return rc == SQLITE_DONE;
        };
        ok = step(begin_);
        for (size_t i = 0; ok && i < batch.writes_.size(); ++i) {
            const PrefsBatch::Write& w = batch.writes_[i];
            if (w.value) {
                BindUpsert(w.key, *w.value);
                ok = step(upsert_);
            } else {
                sqlite3_bind_text(delete_, 1, Bytes(w.key), static_cast<int>(w.key.size()),
                                  SQLITE_STATIC);
                ok = step(delete_);
            }
        }
        ok = ok && step(commit_);
        if (ok) {
            writeErrorLogged_ = false;
        } else {
            std::string error = db_.errorMessage();
            if (sqlite3_get_autocommit(db_.handle()) == 0) step(rollback_);
            LogWriteError("save a batch", error);
        }
    }
    for (PrefsBatch::Write& w : batch.writes_) {
        if (w.value)
            CacheWrite(w.key, std::move(*w.value));
        else if (auto it = cache_.find(w.key); it != cache_.end())
            cache_.erase(it);
    }
    batch.writes_.clear();
    return ok;
}

void PrefsStore::DeleteKey(std::string_view key) {
    if (delete_) {
        sqlite3_bind_text(delete_, 1, Bytes(key), static_cast<int>(key.size()), SQLITE_STATIC);
        Commit(delete_, "delete");
    }
    if (auto it = cache_.find(key); it != cache_.end()) cache_.erase(it);
}

void PrefsStore::DeleteAll() {
    if (deleteAll_) Commit(deleteAll_, "clear");
    cache_.clear();
}

void PrefsStore::Save() {
    if (persistent_)
        sqlite3_wal_checkpoint_v2(db_.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                  nullptr);
}

void PrefsStore::Commit(sqlite3_stmt* stmt, const char* what) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) {
        writeErrorLogged_ = false;
        return;
    }
    LogWriteError(what, db_.errorMessage());
}

void PrefsStore::LogWriteError(const char* what, const std::string& error) {
    // One line per run of failures, not one per frame of a game that keeps writing.
    if (writeErrorLogged_) return;
    writeErrorLogged_ = true;
    Debug::LogWarning(std::string("player prefs: cannot ") + what + " to " +
                      (filePath_.empty() ? std::string("memory") : filePath_) + " (" + error +
                      "); the change is kept for this session only");
}

}  // namespace engine
