#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/TypeRegistry.h"
#include "platform/data/DataAsset.h"
#include "platform/data/Resources.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

class Tint : public DataAsset {
public:
    int value = 0;
    static void Reflect(TypeBuilder<Tint>& t) { t.Field("value", &Tint::value); }
};

// Paths are resolved to their files once per assets folder; these cases show where a cache of
// resolved paths could go wrong.
class ResourcesPathTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterType<Tint>("PathTestTint");
        oldRoot_ = Resources::Root();
        Resources::SetRoot(Folder("a"));
    }
    void TearDown() override {
        Resources::SetRoot(oldRoot_);
        EngineFixture::TearDown();
    }
    std::string Folder(const std::string& name) { return (fs::path(TempDir()) / name).string(); }
    void Write(const std::string& folder, const std::string& rel, int value) {
        fs::path p = fs::path(Folder(folder)) / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << R"({"type": "PathTestTint", "fields": {"value": )" << value << "}}";
    }
    int ValueOf(const std::string& path) {
        Tint* t = Resources::Get().Load<Tint>(path);
        return t ? t->value : -1;
    }
    std::string oldRoot_;
};

// Every spelling of a path is the one asset, loaded once; after the first lookup the file is
// not looked for again (it may even be gone).
TEST_F(ResourcesPathTest, SpellingsOfAPathShareOneAssetWithoutLookingAgain) {
    Write("a", "colors/Sky.json", 7);
    Tint* first = Resources::Get().Load<Tint>("colors/Sky");
    ASSERT_NE(first, nullptr);
    for (const char* path : {"colors/Sky", "colors/Sky.json", "./colors/Sky", "/colors/Sky.json",
                             "colors//Sky", "colors/./Sky.json"})
        EXPECT_EQ(Resources::Get().Load<Tint>(path), first) << path;
    fs::remove(fs::path(Folder("a")) / "colors/Sky.json");
    EXPECT_EQ(Resources::Get().Load<Tint>("colors/Sky"), first);
    EXPECT_EQ(Resources::Get().ResolveFile("colors/Sky"),
              (fs::path(Folder("a")) / "colors/Sky.json").string());
    EXPECT_EQ(LogCount("not found"), 0);
}

// A miss is not remembered (the file may be written later), and another assets folder resolves
// its own files.
TEST_F(ResourcesPathTest, MissesAndAnotherFolderAreLookedUpAfresh) {
    EXPECT_EQ(ValueOf("colors/Sea"), -1);
    EXPECT_EQ(LogCount("not found"), 1);
    Write("a", "colors/Sea.json", 3);
    EXPECT_EQ(ValueOf("colors/Sea"), 3);
    EXPECT_TRUE(Resources::Get().Exists("colors/Sea"));

    Write("b", "colors/Ground.json", 9);
    EXPECT_EQ(Resources::Get().ResolveFile("colors/Ground"), "");
    Resources::SetRoot(Folder("b"));
    EXPECT_EQ(Resources::Get().ResolveFile("colors/Ground"),
              (fs::path(Folder("b")) / "colors/Ground.json").string());
    EXPECT_EQ(ValueOf("colors/Ground"), 9);
    EXPECT_EQ(Resources::Get().ResolveFile("colors/Sea"), "") << "folder a's file is not in b";
    EXPECT_EQ(Resources::Get().ResolveFile("../a/colors/Sea"), "") << "paths stay inside";
}

}  // namespace
