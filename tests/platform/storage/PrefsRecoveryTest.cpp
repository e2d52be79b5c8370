/*
 * Plants damaged, foreign or empty files where the store keeps prefs.db, starts an engine on them
 * and checks the values, the warnings and the files left in the folder. Each test ends the
 * fixture's engine before it touches the file, and Start() then makes a new one read it. A file
 * that is unusable as a whole must be moved aside with its bytes kept and a fresh one begun, while
 * single bad rows are only skipped.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "PrefsFixture.h"
#include "platform/storage/PlayerPrefs.h"

using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// A fixed seed gives the same bytes on every run, so a failure can be repeated.
std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (char& c : out)
        c = static_cast<char>(rng());
    return out;
}

// The temporary stream closes at the end of the statement, so the bytes are on file before an
// engine opens it.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// sqlite3_open creates the file if there is none, which the callers rely on. The handle is closed
// here, so the file can then be cut or opened by the store.
void Sql(const fs::path& db, const char* sql) {
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);
}

// The on-disk table as the store makes it, for planting rows the game would never write.
constexpr const char* SCHEMA =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL CHECK(type IN (0, 1, 2)), value) WITHOUT ROWID;";

// A way to spoil prefs.db; make runs with an emptied folder. The name labels failures, and its
// ending also picks the journal check: a case whose name does not end in "journal" goes without
// it.
struct BadFile {
    const char* name;
    std::function<void(const fs::path& db)> make;
};

const BadFile BAD_FILES[] = {
    {"random bytes", [](const fs::path& db) { WriteFile(db, RandomBytes(4096, 1)); }},
    {"random bytes with a journal",
     [](const fs::path& db) {
         WriteFile(db, RandomBytes(8192, 2));
         // SQLite looks for a database's write-ahead log under the same name with -wal added.
         WriteFile(db.string() + "-wal", RandomBytes(4096, 3));
     }},
    {"database header then garbage",
     [](const fs::path& db) {
         // The length 16 keeps the NUL that ends SQLite's header string; with 4080 random bytes
         // the file has 4096.
         WriteFile(db, std::string("SQLite format 3\0", 16) + RandomBytes(4080, 4));
     }},
    {"truncated database",
     [](const fs::path& db) {
         // 40 random bytes make 80 hex digits, so 2000 rows need over 160000 bytes, more than 150
         // pages of 1024. Half the file keeps a valid header but lacks many of its pages.
         Sql(db,
             "PRAGMA page_size=1024; CREATE TABLE prefs(key TEXT PRIMARY KEY, type, value) "
             "WITHOUT ROWID; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
             "WHERE i<2000) INSERT INTO prefs SELECT 'key' || i, 2, hex(randomblob(40)) FROM n;");
         fs::resize_file(db, fs::file_size(db) / 2);
     }},
    {"someone else's database",
     [](const fs::path& db) {
         // A sound SQLite file whose prefs table has other columns, so only a look at the table
         // can tell that it is not a store.
         Sql(db, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);");
     }},
    {"a folder in its place", [](const fs::path& db) { fs::create_directory(db); }},
};

}  // namespace

using PrefsRecovery = PrefsFixture;

TEST_F(PrefsRecovery, UnreadableFileIsMovedAsideWithOneWarningAndDefaultsLoad) {
    for (const BadFile& bad : BAD_FILES) {
        SCOPED_TRACE(bad.name);
        engine_.reset();
        // Clears what the previous case left, moved files included, so the count of one moved file
        // below belongs to this case. remove_all is needed because one case leaves a folder.
        for (auto& e : fs::directory_iterator(dir_))
            fs::remove_all(e.path());
        bad.make(DbPath());
        // Stays empty for the folder case, which skips the byte comparison below.
        std::string original = fs::is_regular_file(DbPath()) ? ReadFile(DbPath()) : "";
        warnings_.clear();
        Start();

        EXPECT_EQ(PlayerPrefs::GetInt("level", 1), 1);
        // The truncated database held a row key1, so finding it would mean that part of a broken
        // file was loaded.
        EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find("prefs.db"), std::string::npos) << warnings_[0];
        EXPECT_NE(warnings_[0].find("moved aside as prefs.db.corrupt-"), std::string::npos)
            << warnings_[0];

        // The old bytes are kept, under the name the warning gives.
        auto aside = FilesStartingWith("prefs.db.corrupt-");
        // A moved journal starts with the same prefix, so it is taken out before counting.
        std::erase_if(aside, [](const std::string& n) { return n.ends_with("-wal"); });
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(warnings_[0].find(aside[0]), std::string::npos);
        if (!original.empty()) {
            EXPECT_EQ(ReadFile(dir_ / aside[0]), original);
        }
        // Its journal goes with it: replayed onto the fresh file it would corrupt that too.
        if (std::string(bad.name).ends_with("journal")) {
            EXPECT_TRUE(fs::exists(dir_ / (aside[0] + "-wal")));
        }

        // The fresh file works and stays quiet from now on.
        PlayerPrefs::SetInt("level", 4);
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("level", 1), 4);
        EXPECT_EQ(warnings_.size(), 1u);
    }
}

TEST_F(PrefsRecovery, EmptyFileIsAnEmptyStoreNotACorruptOne) {
    engine_.reset();
    // SQLite takes a file of zero length as a new, empty database, so nothing is damaged and no
    // warning is due.
    WriteFile(DbPath(), "");
    Start();
    PlayerPrefs::SetInt("level", 2);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
    EXPECT_TRUE(warnings_.empty());
    EXPECT_TRUE(FilesStartingWith("prefs.db.corrupt-").empty());
}

// A row whose value does not fit its type is skipped, but the file and its other rows are kept.
TEST_F(PrefsRecovery, MismatchedRowsAreSkippedAndTheRestIsKept) {
    engine_.reset();
    // Types 0, 1 and 2 are read back as int, float and string. Three rows do not fit: text as an
    // int, 10000000000, which is beyond the int maximum of 2147483647, and a blob as a float. They
    // share one warning that says "3 entries".
    Sql(DbPath(), (std::string(SCHEMA) +
                   "INSERT INTO prefs VALUES('good', 0, 5), ('text as int', 0, 'abc'), "
                   "('too big', 0, 10000000000), ('blob float', 1, x'00'), ('name', 2, 'ok');")
                      .c_str());
    Start();
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "ok");
    EXPECT_EQ(PlayerPrefs::GetInt("text as int", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("too big", -1), -1);
    EXPECT_FALSE(PlayerPrefs::HasKey("blob float"));
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("3 entries"), std::string::npos) << warnings_[0];
    EXPECT_TRUE(FilesStartingWith("prefs.db.corrupt-").empty());

    // Setting a skipped key replaces the bad row.
    PlayerPrefs::SetInt("too big", 6);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("too big"), 6);
}
