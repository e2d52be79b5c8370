/*
 * Pins down how the skin, sky, level and name databases answer lookups, including bad indices,
 * empty lists and random picks. Most tests fill a database in memory with bare assets that the
 * fixture owns, then compare the returned pointers with the list's own entries. The last two go
 * through the resource loader instead: one builds a level list from a temporary folder, which
 * means switching the static resource root and restoring it, and the other checks the rules that
 * the shipped content has to meet.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "gameplay/GameplayTypes.h"
#include "gameplay/database/BallGraphicDatabase.h"
#include "gameplay/database/LevelDatabase.h"
#include "gameplay/database/NamesDatabase.h"
#include "gameplay/database/SkyboxDatabase.h"
#include "platform/core/Random.h"
#include "platform/data/Resources.h"
#include "support/EngineFixture.h"

using namespace Velmaro::Scripts::GameEntities::Database;
namespace Levels = Velmaro::Scripts::GameEntities::Levels;

namespace {

class DatabaseTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The level files written further down name their component types as strings, so the types
        // are registered before any test loads one.
        RegisterGameplayTypes();
    }
    engine::Mesh* NewMesh() { return Keep(std::make_unique<engine::Mesh>()); }
    engine::Material* NewMaterial() { return Keep(std::make_unique<engine::Material>()); }
    // A level template's root: detached, so its level never runs.
    Levels::BaseLevel* NewTemplate(const char* name) {
        return eng().CreateGameObject(name, /*detached=*/true)->AddComponent<Levels::BaseLevel>();
    }
    template <class T>
    T* Keep(std::unique_ptr<T> o) {
        // The raw pointer is taken before the move, which leaves `o` null. It stays valid when
        // owned_ grows, since only the unique_ptrs move and not the objects they point to.
        T* raw = o.get();
        owned_.push_back(std::move(o));
        return raw;
    }

private:
    // Lives as long as the fixture, so the assets outlast every database that is a local of a test
    // body. Level templates are not in here; they are created through the engine.
    std::vector<std::unique_ptr<engine::Object>> owned_;
};

// ---- Ball skins: no wrap, invalid records are none.

struct SkinCase {
    int index;
    std::optional<int> expected;  // position of the record returned, or none
};

TEST_F(DatabaseTest, BallGraphicLookupTable) {
    BallGraphicDatabase db;
    // 0 and 3 are whole; 1 lacks its rolling mesh, 2 its second material.
    for (int i = 0; i < 4; ++i) {
        BallGraphicProperty p;
        p.name = "Skin" + std::to_string(i);
        p.rollablePart = i == 1 ? nullptr : NewMesh();
        p.rollableMaterial = i == 2 ? nullptr : NewMaterial();
        db.graphicProperties.push_back(p);
    }
    // Index 4 is one past the end and gives none, where a wrapping lookup would give record 0.
    // Indices 1 and 2 are in range but hold incomplete records, so they give none too.
    const SkinCase cases[] = {{-1, std::nullopt},  {0, 0}, {1, std::nullopt},
                              {2, std::nullopt},   {3, 3}, {4, std::nullopt},
                              {1000, std::nullopt}};
    for (const SkinCase& c : cases) {
        SCOPED_TRACE(c.index);
        const BallGraphicProperty* got = db.GetBallGraphic(c.index);
        if (!c.expected) {
            EXPECT_EQ(got, nullptr);
        } else {
            ASSERT_NE(got, nullptr);
            // Comparing addresses shows that the lookup returns the list's own record and not a
            // copy. Such a pointer lasts only until the vector reallocates, which is why the list
            // is filled before the first lookup.
            EXPECT_EQ(got, &db.graphicProperties[static_cast<size_t>(*c.expected)]);
        }
    }
    // Size counts incomplete records too: 4 here, though only two of them can be looked up. Code
    // that loops up to Size must expect null.
    EXPECT_EQ(db.Size(), 4);
    EXPECT_EQ(BallGraphicDatabase().GetBallGraphic(0), nullptr) << "an empty list has no skin";
}

TEST_F(DatabaseTest, SkinRecordValidityAndAccessors) {
    BallGraphicProperty p;
    EXPECT_FALSE(p.IsValid());
    p.rollablePart = NewMesh();
    EXPECT_FALSE(p.IsValid());
    p.rollableMaterial = NewMaterial();
    // The rolling mesh and its material together are enough; name, price and the other parts are
    // still unset at this point.
    EXPECT_TRUE(p.IsValid());
    p.name = "Ruby";
    p.price = 250;
    p.material = NewMaterial();
    EXPECT_EQ(p.Name(), "Ruby");
    EXPECT_EQ(p.Price(), 250);
    EXPECT_EQ(p.Material(), p.material.get());
    EXPECT_EQ(p.RollableMaterial(), p.rollableMaterial.get());
    EXPECT_EQ(p.RollablePart(), p.rollablePart.get());
    // Parts that were never set read as null, and callers have to allow for that even on a valid
    // record.
    EXPECT_EQ(p.StaticPart(), nullptr);
    EXPECT_EQ(p.DecorateStaticObjectUI(), nullptr);
}

// ---- Skies and levels: negative is none, the rest wraps.

struct WrapCase {
    int index;
    std::optional<size_t> expected;
};
// Shared by the sky and level tests, so both must fill their list with exactly three entries. The
// expected position is the index modulo 3: 5 gives 2, and 301 = 3 * 100 + 1 gives 1. Negative
// indices do not count back from the end.
const WrapCase WRAP_CASES[] = {
    {-1, std::nullopt}, {-7, std::nullopt}, {0, 0}, {2, 2}, {3, 0}, {5, 2}, {301, 1}};

TEST_F(DatabaseTest, SkyboxLookupWraps) {
    SkyboxDatabase db;
    for (int i = 0; i < 3; ++i)
        db.skyboxes.push_back({NewMaterial(), i * 100});
    for (const WrapCase& c : WRAP_CASES) {
        SCOPED_TRACE(c.index);
        const SkyboxProperty* got = db.GetSkybox(c.index);
        if (!c.expected)
            EXPECT_EQ(got, nullptr);
        else
            EXPECT_EQ(got, &db.skyboxes[*c.expected]);
    }
}

TEST_F(DatabaseTest, LevelLookupWraps) {
    LevelDatabase db;
    for (const char* name : {"Level 1", "Level 2", "Level 3"})
        db.levels.emplace_back(NewTemplate(name));
    for (const WrapCase& c : WRAP_CASES) {
        SCOPED_TRACE(c.index);
        Levels::BaseLevel* got = db.GetLevelAt(c.index);
        if (!c.expected)
            EXPECT_EQ(got, nullptr);
        else
            EXPECT_EQ(got, db.levels[*c.expected].get());
    }
    EXPECT_EQ(db.GetFirstLevel(), db.levels[0].get());
}

// Wrapping takes the index modulo the list size, so an empty list has to be caught first, even for
// index 0.
TEST_F(DatabaseTest, EmptyListsGiveNoneInsteadOfDividingByZero) {
    SkyboxDatabase skies;
    LevelDatabase levels;
    NamesDatabase names;
    for (int index : {0, 1, 5}) {
        EXPECT_EQ(skies.GetSkybox(index), nullptr);
        EXPECT_EQ(levels.GetLevelAt(index), nullptr);
    }
    EXPECT_EQ(skies.GetRandomSkybox(), nullptr);
    EXPECT_EQ(levels.GetRandomLevel(), nullptr);
    EXPECT_EQ(levels.GetFirstLevel(), nullptr);
    EXPECT_EQ(names.GetRandomName(), "");
    // Position 0 comes back even though there is no entry 0, so the result must not be used as an
    // index without checking the size.
    EXPECT_EQ(skies.GetIndexOf(NewMaterial()), 0);
}

TEST_F(DatabaseTest, SkyIndexOfFindsTheFirstMatchOrZero) {
    SkyboxDatabase db;
    engine::Material* a = NewMaterial();
    engine::Material* b = NewMaterial();
    // Two records share `b`, so a search that ran on to the last match would give 2 instead of 1.
    db.skyboxes = {{a, 0}, {b, 10}, {b, 20}};
    EXPECT_EQ(db.GetIndexOf(a), 0);
    EXPECT_EQ(db.GetIndexOf(b), 1);
    // An unknown material gives the same answer as `a`, so callers cannot tell "not found" from
    // "first".
    EXPECT_EQ(db.GetIndexOf(NewMaterial()), 0) << "unknown sky reads as the first";
}

TEST_F(DatabaseTest, RandomPicksStayInTheList) {
    // A fixed seed makes the draws the same on every run. With four entries, the chance that 200
    // even draws miss a given one is 0.75 to the power of 200, which is practically zero.
    engine::Random::InitState(7);
    SkyboxDatabase skies;
    LevelDatabase levels;
    NamesDatabase names;
    for (int i = 0; i < 4; ++i) {
        skies.skyboxes.push_back({NewMaterial(), 0});
        levels.levels.emplace_back(NewTemplate("Level"));
        names.splitedWordsList.push_back("Word" + std::to_string(i));
    }
    std::vector<bool> seen(4, false);
    for (int n = 0; n < 200; ++n) {
        const SkyboxProperty* sky = skies.GetRandomSkybox();
        ASSERT_NE(sky, nullptr);
        // Subtracting the start of the list turns the returned pointer into a position. The check
        // after it has to be fatal, because `at` then indexes `seen`.
        const auto at = static_cast<size_t>(sky - skies.skyboxes.data());
        ASSERT_LT(at, 4u);
        seen[at] = true;
        ASSERT_NE(levels.GetRandomLevel(), nullptr);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test; an empty name would fail it.
        EXPECT_EQ(names.GetRandomName().rfind("Word", 0), 0u);
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 4) << "every sky can come up";
}

// ---- Names.

struct SplitCase {
    const char* text;
    std::vector<std::string> expected;
};

TEST_F(DatabaseTest, SplitWordsCapitalisesAndSorts) {
    // Pieces are cut at each single space, so the two spaces in "ruby  onyx" give three pieces,
    // and the empty one sorts to the front. For the same reason an empty text gives a list with
    // one empty word, not an empty list.
    const SplitCase cases[] = {
        {"zephyr amber", {"Amber", "Zephyr"}},
        {"bolt", {"Bolt"}},
        {"kite Arrow dune", {"Arrow", "Dune", "Kite"}},
        {"ruby  onyx", {"", "Onyx", "Ruby"}},  // the empty piece stays and does not crash
        {"", {""}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.text);
        NamesDatabase db;
        // A leftover entry shows that SplitWords replaces the list and does not append to it.
        db.splitedWordsList = {"stale"};
        db.wordsCollection = c.text;
        db.SplitWords();
        EXPECT_EQ(db.splitedWordsList, c.expected);
    }
}

// ---- Authoring: the level list from a resource folder.

TEST_F(DatabaseTest, BuildLevelDatabaseLoadsTheFolderInPathOrder) {
    namespace fs = std::filesystem;
    const std::string oldRoot = engine::Resources::Root();
    const fs::path root = TempDir();
    fs::create_directories(root / "Levels" / "More");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before anything loads it. The folder must already exist.
    auto write = [&](const fs::path& rel, const char* text) { std::ofstream(root / rel) << text; };
    const char* levelJson =
        R"({"objects": [{"id": 1, "name": "%s", "components": [{"type": "BaseLevel"}]}]})";
    auto levelFile = [&](const char* rel, const char* name) {
        // The template takes about 80 characters. snprintf cuts off anything beyond the buffer, so
        // a much longer name would leave broken JSON.
        char text[160];
        std::snprintf(text, sizeof text, levelJson, name);
        write(rel, text);
    };
    // B is written before A, so the expected order cannot come from the order of creation. C lies
    // in a subfolder, which the build has to search as well.
    levelFile("Levels/B.json", "B");
    levelFile("Levels/A.json", "A");
    levelFile("Levels/More/C.json", "C");
    // The next three must be left out: an object without a BaseLevel, an asset of another type and
    // a file that is not JSON.
    write("Levels/Piece.json", R"({"objects": [{"id": 1, "name": "NotALevel"}]})");
    write("Levels/Names.json", R"({"type": "NamesDatabase", "fields": {}})");
    write("Levels/notes.txt", "not an asset");
    engine::Resources::SetRoot(root.string());

    LevelDatabase db;
    db.resourcePath = "Levels";
    // This earlier entry must be gone afterwards, as the build starts the list anew.
    db.levels.emplace_back(NewTemplate("old"));
    db.BuildLevelDatabase();
    // The root is static, so it is restored before the checks; later tests load the shipped
    // content through it.
    engine::Resources::SetRoot(oldRoot);

    std::vector<std::string> names;
    for (auto& level : db.levels)
        names.push_back(level ? level->gameObject()->name() : "<none>");
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "Done!"));
}

// ---- The shipped content.

TEST_F(DatabaseTest, ShippedDatabasesHoldWholeRecords) {
    auto* skins =
        engine::Resources::Get().Load<BallGraphicDatabase>("database/BallGraphicDatabase");
    ASSERT_NE(skins, nullptr);
    ASSERT_GE(skins->Size(), 10);
    // Starting at -1 lets the first skin cost 0 and still pass the strict comparison; two skins
    // with equal prices fail it.
    int lastPrice = -1;
    for (int i = 0; i < skins->Size(); ++i) {
        SCOPED_TRACE(i);
        const BallGraphicProperty* skin = skins->GetBallGraphic(i);
        // The lookup returns null for an incomplete record, so this also proves that each shipped
        // skin has its rolling mesh and material.
        ASSERT_NE(skin, nullptr);
        EXPECT_FALSE(skin->Name().empty());
        EXPECT_NE(skin->Preview(), nullptr);
        EXPECT_NE(skin->Material(), nullptr);
        EXPECT_GT(skin->Price(), lastPrice);
        lastPrice = skin->Price();
    }
    EXPECT_EQ(skins->GetBallGraphic(0)->Price(), 0);

    auto* skies = engine::Resources::Get().Load<SkyboxDatabase>("database/SkyboxDatabase");
    ASSERT_NE(skies, nullptr);
    ASSERT_EQ(skies->Size(), 7);
    for (const SkyboxProperty& sky : skies->skyboxes)
        EXPECT_NE(sky.Skybox.get(), nullptr);
    EXPECT_EQ(skies->skyboxes[0].Price, 0);

    auto* names = engine::Resources::Get().Load<NamesDatabase>("database/NamesDatabase");
    ASSERT_NE(names, nullptr);
    EXPECT_GE(names->splitedWordsList.size(), 60u);
    // Splits the stored words again and compares, so editing the words without renewing the stored
    // list fails here.
    NamesDatabase resplit;
    resplit.wordsCollection = names->wordsCollection;
    resplit.SplitWords();
    EXPECT_EQ(resplit.splitedWordsList, names->splitedWordsList)
        << "the stored list is the split of the stored words";
}

}  // namespace
