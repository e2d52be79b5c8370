/*
 * Keeps one SQLite connection together with the statements prepared on it; both end in Close,
 * which the destructor and each new Open call first. Open configures the handle, and Exec,
 * QueryText and Prepare then work on it, reporting SQLITE_MISUSE while there is none. A failed
 * Open may leave a handle behind, so errorMessage can still explain the failure until the next
 * Close.
 */
#include "platform/storage/SqliteDatabase.h"

#include <sqlite3.h>

#include <cstdio>

namespace engine {

namespace {

// How long a call waits, blocking its thread, for a lock held by another connection before it
// gives SQLITE_BUSY.
constexpr int BUSY_TIMEOUT_MS = 2000;

// Escapes the characters that would end or alter a URI path: a#1.db becomes
// file:a%231.db?immutable=1.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            uri += buf;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

SqliteDatabase::~SqliteDatabase() {
    Close();
}

int SqliteDatabase::Open(const std::string& path, bool readOnly) {
    Close();
    // The store is used from the main thread only, so SQLite's own mutexes buy nothing.
    int mode = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path.c_str(), &db_, mode | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK && readOnly && !Readable()) {
        // A WAL file with no journal beside it, in a folder where none can be made: SQLite reads
        // it only as immutable.
        Close();
        rc = sqlite3_open_v2(ImmutableUri(path).c_str(), &db_,
                             mode | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    if (rc != SQLITE_OK) return rc;
    sqlite3_extended_result_codes(db_, 0);
    sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
    return SQLITE_OK;
}

// SQLite opens lazily, so a query on the schema is needed to force the first real read of the
// file.
bool SqliteDatabase::Readable() {
    std::string ignored;
    return QueryText("SELECT count(*) FROM sqlite_master", ignored) == SQLITE_OK;
}

void SqliteDatabase::Close() {
    // Statements go first: while one is left, sqlite3_close_v2 keeps the connection alive.
    // Pointers handed out by Prepare dangle from here on.
    for (sqlite3_stmt* s : statements_)
        sqlite3_finalize(s);
    statements_.clear();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int SqliteDatabase::Exec(const char* sql) {
    if (!db_) return SQLITE_MISUSE;
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

int SqliteDatabase::QueryText(const char* sql, std::string& out) {
    out.clear();
    if (!db_) return SQLITE_MISUSE;
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        // Copied before the next step, which invalidates the text pointer. A NULL value or a
        // result without rows leaves out empty.
        if (auto* text = sqlite3_column_text(s, 0))
            out.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(s, 0));
        // Runs the statement to its end, so an error after the first row is still returned.
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        }
    }
    int fin = sqlite3_finalize(s);
    return rc == SQLITE_DONE ? fin : rc;
}

sqlite3_stmt* SqliteDatabase::Prepare(std::string_view sql, int* rc) {
    sqlite3_stmt* s = nullptr;
    int r = db_ ? sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                                     SQLITE_PREPARE_PERSISTENT, &s, nullptr)
                : SQLITE_MISUSE;
    if (rc) *rc = r;
    if (r != SQLITE_OK) {
        sqlite3_finalize(s);
        return nullptr;
    }
    statements_.push_back(s);
    return s;
}

void SqliteDatabase::SetKeepFilesOnClose(bool keep) {
    if (!db_) return;
    int on = keep ? 1 : 0;
    // This call stops the checkpoint on close, the next keeps the WAL file. Both settings belong
    // to the connection and must be repeated after a new Open.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on, nullptr);
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &on);
}

std::string SqliteDatabase::errorMessage() const {
    return db_ ? sqlite3_errmsg(db_) : "no database open";
}

// Can be true after a read-write Open too, because SQLite falls back to reading a write-protected
// file.
bool SqliteDatabase::readOnly() const {
    return db_ && sqlite3_db_readonly(db_, "main") == 1;
}

}  // namespace engine
