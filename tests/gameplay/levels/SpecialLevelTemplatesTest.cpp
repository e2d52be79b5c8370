/*
 * Plays the shipped race and bonus levels for twenty seconds each and checks that their bots roll
 * forward without falling off. Both tests take the first level of a database, confirm its kind
 * with a cast, instantiate it and hand it to ExpectBotsRace(). What belongs to one kind alone,
 * such as arrivals or bananas, is checked around that shared run.
 */
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "gameplay/bots/BotController.h"
#include "gameplay/database/LevelDatabase.h"
#include "gameplay/levels/AsphaltLevel.h"
#include "gameplay/levels/BananaLevel.h"

namespace {

using Velmaro::Scripts::GameEntities::Database::LevelDatabase;

class SpecialLevelTemplatesTest : public LevelTest {
protected:
    // Gives null for a missing database. A dynamic_cast of null is null again, so a missing level
    // and one of the wrong kind both stop at the caller's assertion.
    Levels::BaseLevel* Shipped(const std::string& database) {
        auto* db = engine::Resources::Get().Load<LevelDatabase>(database);
        return db ? db->GetFirstLevel() : nullptr;
    }
    // Searches the whole scene and keeps the bots below this level, so it does not depend on which
    // container they were put in.
    std::vector<BotController*> Bots(Levels::BaseLevel* level) {
        std::vector<BotController*> out;
        for (BotController* bot : eng().FindObjectsOfType<BotController>())
            if (bot->transform()->IsChildOf(level->transform())) out.push_back(bot);
        return out;
    }
    // Plays the level where the race mode places it and checks every bot rolled on along the
    // course without falling off; the bots' spread at the end, for the log.
    void ExpectBotsRace(Levels::BaseLevel* level, size_t count) {
        std::vector<BotController*> bots = Bots(level);
        ASSERT_EQ(bots.size(), count);
        // Starting positions are saved before stepping, because progress is measured per bot from
        // its own start and not from the level's origin.
        std::vector<engine::Vector3> starts;
        for (BotController* bot : bots)
            starts.push_back(bot->transform()->position());
        Step(1200);
        // Measured from the level's own height: with the level at y = 0, a bot at or below -3
        // counts as fallen.
        const float floor = level->transform()->position().y - 3.f;
        for (size_t i = 0; i < bots.size(); ++i) {
            const engine::Vector3 at = bots[i]->transform()->position();
            EXPECT_TRUE(bots[i]->IsActive) << i;
            // Only progress along z counts: a bot that starts at z = 5 has to end beyond 45.
            EXPECT_GT(at.z - starts[i].z, 40.f) << "bot " << i << " rolls up the course";
            EXPECT_GT(at.y, floor) << "bot " << i << " stays on the course";
            EXPECT_FALSE(bots[i]->waypoints.empty()) << i;
        }
    }
};

TEST_F(SpecialLevelTemplatesTest, ShippedRaceLevelRunsWithItsBots) {
    MakeGameManager();
    auto* race = dynamic_cast<Levels::AsphaltLevel*>(Shipped("database/RacingLevelDatabase"));
    ASSERT_NE(race, nullptr) << "the race database holds a race level";
    auto* made = engine::Instantiate(race->gameObject(), {400.f, 0.f, 0.f}, engine::Quat::identity)
                     ->GetComponent<Levels::AsphaltLevel>();
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->WaypointContainer(), nullptr);
    EXPECT_EQ(made->StartPoints().size(), 4u);
    ASSERT_NE(made->finishLineCollider.get(), nullptr);
    // Three bots against four start points, which leaves one start point over.
    ExpectBotsRace(made, 3);
    EXPECT_FALSE(made->RacerBalls().empty()) << "a bot crossed the finish line in 20 s";
    // Bots have crossed by now, so the list is not empty, yet -1 is still expected because none of
    // the entries is the player.
    EXPECT_EQ(made->GetPlayerRank(), -1) << "the player did not race";
}

TEST_F(SpecialLevelTemplatesTest, ShippedBananaLevelRunsWithBotsAndBananas) {
    MakeGameManager();
    auto* grove = dynamic_cast<Levels::BananaLevel*>(Shipped("database/BonusLevelDatabase"));
    ASSERT_NE(grove, nullptr) << "the bonus database holds a banana level";
    auto* made =
        engine::Instantiate(grove->gameObject(), {0.f, 0.f, -800.f}, engine::Quat::identity)
            ->GetComponent<Levels::BananaLevel>();
    ASSERT_NE(made, nullptr);
    const int markers = static_cast<int>(made->bananaContainer->childCount());
    ASSERT_GT(markers, 0);
    ASSERT_EQ(static_cast<int>(made->BananaPickUps().size()), markers);
    // Two levels up: a banana's parent is its marker, and the marker's parent is the container.
    for (const auto& banana : made->BananaPickUps())
        EXPECT_EQ(banana->transform()->parent()->parent(), made->bananaContainer.get());
    // The expected count comes from the level's own setting, so changing the number of bots in the
    // shipped level does not break the test.
    ExpectBotsRace(made, static_cast<size_t>(made->maxBotCount));

    made->ReleaseLevel();
    EXPECT_TRUE(made->BananaPickUps().empty());
}

}  // namespace
