/*
 * Checks how ownership of ball skins and skies is built from two databases and kept as JSON text
 * under two PlayerPrefs keys. A test sets prices or stored text first, brings the inventory up,
 * changes it, and compares its answers and the stored text. That order matters, because the stored
 * lists are read and merged with the databases when the object is activated. Relaunch ends the
 * engine and starts another over the same stored data. The databases and their assets belong to
 * the fixture and live until TearDown.
 */
#include <memory>
#include <string>
#include <vector>

#include "gameplay/database/BallGraphicDatabase.h"
#include "gameplay/database/SkyboxDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/SceneFile.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/EngineFixture.h"
#include "ui/panels/Inventory.h"
#include "ui/panels/UiPanelTypes.h"

using engine::PlayerPrefs;
using Velmaro::Scripts::GameEntities::Database::BallGraphicDatabase;
using Velmaro::Scripts::GameEntities::Database::SkyboxDatabase;
using Velmaro::Scripts::GameEntities::Database::SkyboxProperty;

namespace {

// The keys are spelled out here on purpose: under a renamed key the purchases already stored would
// no longer be found, and these tests would fail.
constexpr const char* BALLS = "_ballsDatabase";
constexpr const char* SKIES = "_skyboxesDatabase";

// An engine over a data folder that outlives Relaunch(), which ends the engine and starts another
// on the same folder as a new start of the game would.
class InventoryTest : public EngineFixture {
protected:
    // Gives each engine the same folder, so PlayerPrefs written before Relaunch are there for the
    // next one.
    engine::HostSettings Settings() override {
        engine::HostSettings s;
        s.dataPath = TempDir();
        return s;
    }
    // Registration follows the engine's start and so is repeated on Relaunch. The tests that look
    // up Inventory by type or by name, and the scene file test, depend on it.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterUiPanelTypes();
    }
    // Lets go of the databases, meshes and materials while the engine is still up, then ends the
    // engine.
    void TearDown() override {
        owned_.clear();
        EngineFixture::TearDown();
    }
    // Clears the logs so that Warnings() counts the new start alone. An Inventory pointer from
    // before belongs to the ended engine, so callers must take a new one from Launch.
    void Relaunch() {
        TearDown();
        logs.clear();
        SetUp();
    }

    // The inventory as the play scene brings it up: fields set, then created.
    Inventory* Launch(bool withDatabases = true) {
        engine::GameObject* go = eng().CreateGameObject("Inventory");
        // Inactive until the databases are set. Added to an active object, the inventory would
        // come up without them and start with empty lists.
        go->SetActive(false);
        auto* inventory = go->AddComponent<Inventory>();
        if (withDatabases) {
            inventory->ballDatabase = MakeSkins();
            inventory->skyDatabase = MakeSkies();
        }
        go->SetActive(true);
        return inventory;
    }
    // Builds one skin per entry of skinPrices, in order, so the index in the database is the index
    // the tests pass to PurchaseBall and the others. The skin at undrawableSkin gets no mesh but
    // keeps its name, price and material.
    BallGraphicDatabase* MakeSkins() {
        auto* db = Keep(std::make_unique<BallGraphicDatabase>());
        for (size_t i = 0; i < skinPrices.size(); ++i) {
            BallGraphicProperty p;
            p.name = "Skin" + std::to_string(i);
            p.price = skinPrices[i];
            p.rollablePart = static_cast<int>(i) == undrawableSkin
                                 ? nullptr
                                 : Keep(std::make_unique<engine::Mesh>());
            p.rollableMaterial = Keep(std::make_unique<engine::Material>());
            db->graphicProperties.push_back(p);
        }
        return db;
    }
    // One sky per entry of skyPrices, each with a material of its own.
    SkyboxDatabase* MakeSkies() {
        auto* db = Keep(std::make_unique<SkyboxDatabase>());
        for (int price : skyPrices) {
            SkyboxProperty p;
            p.Skybox = Keep(std::make_unique<engine::Material>());
            p.Price = price;
            db->skyboxes.push_back(p);
        }
        return db;
    }
    template <class T>
    T* Keep(std::unique_ptr<T> o) {
        // Taken before the move, which leaves the unique_ptr null.
        T* raw = o.get();
        owned_.push_back(std::move(o));
        return raw;
    }
    // Counts the warnings logged since the last clear, whatever they came from, so an expected 0
    // also rules out warnings from the rest of the start.
    int Warnings() const {
        int n = 0;
        for (auto& [level, message] : logs)
            if (level == engine::LogLevel::Warning) ++n;
        return n;
    }

    // Read when Launch builds the databases, so a test changes them before that call. With these
    // values skins are 0 to 2 and skies 0 to 1, and FRESH_SKINS and FRESH_SKIES below must be
    // changed together with them.
    std::vector<int> skinPrices{0, 500, 1000};
    std::vector<int> skyPrices{0, 300};
    // -1 equals no index, so each skin gets a mesh.
    int undrawableSkin = -1;

private:
    // Holds databases, meshes and materials alike through their common base.
    std::vector<std::unique_ptr<engine::Object>> owned_;
};

// The text stored for an untouched start with the default prices: the free first record is
// purchased, the others are not, and nothing is unlocked. Tests compare it character for
// character, so member order and the lack of spaces count.
const std::string FRESH_SKINS = R"([{"Price":0,"IsPurchased":true,"IsUnlock":false},)"
                                R"({"Price":500,"IsPurchased":false,"IsUnlock":false},)"
                                R"({"Price":1000,"IsPurchased":false,"IsUnlock":false}])";
const std::string FRESH_SKIES = R"([{"Price":0,"IsPurchased":true,"IsUnlock":false},)"
                                R"({"Price":300,"IsPurchased":false,"IsUnlock":false}])";

// ---- First start

TEST_F(InventoryTest, FirstStartWritesBothDefaultListsAtOnce) {
    // Nothing is changed after Launch, so the text found under the keys was written by the start
    // itself.
    Inventory* inventory = Launch();
    EXPECT_EQ(PlayerPrefs::GetString(BALLS), FRESH_SKINS);
    EXPECT_EQ(PlayerPrefs::GetString(SKIES), FRESH_SKIES);
    EXPECT_TRUE(inventory->IsBallPurchased(0));
    EXPECT_FALSE(inventory->IsBallPurchased(1));
    EXPECT_FALSE(inventory->IsBallPurchased(2));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(inventory->IsBallUnlocked(i)) << i;
    EXPECT_TRUE(inventory->IsSkyboxPurchased(0));
    EXPECT_FALSE(inventory->IsSkyboxPurchased(1));
    EXPECT_FALSE(inventory->IsSkybosUnlock(0));
    EXPECT_FALSE(inventory->IsSkybosUnlock(1));
    ASSERT_EQ(inventory->ballsData.size(), 3u);
    EXPECT_EQ(inventory->ballsData[2].Price, 1000);
    ASSERT_EQ(inventory->skyboxsData.size(), 2u);
    EXPECT_EQ(inventory->skyboxsData[1].Price, 300);
    // What was read at creation: nothing.
    EXPECT_EQ(inventory->ballJsonData, "");
    EXPECT_EQ(inventory->skyboxJsonData, "");
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(InventoryTest, StoredFormIsCompactWithMembersInOrder) {
    Inventory* inventory = Launch();
    // One change writes the whole list again: three records, of which only the last has a
    // different flag.
    inventory->UnlockBall(2);
    EXPECT_EQ(PlayerPrefs::GetString(BALLS),
              R"([{"Price":0,"IsPurchased":true,"IsUnlock":false},)"
              R"({"Price":500,"IsPurchased":false,"IsUnlock":false},)"
              R"({"Price":1000,"IsPurchased":false,"IsUnlock":true}])");
    inventory->PurchaseSkybox(1);
    EXPECT_EQ(PlayerPrefs::GetString(SKIES),
              R"([{"Price":0,"IsPurchased":true,"IsUnlock":false},)"
              R"({"Price":300,"IsPurchased":true,"IsUnlock":false}])");
}

// ---- Across starts

TEST_F(InventoryTest, OwnershipIsReadBackAfterARelaunch) {
    Inventory* inventory = Launch();
    // The changes keep the two flags apart: skin 1 is bought but not unlocked, skin 2 and sky 1
    // are unlocked but not bought. Reading back one flag as the other would show.
    inventory->PurchaseBall(1);
    inventory->UnlockBall(2);
    inventory->UnlockSkybox(1);
    // Copied now, to compare with what the next start reads.
    const std::string storedSkins = PlayerPrefs::GetString(BALLS);
    const std::string storedSkies = PlayerPrefs::GetString(SKIES);

    Relaunch();
    inventory = Launch();
    EXPECT_EQ(inventory->ballJsonData, storedSkins);
    EXPECT_EQ(inventory->skyboxJsonData, storedSkies);
    EXPECT_TRUE(inventory->IsBallPurchased(0));
    EXPECT_TRUE(inventory->IsBallPurchased(1));
    EXPECT_FALSE(inventory->IsBallUnlocked(1));
    EXPECT_FALSE(inventory->IsBallPurchased(2));
    EXPECT_TRUE(inventory->IsBallUnlocked(2));
    EXPECT_TRUE(inventory->IsSkyboxPurchased(0));
    EXPECT_FALSE(inventory->IsSkyboxPurchased(1));
    EXPECT_TRUE(inventory->IsSkybosUnlock(1));
    // Reading alone writes nothing back.
    EXPECT_EQ(PlayerPrefs::GetString(BALLS), storedSkins);
    EXPECT_EQ(PlayerPrefs::GetString(SKIES), storedSkies);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(InventoryTest, PurchaseBallRewritesOnlyTheSkinList) {
    // Five skins against one stored record: records 1 to 4 come from the database on loading, and
    // buying skin 3 then stores all five with just that flag changed.
    skinPrices = {0, 100, 200, 300, 400};
    // Spaced, so any rewrite of the sky list would show.
    const std::string spacedSkies =
        R"([ {"Price":0, "IsPurchased":true, "IsUnlock":false}, {"Price":300, "IsPurchased":false, "IsUnlock":false} ])";
    PlayerPrefs::SetString(SKIES, spacedSkies);
    PlayerPrefs::SetString(BALLS, R"([{"Price":0,"IsPurchased":true,"IsUnlock":false}])");
    Inventory* inventory = Launch();
    inventory->PurchaseBall(3);
    EXPECT_TRUE(inventory->IsBallPurchased(3));
    EXPECT_EQ(PlayerPrefs::GetString(SKIES), spacedSkies);
    EXPECT_EQ(PlayerPrefs::GetString(BALLS),
              R"([{"Price":0,"IsPurchased":true,"IsUnlock":false},)"
              R"({"Price":100,"IsPurchased":false,"IsUnlock":false},)"
              R"({"Price":200,"IsPurchased":false,"IsUnlock":false},)"
              R"({"Price":300,"IsPurchased":true,"IsUnlock":false},)"
              R"({"Price":400,"IsPurchased":false,"IsUnlock":false}])");
}

TEST_F(InventoryTest, UnlockSkyboxSetsOnlyTheUnlockFlag) {
    Inventory* inventory = Launch();
    const std::string storedSkins = PlayerPrefs::GetString(BALLS);
    inventory->UnlockSkybox(1);
    EXPECT_TRUE(inventory->IsSkybosUnlock(1));
    EXPECT_FALSE(inventory->IsSkyboxPurchased(1));
    EXPECT_EQ(PlayerPrefs::GetString(BALLS), storedSkins);
}

// One list lost or damaged (deleted key, empty text, text that is no list): that list starts
// afresh and is stored so, while the other keeps the purchases paid for with coins.
struct OneListLostCase {
    // Also the suffix of the test's name, where GoogleTest takes letters, digits and underscores
    // only.
    const char* name;
    // The list to lose, BALLS or SKIES. The test works out from it which list has to survive.
    const char* key;
    const char* text;  // none: the key is deleted
};

// GoogleTest finds this by argument lookup and prints the case by name instead of dumping its
// bytes.
void PrintTo(const OneListLostCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the case parameter to the inventory fixture, so Launch and Relaunch serve these cases too.
class OneListLostTable : public InventoryTest,
                         public ::testing::WithParamInterface<OneListLostCase> {};

TEST_P(OneListLostTable, StartsAfreshAloneAndTheOtherListIsKept) {
    const OneListLostCase& c = GetParam();
    Inventory* inventory = Launch();
    // Both lists are moved away from their defaults, so a list that was kept cannot be mistaken
    // for one that started afresh.
    inventory->PurchaseBall(1);
    inventory->UnlockBall(2);
    inventory->PurchaseSkybox(1);
    // Compared as a std::string: == on two char pointers would compare addresses, not text.
    const bool skinsLost = std::string(c.key) == BALLS;
    const std::string kept = PlayerPrefs::GetString(skinsLost ? SKIES : BALLS);
    if (c.text)
        PlayerPrefs::SetString(c.key, c.text);
    else
        PlayerPrefs::DeleteKey(c.key);

    Relaunch();
    inventory = Launch();
    EXPECT_EQ(PlayerPrefs::GetString(c.key), skinsLost ? FRESH_SKINS : FRESH_SKIES)
        << "the lost list is stored afresh";
    EXPECT_EQ(PlayerPrefs::GetString(skinsLost ? SKIES : BALLS), kept);
    // For SkiesDeleted skinsLost is false: skin 1 stays bought, skin 2 stays unlocked, and sky 1
    // is no longer bought. For SkinsDeleted it is the other way round.
    EXPECT_EQ(inventory->IsBallPurchased(1), !skinsLost);
    EXPECT_EQ(inventory->IsBallUnlocked(2), !skinsLost);
    EXPECT_EQ(inventory->IsSkyboxPurchased(1), skinsLost);
    // The free records are owned in each case, whether their list was kept or made afresh.
    EXPECT_TRUE(inventory->IsBallPurchased(0));
    EXPECT_TRUE(inventory->IsSkyboxPurchased(0));
}

// The last row is valid JSON with the members of a record, but an object and not a list. Its
// IsUnlock is true, so taking it as record 0 would differ from FRESH_SKIES.
const OneListLostCase ONE_LIST_LOST_CASES[] = {
    {"SkiesDeleted", SKIES, nullptr},
    {"SkinsDeleted", BALLS, nullptr},
    {"SkiesEmpty", SKIES, ""},
    {"SkinsEmpty", BALLS, ""},
    {"SkinsGarbage", BALLS, "{not json at all"},
    {"SkiesNotAList", SKIES, R"({"Price":0,"IsPurchased":true,"IsUnlock":true})"},
};
INSTANTIATE_TEST_SUITE_P(Cases, OneListLostTable, ::testing::ValuesIn(ONE_LIST_LOST_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryTest, AStoredPriceIsKept) {
    // The database says 500 for skin 1 and the stored list 777. The stored price wins on loading
    // and is written again with the purchase.
    PlayerPrefs::SetString(BALLS, R"([{"Price":0,"IsPurchased":true,"IsUnlock":false},)"
                                  R"({"Price":777,"IsPurchased":false,"IsUnlock":false},)"
                                  R"({"Price":1000,"IsPurchased":false,"IsUnlock":false}])");
    PlayerPrefs::SetString(SKIES, FRESH_SKIES);
    Inventory* inventory = Launch();
    EXPECT_EQ(inventory->ballsData[1].Price, 777);
    inventory->PurchaseBall(1);
    EXPECT_EQ(PlayerPrefs::GetString(BALLS),
              R"([{"Price":0,"IsPurchased":true,"IsUnlock":false},)"
              R"({"Price":777,"IsPurchased":true,"IsUnlock":false},)"
              R"({"Price":1000,"IsPurchased":false,"IsUnlock":false}])");
}

// ---- Stored lists that do not match the databases

TEST_F(InventoryTest, AShorterStoredListGrowsWithFreshRecords) {
    // Two records are stored for four skins. The first two keep their stored flags, and records 2
    // and 3 are made from the database, with prices 1000 and 1500.
    skinPrices = {0, 500, 1000, 1500};
    const std::string twoSkins = R"([{"Price":0,"IsPurchased":true,"IsUnlock":false},)"
                                 R"({"Price":500,"IsPurchased":true,"IsUnlock":false}])";
    PlayerPrefs::SetString(BALLS, twoSkins);
    // With a readable sky list in place the sky side has no defaults to write and nothing to warn
    // about.
    PlayerPrefs::SetString(SKIES, FRESH_SKIES);
    Inventory* inventory = Launch();
    ASSERT_EQ(inventory->ballsData.size(), 4u);
    EXPECT_TRUE(inventory->IsBallPurchased(1));
    EXPECT_FALSE(inventory->IsBallPurchased(3));
    EXPECT_FALSE(inventory->IsBallUnlocked(3));
    EXPECT_EQ(inventory->ballsData[3].Price, 1500);
    EXPECT_EQ(PlayerPrefs::GetString(BALLS), twoSkins) << "loading writes nothing";
    // The grown list reaches storage with the first change, including record 2, which nobody
    // touched.
    inventory->UnlockBall(3);
    EXPECT_EQ(PlayerPrefs::GetString(BALLS),
              R"([{"Price":0,"IsPurchased":true,"IsUnlock":false},)"
              R"({"Price":500,"IsPurchased":true,"IsUnlock":false},)"
              R"({"Price":1000,"IsPurchased":false,"IsUnlock":false},)"
              R"({"Price":1500,"IsPurchased":false,"IsUnlock":true}])");
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(InventoryTest, ALongerStoredListIsTakenAsItIs) {
    // One skip in the database against two stored records: the second is neither cut off nor
    // refused. UnlockBall(1) works because the list holds that record, although the database has
    // no skin 1.
    skinPrices = {0};
    PlayerPrefs::SetString(BALLS, R"([{"Price":0,"IsPurchased":true,"IsUnlock":false},)"
                                  R"({"Price":9,"IsPurchased":true,"IsUnlock":false}])");
    PlayerPrefs::SetString(SKIES, FRESH_SKIES);
    Inventory* inventory = Launch();
    ASSERT_EQ(inventory->ballsData.size(), 2u);
    EXPECT_TRUE(inventory->IsBallPurchased(1));
    inventory->UnlockBall(1);
    EXPECT_TRUE(inventory->IsBallUnlocked(1));
}

// ---- Unreadable stored text

TEST_F(InventoryTest, GarbageStoredTextWarnsOnceAndKeepsTheOtherList) {
    // The text breaks off inside an object, so it cannot be parsed at all. Sky 1 is stored as
    // bought, which a reset of both lists would lose.
    PlayerPrefs::SetString(BALLS, "{not json at all");
    PlayerPrefs::SetString(SKIES, R"([{"Price":0,"IsPurchased":true,"IsUnlock":false},)"
                                  R"({"Price":300,"IsPurchased":true,"IsUnlock":false}])");
    Inventory* inventory = Launch();
    EXPECT_EQ(Warnings(), 1);
    // The warning has to name the key, so that the log tells which list was lost.
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, BALLS));
    // Defaults for the skins, the sky purchase kept.
    EXPECT_TRUE(inventory->IsBallPurchased(0));
    EXPECT_FALSE(inventory->IsBallPurchased(1));
    ASSERT_EQ(inventory->ballsData.size(), 3u);
    EXPECT_TRUE(inventory->IsSkyboxPurchased(1));
    // The unreadable list is stored afresh at once.
    EXPECT_EQ(PlayerPrefs::GetString(BALLS), FRESH_SKINS);
    // The list made afresh has to be a working one: a purchase changes it and is stored as usual.
    inventory->PurchaseBall(2);
    EXPECT_EQ(PlayerPrefs::GetString(BALLS),
              R"([{"Price":0,"IsPurchased":true,"IsUnlock":false},)"
              R"({"Price":500,"IsPurchased":false,"IsUnlock":false},)"
              R"({"Price":1000,"IsPurchased":true,"IsUnlock":false}])");
}

TEST_F(InventoryTest, JsonThatIsNotAListIsTakenAsDefaults) {
    PlayerPrefs::SetString(BALLS, FRESH_SKINS);
    // Parses well but is no list. Its IsUnlock of true would show below if the object were read as
    // the first record.
    PlayerPrefs::SetString(SKIES, R"({"Price":0,"IsPurchased":true,"IsUnlock":true})");
    Inventory* inventory = Launch();
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, SKIES));
    EXPECT_TRUE(inventory->IsSkyboxPurchased(0));
    EXPECT_FALSE(inventory->IsSkybosUnlock(0));
    EXPECT_EQ(inventory->skyboxsData.size(), 2u);
}

TEST_F(InventoryTest, DamagedRecordsKeepWhatCanBeRead) {
    // Two kinds of damage in one list: record 1 has text for a price and no IsUnlock, record 2 is
    // a bare number. The expected single warning is for the list, not for each record.
    PlayerPrefs::SetString(BALLS, R"([{"Price":0,"IsPurchased":true,"IsUnlock":false},)"
                                  R"({"Price":"cheap","IsPurchased":true},)"
                                  R"(42])");
    PlayerPrefs::SetString(SKIES, FRESH_SKIES);
    Inventory* inventory = Launch();
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, BALLS));
    ASSERT_EQ(inventory->ballsData.size(), 3u);
    EXPECT_TRUE(inventory->IsBallPurchased(1)) << "the readable flag is kept";
    // A missing flag reads as false.
    EXPECT_FALSE(inventory->IsBallUnlocked(1));
    EXPECT_EQ(inventory->ballsData[1].Price, 500) << "an unreadable price is the database's";
    // Nothing can be read from 42, so the whole record is the database's: price 1000, not bought.
    EXPECT_FALSE(inventory->IsBallPurchased(2));
    EXPECT_EQ(inventory->ballsData[2].Price, 1000);
}

TEST_F(InventoryTest, APriceTooLargeForAnIntIsUnreadable) {
    // 99999999999 is above 2147483647, the largest 32-bit int. The price must not be cut down to
    // some other number: it falls back to the database's 500, while the purchase flag beside it
    // still counts.
    PlayerPrefs::SetString(BALLS, R"([{"Price":0,"IsPurchased":true,"IsUnlock":false},)"
                                  R"({"Price":99999999999,"IsPurchased":true,"IsUnlock":false}])");
    PlayerPrefs::SetString(SKIES, FRESH_SKIES);
    Inventory* inventory = Launch();
    EXPECT_EQ(Warnings(), 1);
    EXPECT_EQ(inventory->ballsData[1].Price, 500);
    EXPECT_TRUE(inventory->IsBallPurchased(1));
}

// ---- Indexes outside the lists

TEST_F(InventoryTest, LookupsOutOfRangeAnswerFalse) {
    Inventory* inventory = Launch();
    // One below the list, the first index past its end, and one far beyond. For the two skies
    // below, the first past the end is 2.
    for (int index : {-1, 3, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(inventory->IsBallPurchased(index));
        EXPECT_FALSE(inventory->IsBallUnlocked(index));
    }
    for (int index : {-1, 2, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(inventory->IsSkyboxPurchased(index));
        EXPECT_FALSE(inventory->IsSkybosUnlock(index));
    }
    // A lookup out of range is answered in silence, unlike a change out of range, which warns.
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(InventoryTest, ChangesOutsideTheDatabaseAreRefused) {
    Inventory* inventory = Launch();
    // One refused call for each of the four changing methods, hence four warnings. Neither list
    // may grow to reach the index, and the stored text stays as the start wrote it.
    inventory->PurchaseBall(-1);
    inventory->UnlockBall(3);
    inventory->PurchaseSkybox(2);
    inventory->UnlockSkybox(-5);
    EXPECT_EQ(Warnings(), 4);
    EXPECT_EQ(inventory->ballsData.size(), 3u);
    EXPECT_EQ(inventory->skyboxsData.size(), 2u);
    EXPECT_EQ(PlayerPrefs::GetString(BALLS), FRESH_SKINS);
    EXPECT_EQ(PlayerPrefs::GetString(SKIES), FRESH_SKIES);
}

// ---- Clearing

TEST_F(InventoryTest, ClearDataEmptiesBothListsAndDeletesBothKeys) {
    Inventory* inventory = Launch();
    inventory->PurchaseBall(1);
    inventory->ClearData();
    EXPECT_TRUE(inventory->ballsData.empty());
    EXPECT_TRUE(inventory->skyboxsData.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey(BALLS));
    EXPECT_FALSE(PlayerPrefs::HasKey(SKIES));
    // Even the free first records answer false now, since the lists are empty.
    EXPECT_FALSE(inventory->IsBallPurchased(0));
    EXPECT_FALSE(inventory->IsSkyboxPurchased(0));

    // A purchase afterwards grows the list back into place.
    inventory->PurchaseBall(1);
    EXPECT_TRUE(inventory->IsBallPurchased(0));
    EXPECT_TRUE(inventory->IsBallPurchased(1));
    EXPECT_EQ(PlayerPrefs::GetString(BALLS),
              R"([{"Price":0,"IsPurchased":true,"IsUnlock":false},)"
              R"({"Price":500,"IsPurchased":true,"IsUnlock":false}])");

    // The next start finds two stored skins for three in the database and adds the third, not
    // bought. The sky key is still missing, so that list is written with its defaults.
    Relaunch();
    inventory = Launch();
    EXPECT_TRUE(inventory->IsBallPurchased(1)) << "the skin bought after the clear is kept";
    EXPECT_FALSE(inventory->IsBallPurchased(2));
    EXPECT_EQ(PlayerPrefs::GetString(SKIES), FRESH_SKIES) << "the cleared sky list starts afresh";
}

// Goes through the type registry instead of calling the method directly, so it fails if the name
// "ClearData" is no longer registered.
TEST_F(InventoryTest, ClearDataCanBeCalledByName) {
    Inventory* inventory = Launch();
    const engine::TypeInfo* info = engine::TypeRegistry::Get().Of<Inventory>();
    ASSERT_NE(info, nullptr);
    // A callable that takes the instance. It is null when no such method is registered, hence the
    // assertion before the call.
    const auto* clear = info->FindMethod("ClearData");
    ASSERT_NE(clear, nullptr);
    (*clear)(inventory);
    EXPECT_FALSE(PlayerPrefs::HasKey(BALLS));
}

// ---- Content that breaks the expectations

TEST_F(InventoryTest, ASkinThatCannotBeDrawnStillHoldsItsPlace) {
    // Set before Launch, which builds the skins. Records are matched to skins by position, so
    // leaving out skin 1 would move skin 2 and its price of 1000 into place 1.
    undrawableSkin = 1;
    Inventory* inventory = Launch();
    ASSERT_EQ(inventory->ballsData.size(), 3u);
    EXPECT_EQ(inventory->ballsData[1].Price, 500);
    EXPECT_EQ(inventory->ballsData[2].Price, 1000);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "skin 1"));
    EXPECT_EQ(PlayerPrefs::GetString(BALLS), FRESH_SKINS);
}

TEST_F(InventoryTest, WithoutDatabasesNothingFails) {
    Inventory* inventory = Launch(/*withDatabases=*/false);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no ball database"));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no skybox database"));
    EXPECT_TRUE(inventory->ballsData.empty());
    EXPECT_FALSE(inventory->IsBallPurchased(0));
    // With no database there is no skin 0 to make a record from, so the purchase changes nothing
    // and the lookup still answers false.
    inventory->PurchaseBall(0);
    EXPECT_FALSE(inventory->IsBallPurchased(0));
}

TEST_F(InventoryTest, ListsLeftInTheSceneAreReplacedNotAppendedTo) {
    // Set up by hand, because Launch activates the object before a test could put records into its
    // lists.
    engine::GameObject* go = eng().CreateGameObject("Inventory");
    go->SetActive(false);
    auto* inventory = go->AddComponent<Inventory>();
    inventory->ballDatabase = MakeSkins();
    inventory->skyDatabase = MakeSkies();
    // Differs from the fresh records in price and flags. Appending to it would give 4 skins, with
    // this one at index 0 and unlocked.
    inventory->ballsData.push_back(BallGraphicData{9, true, true});
    inventory->skyboxsData.push_back(SkyboxData{9, true, true});
    go->SetActive(true);
    ASSERT_EQ(inventory->ballsData.size(), 3u);
    EXPECT_FALSE(inventory->IsBallUnlocked(0));
    ASSERT_EQ(inventory->skyboxsData.size(), 2u);
    EXPECT_FALSE(inventory->IsSkybosUnlock(0));
    EXPECT_EQ(PlayerPrefs::GetString(BALLS), FRESH_SKINS);
}

// ---- Editor fields

TEST_F(InventoryTest, EditorFieldsAreRegisteredInOrder) {
    // Looked up by name, as a scene file would name the component.
    const engine::TypeInfo* info = engine::TypeRegistry::Get().Find("Inventory");
    ASSERT_NE(info, nullptr);
    std::vector<std::string> names;
    for (const engine::FieldInfo& f : info->fields)
        names.push_back(f.name);
    // Scene files set fields by these names, so renaming one here means changing the scenes that
    // use it.
    EXPECT_EQ(names, (std::vector<std::string>{"ballDatabase", "skyDatabase", "ballsData",
                                               "skyboxsData", "skyboxJsonData", "ballJsonData"}));
    ASSERT_NE(info->create, nullptr);
}

TEST_F(InventoryTest, LoadsFromASceneFileWithTheShippedDatabases) {
    // The databases are given as resource paths, and the fields must hold the loaded objects by
    // the time the lists are built from them.
    const char* scene = R"({"objects": [{"id": 1, "name": "Inventory", "components": [
        {"type": "Inventory", "id": 2, "fields": {
            "ballDatabase": "database/BallGraphicDatabase",
            "skyDatabase": "database/SkyboxDatabase"}}]}]})";
    auto roots = engine::SceneFile::BuildTrees(engine::SceneFile::Parse(scene, "inventory.json"),
                                               "inventory.json");
    ASSERT_EQ(roots.size(), 1u);
    // The tree is built first and then placed in the active scene. The lists are looked at after
    // that.
    eng().PlaceInScene(roots[0], eng().activeScene());
    auto* inventory = roots[0]->GetComponent<Inventory>();
    ASSERT_NE(inventory, nullptr);
    ASSERT_TRUE(inventory->ballDatabase);
    ASSERT_TRUE(inventory->skyDatabase);
    // Sizes and prices are compared with the databases themselves, so skins and skies can be added
    // without touching this test. It does need a second sky that is not owned from the start.
    EXPECT_EQ(static_cast<int>(inventory->ballsData.size()), inventory->ballDatabase->Size());
    EXPECT_EQ(static_cast<int>(inventory->skyboxsData.size()), inventory->skyDatabase->Size());
    EXPECT_TRUE(inventory->IsBallPurchased(0));
    EXPECT_TRUE(inventory->IsSkyboxPurchased(0));
    EXPECT_FALSE(inventory->IsSkyboxPurchased(1));
    EXPECT_EQ(inventory->skyboxsData[1].Price, inventory->skyDatabase->GetSkybox(1)->Price);
    EXPECT_TRUE(PlayerPrefs::HasKey(BALLS));
    EXPECT_TRUE(PlayerPrefs::HasKey(SKIES));
}

}  // namespace
