/*
 * Checks the showcase level that ships as a resource: it stays off the play list, its points,
 * pieces and traps are in place, and it can run, stop and be released without a logged error or
 * warning. The trap check reads the template folder on disk, so a trap added there has to be
 * placed in the showcase as well.
 */
#include <filesystem>
#include <set>

#include "LevelFixture.h"
#include "gameplay/database/LevelDatabase.h"

using namespace engine;
using Velmaro::Scripts::GameEntities::Database::LevelDatabase;

namespace {

// The shipped showcase level, as the level chain would make it.
class ShowcaseLevelTest : public LevelTest {
protected:
    // Gives null when the template does not load, so callers assert on the result first and print
    // LogText() to show why.
    Levels::BaseLevel* MakeShowcase() {
        auto* tpl = Resources::Get().Load<Levels::BaseLevel>("templates/levels/Showcase");
        return tpl ? Make(tpl) : nullptr;
    }
    std::string LogText() const {
        std::string all;
        for (const auto& entry : logs)
            all += entry.second + "\n";
        return all;
    }
};

TEST_F(ShowcaseLevelTest, TheShowcaseStaysOutOfThePlayList) {
    auto* db = Resources::Get().Load<LevelDatabase>("database/LevelDatabase");
    ASSERT_NE(db, nullptr);
    // The play list runs Level 1..12, each finished by a recorded run; the showcase has none.
    ASSERT_EQ(db->levels.size(), 12u);
    for (auto& level : db->levels) {
        // Fatal on purpose: the next line goes through the entry to read its name.
        ASSERT_NE(level.get(), nullptr);
        EXPECT_NE(level->gameObject()->name(), "Showcase");
    }
}

TEST_F(ShowcaseLevelTest, EveryPointAndPieceIsSetAndEveryTrapIsPlaced) {
    MakeGameManager();
    Levels::BaseLevel* level = MakeShowcase();
    ASSERT_NE(level, nullptr) << LogText();
    for (Transform* t :
         {level->RootPoint(), level->NextPoint(), level->StandbyPoint(), level->RotateEndPoint(),
          level->FirstCheckPoint(), level->WorldChoosenLookPoint()})
        EXPECT_NE(t, nullptr);
    ASSERT_TRUE(level->levelCompleteCheckBox && level->lockGate);
    EXPECT_TRUE(level->levelCompleteCheckBox->CompareTag("NextLevel"));
    EXPECT_FALSE(level->lockGate->activeSelf()) << "the course is open ahead";
    EXPECT_GE(CheckPoints(level).size(), 2u);
    for (Levels::CheckPoint* cp : CheckPoints(level)) {
        EXPECT_TRUE(cp->CompareTag("CheckPoint"));
        EXPECT_NE(cp->PreviewBall(), nullptr);
    }
    EXPECT_GE(ActiveCount(coin), 10);
    EXPECT_GE(ActiveCount(key), 1);
    EXPECT_FALSE(eng().FindGameObjectsWithTag("Portal").empty());
    EXPECT_FALSE(eng().FindGameObjectsWithTag("Deadzone").empty());

    // Each trap template of the game stands somewhere under the trap parent.
    std::set<const TypeInfo*> placed;
    std::vector<BaseTrap*> traps;
    level->trapParent->gameObject()->GetComponentsInChildren(traps, true);
    for (BaseTrap* t : traps)
        placed.insert(TypeRegistry::Get().OfObject(*t));
    for (const auto& file :
         std::filesystem::directory_iterator(Resources::Root() + "/templates/traps")) {
        auto* root =
            Resources::Get().Load<GameObject>("templates/traps/" + file.path().stem().string());
        ASSERT_NE(root, nullptr);
        // A file in the folder must load as an object, but one without a trap component on its
        // root is passed over.
        if (auto* trap = root->GetComponent<BaseTrap>()) {
            EXPECT_TRUE(placed.count(TypeRegistry::Get().OfObject(*trap)))
                << file.path().filename() << " is not placed";
        }
    }
}

TEST_F(ShowcaseLevelTest, TheDynamicLevelRunsCleanlyAndGoesStaticAgain) {
    MakeGameManager();
    Levels::BaseLevel* level = MakeShowcase();
    ASSERT_NE(level, nullptr) << LogText();
    level->SetLevelDynamic(true);
    Seconds(6.f);
    level->SetLevelDynamic(false);
    // A further second in the static state lets late messages from the switch reach the log before
    // the level is released.
    Seconds(1.f);
    level->ReleaseLevel();
    EXPECT_EQ(ActiveCount(coin) + ActiveCount(key), 0);
    // The log is checked only at the end, so it covers building, both switches and the release
    // together.
    EXPECT_FALSE(Logged(LogLevel::Error, "")) << LogText();
    EXPECT_FALSE(Logged(LogLevel::Warning, "")) << LogText();
}

}  // namespace
