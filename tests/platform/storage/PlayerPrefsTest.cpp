/*
 * Checks PlayerPrefs and PrefsBatch against a real prefs.db: types, deletes, extreme values, odd
 * keys, write timing and batches. Most tests write, call Reopen() for a new engine on the same
 * folder and read back, so the values must come from the file and not from memory. The static
 * calls act on the engine that is alive, so a test that builds its own engine first drops the
 * fixture's or does without the fixture. Where the file itself matters, a second SQLite connection
 * looks at it or locks it.
 */
#include "platform/storage/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "PrefsFixture.h"
#include "platform/storage/PrefsStore.h"

using engine::PlayerPrefs;
using namespace std::string_literals;

namespace {

enum class Kind { Missing, Int, Float, String };

// Missing writes nothing, so a loop can pass every Kind and a key that gets only Missing stays
// unset.
void Store(const std::string& key, Kind kind) {
    if (kind == Kind::Int) PlayerPrefs::SetInt(key, 42);
    if (kind == Kind::Float) PlayerPrefs::SetFloat(key, 2.5f);
    if (kind == Kind::String) PlayerPrefs::SetString(key, "hello");
}

// Each getter answers only for its own type; anything else is the caller's default.
void ExpectReadsAs(const std::string& key, Kind kind) {
    // The defaults differ from every value Store writes, so an answer of the wrong type cannot
    // pass. A key holding 2.5f must give -1 as an int, 2.5f as a float and "dflt" as a string, yet
    // HasKey is true.
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), kind == Kind::Int ? 42 : -1);
    EXPECT_EQ(PlayerPrefs::GetFloat(key, -1.5f), kind == Kind::Float ? 2.5f : -1.5f);
    EXPECT_EQ(PlayerPrefs::GetString(key, "dflt"), kind == Kind::String ? "hello" : "dflt");
    EXPECT_EQ(PlayerPrefs::HasKey(key), kind != Kind::Missing);
}

const Kind KINDS[] = {Kind::Missing, Kind::Int, Kind::Float, Kind::String};

}  // namespace

using PlayerPrefsTypes = PrefsFixture;

TEST_F(PlayerPrefsTypes, GettersAnswerOnlyForTheStoredTypeBeforeAndAfterReopen) {
    for (Kind k : KINDS)
        Store("key" + std::to_string(int(k)), k);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "live" : "reopened");
        for (Kind k : KINDS) {
            SCOPED_TRACE("kind " + std::to_string(int(k)));
            ExpectReadsAs("key" + std::to_string(int(k)), k);
        }
        // Comes after the checks, so pass 0 reads from the engine that did the writes and pass 1
        // from one that loaded them from disk.
        Reopen();
    }
}

TEST_F(PlayerPrefsTypes, ASetOfAnotherTypeReplacesTheOldValue) {
    for (Kind first : KINDS) {
        for (Kind second : KINDS) {
            // Setting Missing second would write nothing and leave the first value in place, so
            // there is no replacement to test.
            if (second == Kind::Missing) continue;
            // Built from the two enum values: an int (1) replaced by a string (3) is k13. Keys
            // starting with k0 are plain first sets.
            std::string key = "k" + std::to_string(int(first)) + std::to_string(int(second));
            Store(key, first);
            Store(key, second);
        }
    }
    // Reading only after the reopen shows that the old value is gone from the file too, and that
    // the type was saved along with the new one.
    Reopen();
    for (Kind first : KINDS) {
        for (Kind second : KINDS) {
            if (second == Kind::Missing) continue;
            SCOPED_TRACE(std::to_string(int(first)) + " then " + std::to_string(int(second)));
            ExpectReadsAs("k" + std::to_string(int(first)) + std::to_string(int(second)), second);
        }
    }
}

TEST_F(PlayerPrefsTypes, DeletesAreKeptAcrossReopen) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "two");
    PlayerPrefs::SetFloat("c", 3.f);
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that was never set must do no harm to the others.
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    // The default 9 differs from the deleted value 1, so an old value coming back would show.
    EXPECT_EQ(PlayerPrefs::GetInt("a", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetString("b"), "two");

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));

    // The store still takes writes after being emptied.
    PlayerPrefs::SetInt("a", 5);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
}

using PlayerPrefsPersistence = PrefsFixture;

TEST_F(PlayerPrefsPersistence, ExtremeValuesSurviveReopenBitForBit) {
    const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // Negative zero, the smallest denormal, the infinities and NaN are lost easily on the way
    // through a database: SQLite, for one, turns a NaN bound as a real into NULL.
    const float floats[] = {0.f,
                            -0.f,
                            0.1f,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    // The s suffix keeps the NUL and what follows, so the second string has three bytes. The last
    // one is not valid UTF-8, and the long one is 65536 characters.
    const std::string strings[] = {"", "a\0b"s, "żółw 🐢", std::string(1 << 16, 'x'), "\xff\xfe"};
    for (size_t i = 0; i < std::size(ints); ++i)
        PlayerPrefs::SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i)
        PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(strings); ++i)
        PlayerPrefs::SetString("s" + std::to_string(i), strings[i]);
    Reopen();
    // The defaults 7, 7.f and "?" are not among the stored values, so a lost key cannot pass for a
    // saved one.
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(i), 7), ints[i]) << i;
    for (size_t i = 0; i < std::size(floats); ++i) {
        float got = PlayerPrefs::GetFloat("f" + std::to_string(i), 7.f);
        // NaN is unequal even to itself, so it gets its own check. The others are compared by
        // their bits, since -0.f == 0.f would hide a lost sign.
        if (std::isnan(floats[i]))
            EXPECT_TRUE(std::isnan(got)) << i;
        else
            EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(floats[i])) << i;
    }
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(PlayerPrefs::GetString("s" + std::to_string(i), "?"), strings[i]) << i;
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(PlayerPrefsPersistence, KeysAndValuesAreDataNotSql) {
    // Quotes, statement ends, comment marks, LIKE wildcards, a NUL and a parameter name: each
    // would change the meaning of a statement, or match other rows, if keys were pasted into the
    // SQL text or compared as patterns.
    const std::string hostile[] = {"it's",
                                   "say \"hi\"",
                                   "a;b;",
                                   "x'); DROP TABLE prefs; --",
                                   "'; DELETE FROM prefs WHERE '1'='1",
                                   "%_*",
                                   "",
                                   "nul\0inside"s,
                                   "?1"};
    // An ordinary row that a DROP or DELETE smuggled in through a key would take with it.
    PlayerPrefs::SetInt("sentinel", 1);
    // Each value contains its own key, so two keys that ended up sharing a row would show as a
    // wrong value.
    for (auto& k : hostile)
        PlayerPrefs::SetString(k, "v:" + k);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("sentinel"), 1);
    for (auto& k : hostile)
        EXPECT_EQ(PlayerPrefs::GetString(k, "missing"), "v:" + k) << k;
    EXPECT_FALSE(PlayerPrefs::HasKey("nul"));  // the key is not cut at the NUL
    // The delete has to treat its key as plain data too: this one row goes, while the sentinel and
    // the other keys stay.
    PlayerPrefs::DeleteKey("x'); DROP TABLE prefs; --");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("sentinel"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("x'); DROP TABLE prefs; --"));
    EXPECT_TRUE(PlayerPrefs::HasKey("it's"));
}

// Another connection, as a killed-and-relaunched game would be, sees a write the moment the call
// returns: nothing waits in a buffer or an open transaction.
TEST_F(PlayerPrefsPersistence, EveryWriteIsOnDiskWhenTheCallReturns) {
    PlayerPrefs::SetInt("coins", 7);
    PlayerPrefs::SetString("name", "ball");
    sqlite3* other = nullptr;
    // A separate connection sees only committed data, so a write still in an open transaction
    // would count as 0.
    ASSERT_EQ(sqlite3_open_v2(DbPath().c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    auto count = [&](const char* key) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(other, "SELECT count(*) FROM prefs WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
        // Any failure gives -1, which matches neither the 0 nor the 1 expected below, so a broken
        // query cannot pass for a deleted key.
        int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        // Ends the read, so that the next count starts afresh and sees the latest commit.
        sqlite3_finalize(s);
        return n;
    };
    EXPECT_EQ(count("coins"), 1);
    EXPECT_EQ(count("name"), 1);
    PlayerPrefs::DeleteKey("coins");
    EXPECT_EQ(count("coins"), 0);
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(count("name"), 0);
    sqlite3_close(other);
}

TEST_F(PlayerPrefsPersistence, MissingDataFolderIsCreated) {
    // Leaves the engines made below as the only ones, so the static calls reach their store.
    engine_.reset();
    engine::HostSettings s;
    // Two levels are missing, so creating just the last folder would not be enough.
    s.dataPath = (dir_ / "deep" / "er").string();
    {
        // The block ends this engine before the second one opens the same folder.
        engine::Engine e(s);
        PlayerPrefs::SetInt("level", 3);
    }
    EXPECT_TRUE(std::filesystem::exists(dir_ / "deep" / "er" / "prefs.db"));
    engine::Engine e(s);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
}

TEST(PlayerPrefsMemory, EmptyDataPathKeepsValuesForTheEngineOnly) {
    {
        engine::Engine e;
        PlayerPrefs::SetInt("level", 3);
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
        EXPECT_FALSE(e.Service<engine::PrefsStore>().persistent());
    }
    // A second engine in the same process must not see the first one's value, so nothing may
    // linger in static state.
    engine::Engine e;
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
}

TEST(PlayerPrefsMemory, WithoutAnEngineCallsAnswerDefaults) {
    // An engine left over from another test would take the calls below and hide what is tested
    // here. Without one the set is dropped, so 8 comes back and not 3.
    ASSERT_FALSE(engine::Engine::Exists());
    PlayerPrefs::SetInt("level", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("level", 8), 8);
    EXPECT_EQ(PlayerPrefs::GetString("name", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
}

using PlayerPrefsBatch = PrefsFixture;

TEST_F(PlayerPrefsBatch, WritesAppearOnlyAtCommitAndSurviveReopen) {
    PlayerPrefs::SetInt("gone", 1);
    {
        // Leaves scope without Commit(), so its write must be thrown away. HasKey("a") below would
        // be true if the destructor wrote it.
        engine::PrefsBatch dropped;
        dropped.SetInt("a", 1);
    }
    engine::PrefsBatch batch;
    batch.SetInt("a", 1);
    batch.SetFloat("b", 2.5f);
    batch.SetString("c", "three");
    batch.SetInt("a", 4);  // the later write of a key wins
    batch.DeleteKey("gone");
    // Until the commit the store shows its old state: the queued sets are not visible and the
    // queued delete has not happened.
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("gone"));
    EXPECT_TRUE(batch.Commit());
    EXPECT_TRUE(batch.empty());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("b"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("c"), "three");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(PlayerPrefsBatch, ABusyFileRefusesTheWholeBatchAndTheSessionKeepsIt) {
    PlayerPrefs::SetInt("a", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 0);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing a row, so the store's
    // commit finds the file busy.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::PrefsBatch batch;
    batch.SetInt("a", 2);
    batch.SetInt("b", 2);
    EXPECT_FALSE(batch.Commit());
    // The commit reports failure, yet the running engine goes on with the new values. One warning
    // covers the whole batch, not one for each key.
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    EXPECT_EQ(warnings_.size(), 1u);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    Reopen();
    // The file still holds the state before the batch: a is the old 1 and b was never written, so
    // no half of it got through.
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}
