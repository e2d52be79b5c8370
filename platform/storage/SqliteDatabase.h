#pragma once
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One SQLite connection and the statements prepared on it. Statements are prepared once and live
// as long as the connection, so the hot paths never parse SQL. Calls return SQLite result codes.
class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens (creating if needed) a database file; ":memory:" opens a private in-memory one.
    // readOnly opens an existing file for reading only, even in a folder that cannot be written.
    int Open(const std::string& path, bool readOnly = false);
    void Close();
    bool isOpen() const { return db_ != nullptr; }

    int Exec(const char* sql);
    // Runs a statement that yields one text value (a pragma), e.g. "wal" or "ok".
    int QueryText(const char* sql, std::string& out);
    // The statement is owned by the connection and finalized by Close; null on error.
    sqlite3_stmt* Prepare(std::string_view sql, int* rc = nullptr);

    // While on, closing leaves the files exactly as found: no checkpoint, journal not deleted.
    void SetKeepFilesOnClose(bool keep);

    std::string errorMessage() const;
    bool readOnly() const;
    sqlite3* handle() const { return db_; }

private:
    bool Readable();

    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

}  // namespace engine
