#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BotFixture.h"
#include "gameplay/bots/BallName.h"
#include "gameplay/database/NamesDatabase.h"

namespace {

using Velmaro::Scripts::GameEntities::Database::NamesDatabase;

class BallNameTest : public BotTest {};

struct NameCase {
    const char* name;
    bool hasDatabase;
    std::vector<std::string> words;
    std::vector<std::string> allowed;
};

// The name comes from the database's words; an empty database gives an empty name and a missing
// one the stand-in text. It lands on the ball's display name.
TEST_F(BallNameTest, NamesTheBallOnItsObjectAtCreation) {
    const NameCase cases[] = {
        {"OneWord", true, {"Comet"}, {"Comet"}},
        {"SeveralWords", true, {"Amber", "Blaze", "Dune"}, {"Amber", "Blaze", "Dune"}},
        {"EmptyDatabase", true, {}, {""}},
        {"NoDatabase", false, {}, {BallName::FALLBACK_NAME}},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        NamesDatabase database;
        database.splitedWordsList = c.words;
        BotController* bot = MakeBot({0.f, 0.f, 0.f});
        // Added to an active object, the name component names the ball at once.
        auto* naming = bot->gameObject()->AddComponent<BallName>();
        EXPECT_EQ(bot->BallName, BallName::FALLBACK_NAME);
        if (c.hasDatabase) {
            naming->namesDatabase = &database;
            naming->SetName();
        }
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), bot->BallName), c.allowed.end())
            << bot->BallName;
        naming->namesDatabase = engine::Ref<NamesDatabase>();
        engine::DestroyImmediate(bot->gameObject());
    }
}

TEST_F(BallNameTest, LeavesAnObjectWithoutABallAlone) {
    engine::GameObject* go = eng().CreateGameObject("Sign");
    EXPECT_NE(go->AddComponent<BallName>(), nullptr);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "")) << LogText();
}

}  // namespace
