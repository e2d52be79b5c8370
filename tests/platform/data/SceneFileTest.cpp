/*
 * Writes small JSON files into a temporary folder, makes that folder the resource root, and loads
 * them as templates, data assets, scenes and settings. Good files are checked through the objects
 * they build, and bad ones through the null result and the single log line or error text. Piece
 * and Catalogue supply the field types that the reader must convert and check. The fixture
 * registers these types before any file is read and puts the old root back afterwards.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include "platform/core/TypeRegistry.h"
#include "platform/data/AssetCheck.h"
#include "platform/data/DataAsset.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"
#include "platform/data/SceneManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The gap at 1 is deliberate test data: 1 lies between two registered values and must still be
// refused.
enum class Kind { Coin = 0, Key = 2 };

// Flag-style: an operator | makes any combination of its bits a valid value.
enum class Sides { None = 0, Left = 1, Right = 2, Top = 4 };
// With the bits 1, 2 and 4 registered, every number from 0 to 7 is valid. 8 and -1 contain other
// bits and are refused.
Sides operator|(Sides a, Sides b) {
    return static_cast<Sides>(static_cast<int>(a) | static_cast<int>(b));
}

// A plain struct, neither a component nor an asset. Its Reflect alone lets it be read as an
// element of a list.
struct Entry {
    std::string label;
    int price = 0;
    static void Reflect(TypeBuilder<Entry>& t) {
        t.Field("label", &Entry::label).Field("price", &Entry::price);
    }
};

class Catalogue : public DataAsset {
public:
    std::vector<Entry> entries;
    Color tint{1.f};
    static void Reflect(TypeBuilder<Catalogue>& t) {
        t.Field("entries", &Catalogue::entries).Field("tint", &Catalogue::tint);
    }
};

// Each field exercises a different conversion: enumerations by name or number, numbers of several
// widths, references to ids in the same file, and references to assets by path.
class Piece : public Component {
public:
    Kind kind = Kind::Coin;
    Sides sides = Sides::None;
    float speed = 1.f;
    int count = 0;
    // Eight bits wide, so 255 is the largest value a file may give and 256 must not wrap round to
    // 0.
    uint8_t small = 0;
    double weight = 0.0;
    Ref<GameObject> other;
    Ref<Piece> buddy;
    Ref<Catalogue> catalogue;
    Ref<GameObject> prefab;
    // Left out of Reflect, so neither a file nor a copied template can set it. It turns true only
    // if Awake has run on this very object.
    bool awoke = false;
    static void Reflect(TypeBuilder<Piece>& t) {
        t.Field("kind", &Piece::kind)
            .Field("sides", &Piece::sides)
            .Field("speed", &Piece::speed)
            .Field("count", &Piece::count)
            .Field("small", &Piece::small)
            .Field("weight", &Piece::weight)
            .Field("other", &Piece::other)
            .Field("buddy", &Piece::buddy)
            .Field("catalogue", &Piece::catalogue)
            .Field("prefab", &Piece::prefab);
    }
    void Awake() override { awoke = true; }
};

class SceneFileTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // File texts name enumeration values and types, so all of them must be known before the
        // first load. SetUp runs again for each test, so registering the same ones repeatedly has
        // to be accepted.
        RegisterEnum<Kind>({{"Coin", 0}, {"Key", 2}});
        RegisterEnum<Sides>({{"None", 0}, {"Left", 1}, {"Right", 2}, {"Top", 4}});
        RegisterType<Piece>("Piece");
        RegisterType<Catalogue>("Catalogue");
        oldRoot_ = Resources::Root();
        Resources::SetRoot(TempDir());
    }
    void TearDown() override {
        // The root is shared by the whole process. Without this, a later test would go on looking
        // in this test's folder.
        Resources::SetRoot(oldRoot_);
        EngineFixture::TearDown();
    }
    // Creates missing folders and replaces an existing file. The stream is a temporary and closes
    // at the end of its statement, so the file is complete when this returns.
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(TempDir()) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // Counts every object the engine holds, loaded templates included, so a baseline must be taken
    // after the templates a test needs are in memory. The cast is there because eng() cannot be
    // called on a const fixture.
    size_t LiveObjects() const { return const_cast<SceneFileTest*>(this)->eng().objects().size(); }
    std::string oldRoot_;
};

// Both values differ from the defaults in Piece, so a load that skipped the fields would be
// noticed.
const char* COIN = R"({"objects": [{"name": "Coin", "tag": "PickUp", "components": [
    {"type": "Piece", "fields": {"kind": "Key", "speed": 2.5}}]}]})";

TEST_F(SceneFileTest, TemplateLoadsWithFieldsReferencesAndAssets) {
    Write("data/Shop.json", R"({"type": "Catalogue", "fields": {"tint": "#ff8000",
        "entries": [{"label": "Red", "price": 100}, {"label": "Blue", "price": 250}]}})");
    Write("templates/Coin.json", COIN);
    // The ids hold within this file only. Here other and buddy name ids 3 and 4, which appear
    // further down, so references can be resolved only once the whole tree is known. The two asset
    // paths are written without an extension.
    Write("templates/Pair.json", R"({"objects": [{"id": 1, "name": "Pair", "components": [
        {"type": "Piece", "id": 2, "fields": {"other": {"id": 3}, "buddy": {"id": 4},
         "catalogue": "data/Shop", "prefab": "templates/Coin"}}],
        "children": [{"id": 3, "name": "Child", "position": [0, 1, 0], "components": [{"type": "Piece", "id": 4}]}]}]})");

    auto* pair = Resources::Get().Load<GameObject>("templates/Pair");
    ASSERT_NE(pair, nullptr);
    auto* piece = pair->GetComponent<Piece>();
    EXPECT_FALSE(piece->awoke) << "templates never run";
    GameObject* child = pair->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(piece->other.get(), child);
    EXPECT_EQ(piece->buddy.get(), child->GetComponent<Piece>());
    ASSERT_TRUE(piece->catalogue);
    EXPECT_EQ(piece->catalogue->entries.size(), 2u);
    EXPECT_EQ(piece->catalogue->entries[1].price, 250);
    // The green part of #ff8000 is hexadecimal 80, which is 128 of 255, or about 0.502.
    EXPECT_FLOAT_EQ(piece->catalogue->tint.g, 128.f / 255.f);
    ASSERT_TRUE(piece->prefab);
    EXPECT_EQ(piece->prefab->GetComponent<Piece>()->kind, Kind::Key);
    // The same asset asked for with its extension must give the same object, not a second copy.
    EXPECT_EQ(piece->catalogue.get(), Resources::Get().Load<Catalogue>("data/Shop.json"))
        << "loaded once";

    // Copying treats the two kinds of reference differently. Those into the tree point at the
    // copy's own child, while the catalogue lies outside the tree and stays shared with the
    // template.
    GameObject* copy = Instantiate(pair);
    EXPECT_TRUE(copy->GetComponent<Piece>()->awoke);
    EXPECT_EQ(copy->GetComponent<Piece>()->other.get(),
              copy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(copy->GetComponent<Piece>()->catalogue.get(), piece->catalogue.get());
}

TEST_F(SceneFileTest, TemplateInstancesTakeOverrides) {
    Write("templates/Coin.json", COIN);
    // Overrides are grouped by component type and applied on top of the template's values. C1 has
    // none and keeps Key, while C2 goes from Key to Coin.
    Write("templates/Row.json", R"({"objects": [{"name": "Row", "children": [
        {"template": "templates/Coin", "name": "C1", "position": [1, 0, 0]},
        {"template": "templates/Coin", "name": "C2", "overrides": {"Piece": {"kind": "Coin"}}}]}]})");
    auto* row = Resources::Get().Load<GameObject>("templates/Row");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->transform()->childCount(), 2);
    GameObject* c1 = row->transform()->GetChild(0)->gameObject();
    GameObject* c2 = row->transform()->GetChild(1)->gameObject();
    EXPECT_EQ(c1->name(), "C1");
    // Row.json gives no tag, so this one must have come through from the template, while the name
    // and the position come from the placing entry.
    EXPECT_EQ(c1->tag(), "PickUp");
    EXPECT_FLOAT_EQ(c1->transform()->localPosition().x, 1.f);
    EXPECT_EQ(c1->GetComponent<Piece>()->kind, Kind::Key);
    EXPECT_EQ(c2->GetComponent<Piece>()->kind, Kind::Coin);
}

// Every way a file can be wrong: refused with one line naming file, object, component and field.
TEST_F(SceneFileTest, BadFilesAreRefusedWithOneLineAndLeaveNothingBuilt) {
    // A whole file and a piece of text that its log line must contain, usually the offending key
    // or value in quotes.
    struct Case {
        const char* text;
        const char* mustMention;
    };
    // The numeric cases sit just past a limit or would turn into something plausible if cut short.
    // 18446744073709551615 would become -1 as an int, 256 would become 0 in eight bits, and layer
    // 4294967296 would become 0 in 32 bits. 1e39 fits a double but not a float, and 1e400 fits
    // neither. Entries that place a template accept other keys than plain objects, which is why
    // components is refused there.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Piece", "fields": {"sped": 1}}]}]})",
         "'sped'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Piece", "fields": {"speed": "fast"}}]}]})",
         "'speed'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Piece", "fields": {"kind": "Gem"}}]}]})",
         "Gem"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Piece", "fields": {"other": {"id": 9}}}]}]})",
         "id 9"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Piece", "fields": {"catalogue": "data/None"}}]}]})",
         "data/None"},
        {R"({"objects": [{"name": "A", "layer": "NoSuchLayer"}]})", "NoSuchLayer"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "'colour'"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Piece", "fields": {"speed": []}}]}]}]})",
         "object 'B'"},
        {R"({"objects": [{"name": "A",)", "not valid JSON"},
        // Enumerations: only registered values, by name or number.
        {R"({"objects": [{"name": "A", "components": [{"type": "Piece", "fields": {"kind": 99}}]}]})",
         "'kind'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Piece", "fields": {"kind": 1}}]}]})",
         "'kind'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Piece", "fields": {"sides": 8}}]}]})",
         "'sides'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Piece", "fields": {"sides": -1}}]}]})",
         "'sides'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Piece", "fields": {"sides": "Bottom"}}]}]})",
         "Bottom"},
        // Every key of every record kind is known.
        {R"({"objects": [{"template": "templates/Coin", "overides": {"Piece": {"speed": 3}}}]})",
         "'overides'"},
        {R"({"objects": [{"template": "templates/Coin", "components": [{"type": "Piece"}]}]})",
         "'components'"},
        {R"({"objects": [{"template": "templates/Coin", "overrides": {"Piece": {"sped": 3}}}]})",
         "'sped'"},
        {R"({"objects": [{"name": "A"}], "object": []})", "'object'"},
        {R"({"objects": [{"name": "A", "id": 1, "components": [{"type": "Piece", "fields": {"other": {"id": 1, "of": 2}}}]}]})",
         "'other'"},
        // Numbers that do not fit their field.
        {R"({"objects": [{"name": "A", "components": [{"type": "Piece", "fields": {"count": 10000000000}}]}]})",
         "'count'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Piece", "fields": {"count": -2147483649}}]}]})",
         "'count'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Piece", "fields": {"count": 18446744073709551615}}]}]})",
         "'count'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Piece", "fields": {"small": 256}}]}]})",
         "'small'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Piece", "fields": {"small": -1}}]}]})",
         "'small'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Piece", "fields": {"speed": 1e39}}]}]})",
         "'speed'"},
        {R"({"objects": [{"name": "A", "position": [0, -1e300, 0]}]})", "'position'"},
        {R"({"objects": [{"name": "A", "layer": 4294967296}]})", "4294967296"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Piece", "fields": {"weight": 1e400}}]}]})",
         "1e400"},
    };
    Write("templates/Coin.json", COIN);
    // Loaded ahead so that its objects are part of the baseline. Otherwise the first case that
    // places it would raise the count and look like a leak.
    ASSERT_NE(Resources::Get().LoadObject("templates/Coin"), nullptr);  // templates stay loaded
    size_t before = LiveObjects();
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a file of its own, so no earlier load can answer for it, and the line can
        // be checked for the right file name.
        std::string rel = "templates/Bad" + std::to_string(n++) + ".json";
        Write(rel, c.text);
        logs.clear();
        EXPECT_EQ(Resources::Get().LoadObject(rel), nullptr) << c.text;
        // Must be an ASSERT, as the lines below read the first entry. Exactly one line is allowed,
        // so a fault may not be reported again at every level it passes through.
        ASSERT_EQ(logs.size(), 1u) << c.text;
        EXPECT_NE(logs[0].second.find(rel), std::string::npos) << logs[0].second;
        EXPECT_NE(logs[0].second.find(c.mustMention), std::string::npos) << logs[0].second;
        EXPECT_EQ(logs[0].second.find('\n'), std::string::npos);
        // The JSON library starts its messages with this text. Finding it would mean that a raw
        // library message had reached the reader.
        EXPECT_EQ(logs[0].second.find("json.exception"), std::string::npos) << logs[0].second;
        // Whatever was built before the fault was found must have been destroyed again.
        EXPECT_EQ(LiveObjects(), before) << "half-built objects left by " << c.text;
    }
}

// What the refusals above must not catch: every registered value, and numbers at their limits.
TEST_F(SceneFileTest, EnumNamesCombinedFlagsAndNumbersAtTheirLimitsLoad) {
    // The accepting side of the limits: the largest and smallest int, both ends of eight bits, and
    // 3.4e38, just under the largest float. Object B gives its enumerations as numbers, with 2 for
    // Key and 7 for all three sides together.
    Write("templates/Edge.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Piece", "fields": {"kind": "Key", "sides": "Top",
         "count": 2147483647, "small": 255, "speed": 3.4e38, "weight": 1e300}}]},
        {"name": "B", "components": [{"type": "Piece", "fields": {"kind": 2, "sides": 7,
         "count": -2147483648, "small": 0, "speed": -3.4e38}}]}]})");
    Write("templates/Row.json", R"({"objects": [{"name": "Row", "children": [
        {"template": "templates/Edge", "overrides": {"Piece": {"sides": 3}}}]}]})");
    // Edge has two roots: read it as a scene's tree.
    std::ifstream in(std::filesystem::path(TempDir()) / "templates/Edge.json");
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<GameObject*> roots;
    // Calls the parser directly and not through Resources, so a fault would come out as an
    // exception and not as a log line. The source name is passed along to both calls.
    ASSERT_NO_THROW(roots = SceneFile::BuildTrees(SceneFile::Parse(ss.str(), "Edge"), "Edge"));
    ASSERT_EQ(roots.size(), 2u);
    auto* a = roots[0]->GetComponent<Piece>();
    auto* b = roots[1]->GetComponent<Piece>();
    EXPECT_EQ(a->kind, Kind::Key);
    EXPECT_EQ(b->kind, Kind::Key);
    EXPECT_EQ(a->sides, Sides::Top);
    EXPECT_EQ(b->sides, Sides::Left | Sides::Right | Sides::Top);
    EXPECT_EQ(a->count, 2147483647);
    // Written as a subtraction because 2147483648 alone does not fit an int, so its negation would
    // have a wider type.
    EXPECT_EQ(b->count, -2147483647 - 1);
    EXPECT_EQ(a->small, 255);
    EXPECT_FLOAT_EQ(a->speed, 3.4e38f);
    EXPECT_DOUBLE_EQ(a->weight, 1e300);
    // These trees were built directly and not loaded through Resources, so the test removes them
    // itself.
    for (GameObject* r : roots)
        DestroyImmediate(r);
}

// Builds a file of depth objects, each the only child of the one before, with leaf placed in the
// innermost list of children. DeepTree(2, X) gives n0, holding n1, holding X.
std::string DeepTree(int depth, const std::string& leaf = "") {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < depth; ++i)
        s += R"({"name": "n)" + std::to_string(i) + R"(", "children": [)";
    s += leaf;
    for (int i = 0; i < depth; ++i)
        s += "]}";
    return s + "]}";
}

// Nesting that would run the loader (or anything that walks the tree later) out of stack.
TEST_F(SceneFileTest, TreesDeeperThanTheLimitAreRefusedWithoutCrashing) {
    // The limit is tested from both sides: a tree of exactly this depth loads, and one level more
    // is refused. The 40000 levels show that the refusal comes before the stack runs out.
    const int limit = SceneFile::MAX_TREE_DEPTH;
    Write("templates/Deepest.json", DeepTree(limit));
    Write("templates/TooDeep.json", DeepTree(limit + 1));
    Write("templates/Abyss.json", DeepTree(40000));
    // Here the nesting is inside a field's value and not in the tree of objects, so counting
    // objects alone would not catch it.
    std::string deepValue = R"({"objects": [{"name": "A", "components": [{"type": "Piece",
        "fields": {"speed": )" +
                            std::string(40000, '[') + std::string(40000, ']') + "}}]}]}";
    Write("templates/DeepValue.json", deepValue);
    // Within the limit on its own, past it once placed two levels down.
    Write("templates/Tall.json", DeepTree(limit - 1));
    // Two levels plus a tree of limit - 1 makes limit + 1, one too many. The depth therefore has
    // to be counted on through a placed template and not begun again at zero.
    Write("templates/Stack.json", DeepTree(2, R"({"template": "templates/Tall"})"));

    // A chain of files, each placing the next: deep through loads rather than in one file.
    const int chain = ChainTooDeep::MAX_CHAIN + 50;
    // C0 places C1, C1 places C2 and so on, and the last file holds a plain object. Each file is
    // shallow, and only the number of loads under way at once grows.
    for (int i = 0; i < chain; ++i)
        Write("chain/C" + std::to_string(i) + ".json",
              i + 1 < chain
                  ? R"({"objects": [{"template": "chain/C)" + std::to_string(i + 1) + R"("}]})"
                  : std::string(R"({"objects": [{"name": "End"}]})"));

    size_t before = LiveObjects();
    EXPECT_NE(Resources::Get().LoadObject("templates/Deepest"), nullptr);
    EXPECT_NE(Resources::Get().LoadObject("templates/Tall"), nullptr);
    // Taken again because the two trees just loaded stay in memory and would otherwise be counted
    // as left over.
    before = LiveObjects();
    for (const char* rel : {"templates/TooDeep.json", "templates/Abyss.json",
                            "templates/DeepValue.json", "templates/Stack.json", "chain/C0.json"}) {
        logs.clear();
        EXPECT_EQ(Resources::Get().LoadObject(rel), nullptr) << rel;
        ASSERT_EQ(logs.size(), 1u) << rel;
        // The line must name the file that was asked for. For the chain that is C0, even though
        // the limit is reached many files further on.
        EXPECT_NE(logs[0].second.find(rel), std::string::npos) << logs[0].second;
        EXPECT_NE(logs[0].second.find("deep"), std::string::npos) << logs[0].second;
        EXPECT_EQ(LiveObjects(), before) << rel;
    }
}

// A broken file reached through another names itself, in plain words, not only its user.
TEST_F(SceneFileTest, ABrokenFileUsedByAnotherIsNamedItself) {
    // Three routes to a broken file follow: a template placed in another, a data asset named by a
    // field, and a file read by a custom loader.
    Write("templates/Huge.json", R"({"objects": [{"name": "Huge", "components": [
        {"type": "Piece", "fields": {"weight": 1e400}}]}]})");
    Write("data/HugeShop.json",
          R"({"type": "Catalogue", "fields": {"entries": [{"price": 1e400}]}})");
    Write("templates/Level.json", R"({"objects": [{"name": "Level", "children": [
        {"template": "templates/Huge"}]}]})");
    Write("templates/Shop.json", R"({"objects": [{"name": "Shop", "components": [
        {"type": "Piece", "fields": {"catalogue": "data/HugeShop"}}]}]})");
    // A loader whose message does not say which file it read.
    Resources::AddLoader(".blob",
                         [](const std::string&, const std::string&) -> std::unique_ptr<Object> {
                             // The message carries no path, so the name of the file expected in
                             // the log must be added by the code that called the loader.
                             throw std::runtime_error("bad bytes");
                         });
    Write("data/Thing.blob", "?");
    Write("templates/BlobUser.json", R"({"objects": [{"name": "User", "components": [
        {"type": "Piece", "fields": {"catalogue": "data/Thing.blob"}}]}]})");
    // Each entry holds the file that is asked for, the file that is really at fault, and the
    // reason, which must survive the trip up through the user.
    for (auto [user, bad, why] :
         {std::tuple{"templates/Level", "templates/Huge.json", "1e400"},
          std::tuple{"templates/Shop", "data/HugeShop.json", "1e400"},
          std::tuple{"templates/BlobUser", "data/Thing.blob", "bad bytes"}}) {
        logs.clear();
        // The user fails as a whole. It is not loaded with the broken reference left empty.
        EXPECT_EQ(Resources::Get().LoadObject(user), nullptr);
        ASSERT_EQ(logs.size(), 1u);
        const std::string& line = logs[0].second;
        EXPECT_NE(line.find(bad), std::string::npos) << line;
        EXPECT_NE(line.find(why), std::string::npos) << line;
        EXPECT_EQ(line.find("json.exception"), std::string::npos) << line;
    }
}

TEST_F(SceneFileTest, MissingAssetYieldsNoneAndPathsCannotLeaveTheAssetsFolder) {
    EXPECT_EQ(Resources::Get().LoadObject("LevelPaths/Level 99"), nullptr);
    // The file really exists next to the root, so the null below comes from refusing the path and
    // not from a missing file.
    Write("../outside.json", COIN);
    EXPECT_EQ(Resources::Get().LoadObject("../outside"), nullptr);
    EXPECT_FALSE(Resources::Get().Exists("../outside.json"));
}

TEST_F(SceneFileTest, AsyncSceneLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Write("build.json", R"({"scenes": ["scenes/Boot", "scenes/Play"]})");
    Write("scenes/Boot.json", R"({"objects": [{"name": "Boot"}]})");
    Write(
        "scenes/Play.json",
        R"({"objects": [{"name": "Board", "components": [{"type": "Piece"}]}, {"name": "Sky"}]})");
    std::string err;
    // The build list must be read first, as StartWith takes an index into it and LoadSceneAsync
    // finds Play by its name.
    ASSERT_TRUE(SceneManager::LoadBuildList(err)) << err;
    std::vector<std::string> loaded;
    // Added before the first scene starts, so that its announcement is recorded as well.
    SceneManager::AddSceneLoaded([&](Scene* s, LoadSceneMode) { loaded.push_back(s->name()); });
    ASSERT_TRUE(SceneManager::StartWith(0, err)) << err;
    EXPECT_EQ(loaded, std::vector<std::string>{"Boot"}) << "the first scene is announced too";
    // A Ref, so that it can be asked after the switch whether the old scene's object is gone.
    Ref<GameObject> boot(eng().Find("Boot"));

    auto op = SceneManager::LoadSceneAsync("Play");
    ASSERT_TRUE(op);
    // Held back, the load prepares everything it can and then waits. Three frames later it is
    // still at 0.9, and the old scene is still alive.
    op->allowSceneActivation = false;
    Step(3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(boot);
    op->allowSceneActivation = true;
    // One frame is enough to finish once activation is allowed. The old scene goes, the new one
    // becomes active, and its objects wake.
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_FALSE(boot) << "a single load replaces the old scene";
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Play");
    ASSERT_NE(eng().Find("Board"), nullptr);
    // Objects of a scene run their hooks, unlike those of a loaded template.
    EXPECT_TRUE(eng().Find("Board")->GetComponent<Piece>()->awoke);
    EXPECT_EQ(loaded.back(), "Play");
    // A scene that is not in the build list gives a null operation, which callers have to check
    // before using it.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneFileTest, AssetCheckNamesTheBadFileAndField) {
    Write("build.json", R"({"scenes": ["scenes/Boot"]})");
    Write("scenes/Boot.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
    Write("templates/Good.json", COIN);
    Write(
        "templates/Broken.json",
        R"({"objects": [{"name": "X", "components": [{"type": "Piece", "fields": {"wings": 2}}]}]})");
    std::string err;
    ASSERT_TRUE(SceneManager::LoadBuildList(err));
    auto problems = AssetCheck::CheckAll();
    // Boot has two root objects, which a scene may have, and Good.json uses known fields only. The
    // unknown field in Broken.json must be the sole complaint.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Broken.json"), std::string::npos);
    EXPECT_NE(problems[0].find("'wings'"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(SceneFileTest, TheBuildListRefusesUnknownKeys) {
    // The correct key is present too, so the file can be refused only because of the stray one. An
    // ignored misspelling would silently drop scenes from the list.
    Write("build.json", R"({"scenes": ["scenes/Boot"], "scene": ["scenes/Other"]})");
    std::string error;
    EXPECT_FALSE(SceneManager::LoadBuildList(error));
    EXPECT_NE(error.find("build.json"), std::string::npos) << error;
    EXPECT_NE(error.find("'scene'"), std::string::npos) << error;
}

TEST_F(SceneFileTest, ASettingsSectionThatCannotBeReadNamesTheSettingsFile) {
    // The section below is empty, so at() throws the JSON library's own exception. Load has to
    // catch it and return false, with an error that names the file and the section in place of the
    // library's wording.
    ProjectSettings::AddSectionHandler("probe", [](const Json& s) { (void)s.at("missing"); });
    Write("project.json", R"({"probe": {}})");
    std::string error;
    EXPECT_FALSE(ProjectSettings::Load(error));
    EXPECT_NE(error.find("project.json"), std::string::npos) << error;
    EXPECT_NE(error.find("\"probe\""), std::string::npos) << error;
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
}

}  // namespace
