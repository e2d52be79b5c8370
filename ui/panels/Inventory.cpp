/*
 * Keeps one list of records for skins and one for skyboxes and mirrors each as JSON text in
 * PlayerPrefs. Awake fills both, from the stored text through ReadList or afresh from the
 * databases, and has to run before the queries can answer from them. A change goes through
 * BallToChange or SkyboxToChange, sets one flag and writes the whole list again. Records match
 * database entries by index alone, so new entries belong at the end of a database: inserting or
 * reordering them would hand purchases to other items.
 */
#include "ui/panels/Inventory.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

// Ordered, so the members are written as Price, IsPurchased, IsUnlock.
using StoredJson = nlohmann::ordered_json;

// Starts from an explicit array, so an empty list is written as [] and not as null. Awake then
// reads it back as a valid list without records instead of reporting it unreadable.
template <class Record>
std::string Serialise(const std::vector<Record>& list) {
    StoredJson array = StoredJson::array();
    for (const Record& r : list) {
        StoredJson item = StoredJson::object();
        item["Price"] = r.Price;
        item["IsPurchased"] = r.IsPurchased;
        item["IsUnlock"] = r.IsUnlock;
        array.push_back(std::move(item));
    }
    return array.dump();
}

// Leaves `out` untouched when it refuses a value, so the fresh price already in the record
// survives. The parser keeps non-negative integers as unsigned, and they are compared as such
// before the cast: 3000000000 is above 2147483647 and is refused instead of wrapping. 100.0 counts
// as floating point and is refused too.
bool ReadPrice(const nlohmann::json& v, int& out) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(u);
        return true;
    }
    const auto s = v.get<std::int64_t>();
    if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(s);
    return true;
}

// A missing member or one of another type, such as 1 for true, leaves `out` at the fresh value the
// caller put there.
bool ReadFlag(const nlohmann::json& item, const char* name, bool& out) {
    auto it = item.find(name);
    if (it == item.end() || !it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

// Reads a stored list, keeping every member that can be read; what cannot be read falls back to
// the fresh record of its index. A list shorter than the database grows with fresh records, so
// entries added after the save are priced and answer as new. A text that is no list at all reads
// as the default list (`unreadable` set, for the caller to store it); damaged records within a
// list stay as stored until the player next buys or unlocks something.
template <class Record, class Fresh>
std::vector<Record> ReadList(const std::string& text, const char* key, int count, Fresh fresh,
                             bool& unreadable) {
    std::vector<Record> list;
    // With exceptions off, broken text yields a discarded value, which is not an array, so it
    // takes the same path as valid JSON of another kind.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    unreadable = !parsed.is_array();
    if (unreadable) {
        engine::Debug::LogWarning(std::string("Inventory: the stored \"") + key +
                                  "\" is not a JSON list of records; using the default list");
        for (int i = 0; i < count; ++i)
            list.push_back(fresh(i));
        return list;
    }
    int damaged = 0;
    for (size_t i = 0; i < parsed.size(); ++i) {
        Record r = fresh(static_cast<int>(i));
        const nlohmann::json& item = parsed[i];
        bool whole = item.is_object();
        if (whole) {
            auto price = item.find("Price");
            whole = price != item.end() && ReadPrice(*price, r.Price);
            // The read stands before `&& whole`, so a bad price does not keep the flags from being
            // read: a record with the text "x" as its price keeps its stored purchase, takes the
            // fresh price and counts as damaged once.
            whole = ReadFlag(item, "IsPurchased", r.IsPurchased) && whole;
            whole = ReadFlag(item, "IsUnlock", r.IsUnlock) && whole;
        }
        if (!whole) ++damaged;
        list.push_back(r);
    }
    if (damaged > 0) {
        engine::Debug::LogWarning(std::string("Inventory: ") + std::to_string(damaged) +
                                  " stored record(s) of \"" + key +
                                  "\" could not be fully read; their unreadable members are "
                                  "taken as new");
    }
    // Two stored records and a count of five add fresh ones at 2, 3 and 4; a stored list longer
    // than the count is kept whole.
    for (int i = static_cast<int>(list.size()); i < count; ++i)
        list.push_back(fresh(i));
    return list;
}

}  // namespace

void Inventory::Reflect(engine::TypeBuilder<Inventory>& t) {
    t.Field("ballDatabase", &Inventory::ballDatabase)
        .Field("skyDatabase", &Inventory::skyDatabase)
        .Field("ballsData", &Inventory::ballsData)
        .Field("skyboxsData", &Inventory::skyboxsData)
        .Field("skyboxJsonData", &Inventory::skyboxJsonData)
        .Field("ballJsonData", &Inventory::ballJsonData)
        .Method("ClearData", &Inventory::ClearData);
}

void Inventory::Awake() {
    if (!ballDatabase) engine::Debug::LogWarning("Inventory: no ball database set; no skins");
    if (!skyDatabase) engine::Debug::LogWarning("Inventory: no skybox database set; no skyboxes");

    skyboxJsonData = engine::PlayerPrefs::GetString(SKYBOX_DATABASE, "");
    ballJsonData = engine::PlayerPrefs::GetString(BALL_DATABASE, "");

    // Each list on its own: a missing or unreadable one starts afresh and is stored, while the
    // other keeps what the player paid for.
    bool unreadable = false;
    if (ballJsonData.empty()) {
        RebuildBalls();
        SaveBalls();
    } else {
        ballsData = ReadList<BallGraphicData>(
            ballJsonData, BALL_DATABASE, BallCount(), [this](int i) { return FreshBall(i); },
            unreadable);
        if (unreadable) SaveBalls();
    }
    if (skyboxJsonData.empty()) {
        RebuildSkyboxes();
        SaveSkyboxes();
    } else {
        skyboxsData = ReadList<SkyboxData>(
            skyboxJsonData, SKYBOX_DATABASE, SkyboxCount(),
            [this](int i) { return FreshSkybox(i); }, unreadable);
        if (unreadable) SaveSkyboxes();
    }
}

namespace {

// The pointer leads into the list itself and holds only until the list next grows or is cleared.
// Null stands for an index outside the list.
template <class Record>
const Record* At(const std::vector<Record>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<size_t>(index)];
}

}  // namespace

bool Inventory::IsBallPurchased(int ballIndex) const {
    const BallGraphicData* r = At(ballsData, ballIndex);
    return r && r->IsPurchased;
}

bool Inventory::IsBallUnlocked(int ballIndex) const {
    const BallGraphicData* r = At(ballsData, ballIndex);
    return r && r->IsUnlock;
}

bool Inventory::IsSkyboxPurchased(int skyboxIndex) const {
    const SkyboxData* r = At(skyboxsData, skyboxIndex);
    return r && r->IsPurchased;
}

bool Inventory::IsSkybosUnlock(int skytIndex) const {
    const SkyboxData* r = At(skyboxsData, skytIndex);
    return r && r->IsUnlock;
}

// The record in memory changes at once, also when the write goes into `batch`. Neither the price
// nor an earlier purchase is looked at here, so payment is the caller's part; a repeat just writes
// the same list again.
void Inventory::PurchaseBall(int ballIndex, engine::PrefsBatch* batch) {
    if (BallGraphicData* r = BallToChange(ballIndex, "purchase")) {
        r->IsPurchased = true;
        SaveBalls(batch);
    }
}

void Inventory::UnlockBall(int ballIndex) {
    if (BallGraphicData* r = BallToChange(ballIndex, "unlock")) {
        r->IsUnlock = true;
        SaveBalls();
    }
}

void Inventory::PurchaseSkybox(int skyIndex, engine::PrefsBatch* batch) {
    if (SkyboxData* r = SkyboxToChange(skyIndex, "purchase")) {
        r->IsPurchased = true;
        SaveSkyboxes(batch);
    }
}

void Inventory::UnlockSkybox(int skyIndex) {
    if (SkyboxData* r = SkyboxToChange(skyIndex, "unlock")) {
        r->IsUnlock = true;
        SaveSkyboxes();
    }
}

// Until the lists are filled again the queries answer false, even for entry 0, which a fresh list
// owns. A change in between still works: UnlockBall(2) first adds fresh records 0, 1 and 2,
// provided the database has them.
void Inventory::ClearData() {
    ballsData.clear();
    skyboxsData.clear();
    engine::PlayerPrefs::DeleteKey(BALL_DATABASE);
    engine::PlayerPrefs::DeleteKey(SKYBOX_DATABASE);
}

int Inventory::BallCount() const {
    return ballDatabase ? ballDatabase->Size() : 0;
}

int Inventory::SkyboxCount() const {
    return skyDatabase ? skyDatabase->Size() : 0;
}

// The record at index 0 starts out purchased, so a new player owns one skin. An index past the
// database, which a longer stored list can ask for, returns before the lookup with the default
// price; that test also covers an unset database, whose count is 0.
BallGraphicData Inventory::FreshBall(int index) const {
    BallGraphicData r;
    r.IsPurchased = index == 0;
    if (index >= BallCount()) return r;
    if (const BallGraphicProperty* skin = ballDatabase->GetBallGraphic(index)) {
        r.Price = skin->Price();
    } else {
        // The lookup refuses a skin that cannot be drawn; its authored price still belongs to
        // this index, and leaving the record out would shift every later one.
        r.Price = ballDatabase->graphicProperties[static_cast<size_t>(index)].Price();
        engine::Debug::LogWarning("Inventory: skin " + std::to_string(index) +
                                  " cannot be drawn; its record takes the authored price");
    }
    return r;
}

SkyboxData Inventory::FreshSkybox(int index) const {
    SkyboxData r;
    r.IsPurchased = index == 0;
    if (index >= SkyboxCount()) return r;
    if (const auto* sky = skyDatabase->GetSkybox(index)) r.Price = sky->Price;
    return r;
}

void Inventory::RebuildBalls() {
    ballsData.clear();
    for (int i = 0; i < BallCount(); ++i)
        ballsData.push_back(FreshBall(i));
}

void Inventory::RebuildSkyboxes() {
    skyboxsData.clear();
    for (int i = 0; i < SkyboxCount(); ++i)
        skyboxsData.push_back(FreshSkybox(i));
}

void Inventory::SaveBalls(engine::PrefsBatch* batch) {
    if (batch)
        batch->SetString(BALL_DATABASE, Serialise(ballsData));
    else
        engine::PlayerPrefs::SetString(BALL_DATABASE, Serialise(ballsData));
}

void Inventory::SaveSkyboxes(engine::PrefsBatch* batch) {
    if (batch)
        batch->SetString(SKYBOX_DATABASE, Serialise(skyboxsData));
    else
        engine::PlayerPrefs::SetString(SKYBOX_DATABASE, Serialise(skyboxsData));
}

// With 5 records and 8 skins, index 6 first adds fresh records 5 and 6, while index 8 is refused.
// An index the list already holds is accepted even if the database is unset or shorter. Use the
// pointer before the list grows again, since push_back may move the records.
BallGraphicData* Inventory::BallToChange(int index, const char* what) {
    const int size = static_cast<int>(ballsData.size());
    if (index < 0 || (index >= size && index >= BallCount())) {
        engine::Debug::LogWarning(std::string("Inventory: cannot ") + what + " skin " +
                                  std::to_string(index) + "; there is no such skin");
        return nullptr;
    }
    for (int i = size; i <= index; ++i)
        ballsData.push_back(FreshBall(i));
    return &ballsData[static_cast<size_t>(index)];
}

SkyboxData* Inventory::SkyboxToChange(int index, const char* what) {
    const int size = static_cast<int>(skyboxsData.size());
    if (index < 0 || (index >= size && index >= SkyboxCount())) {
        engine::Debug::LogWarning(std::string("Inventory: cannot ") + what + " skybox " +
                                  std::to_string(index) + "; there is no such skybox");
        return nullptr;
    }
    for (int i = size; i <= index; ++i)
        skyboxsData.push_back(FreshSkybox(i));
    return &skyboxsData[static_cast<size_t>(index)];
}
