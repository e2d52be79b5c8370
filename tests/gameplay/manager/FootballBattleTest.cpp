/*
 * Plays football matches in a launched scene and checks the score, the rounds, the search for an
 * opponent, the return of fallen balls and the steering. A test launches the scene, usually waits
 * until the match is ready, then calls Listen, after which events from the score keeper and the
 * battle collect in rec. Goals are either published on the message broker or made by moving a
 * physics body. Game time moves on as the test steps it, so the waits between actions decide
 * whether a round is open. Tests that loop over cases call TearDown and SetUp themselves to give
 * each case a new scene.
 */
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "gameplay/entities/BallGraphics.h"
#include "gameplay/manager/FootballParty.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/rx/MessageBroker.h"
#include "support/FootballSceneFixture.h"

using Velmaro::Scripts::Manager::FootballParty;

namespace {

// What the score keeper and the battle raised, in order.
struct Record {
    std::vector<std::pair<int, int>> scored;
    std::vector<bool> goaled;
    std::vector<bool> ends;
    int rematches = 0;
    int opponentReady = 0;
    int matchReady = 0;
    // Both times stay at -1 until their event comes, so an event that was never raised does not
    // pass for one raised at time 0.
    float opponentReadyAt = -1.f;
    float matchReadyAt = -1.f;
    std::vector<std::string> names;
};

constexpr FootballParty B = FootballParty::Blue;
constexpr FootballParty R = FootballParty::Red;

}  // namespace

class FootballBattleTest : public FootballSceneFixture {
protected:
    // Observer and Battle belong to the launched scene, so this comes after Launch, once per
    // scene. Called after UntilMatchReady it no longer sees the two ready events of the search,
    // which suits tests that only follow goals.
    void Listen() {
        Observer()->OnScored.Add([this](int blue, int red) { rec.scored.emplace_back(blue, red); });
        Observer()->OnGoaled.Add([this](bool player) { rec.goaled.push_back(player); });
        Observer()->OnEndOfMatch.Add([this](bool player) { rec.ends.push_back(player); });
        Battle()->OnRematch.Add([this] { ++rec.rematches; });
        Battle()->OnOpponentReady.Add([this] {
            ++rec.opponentReady;
            rec.opponentReadyAt = engine::Time::time();
        });
        Battle()->OnMatchReady.Add([this] {
            ++rec.matchReady;
            rec.matchReadyAt = engine::Time::time();
        });
        Battle()->OnSetOpponentName.Add([this](std::string n) { rec.names.push_back(n); });
    }
    // A goal as a goal's trigger reports it.
    void Goal(FootballParty party) { engine::MessageBroker::Default().Publish(party); }
    // Keeps the opponent out of the way of a test that moves the football itself.
    void StillOpponent() {
        // The null check covers a call made before the search has produced an opponent.
        if (auto* bot = Battle()->CurrentOpponent()) bot->gameObject()->SetActive(false);
    }
    engine::Vector3 SpawnPoint(engine::Transform* point) { return point->position(); }

    Record rec;
};

// Goals one round apart; each round starts 1.5 s after the goal before it.
TEST_F(FootballBattleTest, TheScoreTableOfAMatch) {
    struct Case {
        std::vector<FootballParty> goals;
        std::vector<std::pair<int, int>> scored;
        std::vector<bool> goaled;
        // One fewer than the goals that count, because the winning goal starts no further round:
        // B, B, R, B scores four times and gives 3.
        int rematches;
        std::vector<bool> ends;
    };
    // The first side to reach three goals wins. In the third row the sides trade goals up to 2:2,
    // so only the fifth goal ends the match. An entry in goaled or ends is true for blue, the
    // player's side.
    const std::vector<Case> cases = {
        {{B, B, R, B}, {{1, 0}, {2, 0}, {2, 1}, {3, 1}}, {true, true, false, true}, 3, {true}},
        {{R, R, R}, {{0, 1}, {0, 2}, {0, 3}}, {false, false, false}, 2, {false}},
        {{R, B, R, B, B},
         {{0, 1}, {1, 1}, {1, 2}, {2, 2}, {3, 2}},
         {false, true, false, true, true},
         4,
         {true}},
        // Goals after the end change nothing: no score, no second end, no next round.
        {{B, B, B, R, B}, {{1, 0}, {2, 0}, {3, 0}}, {true, true, true}, 2, {true}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        Launch();
        UntilMatchReady();
        // The same fixture object serves the whole loop, so rec still holds the events of the case
        // before.
        rec = {};
        Listen();
        for (FootballParty party : c.goals) {
            Goal(party);
            // Just longer than the 1.5 s pause, so the next goal meets an open round. A shorter
            // wait would have that goal ignored.
            Seconds(1.6f);
        }
        // Leaves time for a round wrongly started after the end to show up in the rematch count.
        Seconds(2.f);
        EXPECT_EQ(rec.scored, c.scored);
        EXPECT_EQ(rec.goaled, c.goaled);
        EXPECT_EQ(rec.rematches, c.rematches);
        EXPECT_EQ(rec.ends, c.ends);
        EXPECT_EQ(Observer()->IsMatchOver(), true);
        // The framework calls SetUp before the test body and TearDown after it. Calling them here
        // in the opposite order renews the scene and leaves the last SetUp to be matched by the
        // framework's own TearDown.
        TearDown();
        SetUp();
    }
}

// The first goal opens the pause. The second comes at the same moment and red's at 1.0 s, both
// inside the 1.5 s, so the score stays 1:0. At 1.6 s the round is open and red's next goal makes
// it 1:1.
TEST_F(FootballBattleTest, AGoalCountsOnlyOnceARoundUntilTheFootballIsBack) {
    Launch();
    UntilMatchReady();
    StillOpponent();
    Listen();
    Goal(B);
    Goal(B);
    Seconds(1.f);
    Goal(R);
    EXPECT_EQ(rec.scored, (std::vector<std::pair<int, int>>{{1, 0}}));
    Seconds(0.6f);
    ASSERT_EQ(rec.rematches, 1);
    // The next round starts with the football on its spot.
    const engine::Vector3 spot = Pitch()->FootballSpawnPoint()->position();
    // A small distance is allowed because the football has already been simulated for a few frames
    // since it was placed.
    EXPECT_LT(engine::Distance(Battle()->CurrentFootball()->transform()->position(), spot), 0.3f);
    Goal(R);
    EXPECT_EQ(rec.scored, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}}));
}

// A real shot: the football rolls into the far goal, stays in the net and is pushed about there.
TEST_F(FootballBattleTest, AFootballShotIntoTheGoalScoresOnceForThePlayer) {
    Launch();
    UntilMatchReady();
    StillOpponent();
    Listen();
    engine::GameObject* football = Battle()->CurrentFootball();
    ASSERT_NE(football, nullptr);
    engine::Rigidbody* body = BodyOf(football);
    ASSERT_NE(body, nullptr);
    // Starting 3 units before the line at 14 units per second, the football needs about 0.21 s to
    // reach it. The 0.8 s wait covers that and still ends inside the pause after the goal.
    const float goalLine = Pitch()->MaxVerticalPoint()->position().z;
    body->SetPosition(engine::Vector3(0.f, 0.7f, goalLine - 3.f));
    body->SetVelocity(engine::Vector3(0.f, 0.f, 14.f));
    Seconds(0.8f);
    ASSERT_EQ(rec.scored, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(rec.goaled, std::vector<bool>{true});
    // Kicked around inside the net before the next round.
    for (int i = 0; i < 3; ++i) {
        // The direction flips on each pass: into the net, back toward the pitch, into the net
        // again. This gives the goal's trigger chances to report the same football once more. The
        // pushes end 1.25 s after the shot, before the next round begins, so body still belongs to
        // the football in the net.
        body->SetVelocity(engine::Vector3(i % 2 ? 6.f : -6.f, 2.f, i % 2 ? -3.f : 3.f));
        Seconds(0.15f);
    }
    Seconds(1.f);
    // By now about 2.25 s have passed since the shot, enough for the pause to end, so exactly one
    // new round is expected along with the single score.
    EXPECT_EQ(rec.scored.size(), 1u);
    EXPECT_EQ(rec.rematches, 1);
}

TEST_F(FootballBattleTest, TheSearchTakesThreeToThreeAndAHalfSecondsThenTheMatchIsReady) {
    for (uint64_t seed : {1u, 7u, 42u, 1234u}) {
        SCOPED_TRACE(seed);
        // Seeding the generator makes each run repeatable, and four seeds sample the random
        // waiting time instead of trusting one draw.
        Launch([seed] { engine::Random::InitState(seed); });
        rec = {};
        // Called right after Launch, since waiting for the match first would let both ready events
        // pass unrecorded.
        Listen();
        EXPECT_TRUE(Pitch()->IsWaiting);
        EXPECT_EQ(CameraManager::ActiveVirtualCamera(), Battle()->waitOpponentCamera.get());
        EXPECT_EQ(Battle()->CurrentOpponent(), nullptr);
        // Covers the longest case: 3.5 s of search plus 0.1 s until the match is ready.
        Seconds(4.f);
        ASSERT_EQ(rec.opponentReady, 1);
        ASSERT_EQ(rec.matchReady, 1);
        // An event is raised on a frame, so it can come up to one frame after its due time; the
        // small extra absorbs rounding. The lower limit of 3 s gets no such allowance, because a
        // wait may end late but not early.
        const float frame = 1.f / 60.f + 1e-4f;
        EXPECT_GE(rec.opponentReadyAt - startTime, 3.f);
        EXPECT_LE(rec.opponentReadyAt - startTime, 3.5f + frame);
        EXPECT_NEAR(rec.matchReadyAt - rec.opponentReadyAt, 0.1f, frame);
        EXPECT_EQ(CameraManager::ActiveVirtualCamera(), Battle()->lockPlayerCamera.get());
        EXPECT_FALSE(Pitch()->IsWaiting);
        ASSERT_NE(Battle()->CurrentOpponent(), nullptr);
        EXPECT_EQ(rec.names, std::vector<std::string>{Battle()->CurrentOpponent()->BallName});
        TearDown();
        SetUp();
    }
}

TEST_F(FootballBattleTest, DisablingDuringTheSearchCancelsIt) {
    Launch();
    Listen();
    // Shorter than the 3 s minimum, so the search is certainly still running when the battle is
    // switched off. The 5 s that follow would be enough for a search that was not cancelled to
    // finish.
    Seconds(1.f);
    BattleManager* battle = Battle();
    battle->gameObject()->SetActive(false);
    Seconds(5.f);
    EXPECT_EQ(rec.opponentReady, 0);
    EXPECT_EQ(rec.matchReady, 0);
    EXPECT_EQ(ActiveCount<FootballBotController>(), 0);
}

TEST_F(FootballBattleTest, EnablingAgainPlaysWithOneBallOneOpponentAndOneFootball) {
    Launch();
    UntilMatchReady();
    BattleManager* battle = Battle();
    // Going off and on twice makes leftovers add up: a ball, opponent or football that is not
    // cleared away would raise its count above 1.
    for (int round = 0; round < 2; ++round) {
        battle->gameObject()->SetActive(false);
        Step();
        battle->gameObject()->SetActive(true);
        // Enabling starts a new search, which needs up to 3.6 s before the match is ready.
        Seconds(4.f);
        EXPECT_EQ(ActiveCount<BallController>(), 1);
        EXPECT_EQ(ActiveCount<FootballBotController>(), 1);
        EXPECT_EQ(ActiveFootballs(), 1);
        EXPECT_TRUE(Battle()->IsMatchReady());
    }
    // Left between a goal and the next round, the battle scores again once back.
    const int blue = Observer()->BlueScore();
    const int red = Observer()->RedScore();
    Goal(B);
    // Switched off at the start of the pause and kept off for 2 s, longer than the pause itself.
    // If the round stayed closed after the return, red's goal below would be ignored.
    battle->gameObject()->SetActive(false);
    Seconds(2.f);
    battle->gameObject()->SetActive(true);
    Seconds(4.f);
    Goal(R);
    EXPECT_EQ(Observer()->BlueScore(), blue + 1);
    EXPECT_EQ(Observer()->RedScore(), red + 1);
}

TEST_F(FootballBattleTest, TheOpponentWearsARandomSkinOtherThanThePlayers) {
    for (int skin : {0, 3, 5}) {
        SCOPED_TRACE(skin);
        Launch([skin] { engine::PlayerPrefs::SetInt("_ballGraphic", skin); });
        UntilMatchReady();
        auto* bot = Battle()->CurrentOpponent();
        auto* player = Battle()->CurrentPlayer();
        ASSERT_NE(bot, nullptr);
        ASSERT_NE(player, nullptr);
        auto* graphics = bot->ballGraphics.get();
        ASSERT_NE(graphics, nullptr);
        // The player's stored index is looked up in the opponent's own database, so both sides of
        // the comparison take their materials from the same table.
        const auto* mine = graphics->graphicDatabase->GetBallGraphic(skin);
        ASSERT_NE(mine, nullptr);
        // The skin shows in the two parts' materials.
        const bool sameLook = graphics->rollableRenderer->sharedMaterial() == mine->Material() &&
                              graphics->ballRenderer->sharedMaterial() == mine->RollableMaterial();
        EXPECT_FALSE(sameLook);
        TearDown();
        SetUp();
    }
}

// Near the corner most draws land outside the pitch and are pulled back in.
TEST_F(FootballBattleTest, APointNearTheFootballStaysOnThePitch) {
    Launch();
    UntilMatchReady();
    StillOpponent();
    FootballPitchLevel* pitch = Pitch();
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        if (swapped) {
            // Exchanges the markers so that the one called minimum holds the larger coordinate;
            // the limits must hold whichever way round they stand. The old position is saved
            // first, otherwise both markers would end up in the same place.
            const engine::Vector3 minX = pitch->MinHorizontalPoint()->position();
            pitch->MinHorizontalPoint()->SetPosition(pitch->MaxHorizontalPoint()->position());
            pitch->MaxHorizontalPoint()->SetPosition(minX);
            const engine::Vector3 minZ = pitch->MinVerticalPoint()->position();
            pitch->MinVerticalPoint()->SetPosition(pitch->MaxVerticalPoint()->position());
            pitch->MaxVerticalPoint()->SetPosition(minZ);
        }
        const float xs[2] = {pitch->MinHorizontalPoint()->position().x,
                             pitch->MaxHorizontalPoint()->position().x};
        const float zs[2] = {pitch->MinVerticalPoint()->position().z,
                             pitch->MaxVerticalPoint()->position().z};
        const float hiX = std::max(xs[0], xs[1]);
        const float hiZ = std::max(zs[0], zs[1]);
        engine::GameObject* football = Battle()->CurrentFootball();
        // A kinematic body is not moved by gravity or contacts, so the football stays at the point
        // the draws are measured from.
        BodyOf(football)->SetIsKinematic(true);
        // Half a unit from both edges with draws up to 2 units away: an offset of 1 along x would
        // land 0.5 outside and has to come back to the edge.
        football->transform()->SetPosition(engine::Vector3(hiX - 0.5f, 0.9f, hiZ - 0.5f));
        const engine::Vector3 at = football->transform()->position();
        // Passing true asks for the exact position of the football, with no random offset.
        EXPECT_EQ(Battle()->GetRandomPositionAroundFootball(true), at);
        for (int i = 0; i < 300; ++i) {
            const engine::Vector3 p = Battle()->GetRandomPositionAroundFootball(false);
            ASSERT_FLOAT_EQ(p.y, at.y);
            // Pulling a point back to the edge cannot take it farther from a football that is
            // itself on the pitch, so the radius of 2 holds for corrected points too.
            ASSERT_LE(std::hypot(p.x - at.x, p.z - at.z), 2.f + 1e-4f);
            ASSERT_GE(p.x, std::min(xs[0], xs[1]));
            ASSERT_LE(p.x, hiX);
            ASSERT_GE(p.z, std::min(zs[0], zs[1]));
            ASSERT_LE(p.z, hiZ);
        }
    }
}

TEST_F(FootballBattleTest, WithNoFootballTheOpponentHeadsForItsSpot) {
    Launch();
    UntilMatchReady();
    BattleManager* battle = Battle();
    // Emptying the field before the battle goes off and on makes it start again with no football
    // to place. The spawn point then stands in as the opponent's target.
    battle->footBall = {};
    battle->gameObject()->SetActive(false);
    battle->gameObject()->SetActive(true);
    EXPECT_EQ(ActiveFootballs(), 0);
    const engine::Vector3 spot = Pitch()->FootballSpawnPoint()->position();
    EXPECT_EQ(Battle()->GetRandomPositionAroundFootball(true), spot);
    // Long enough for the whole search to finish and for the opponent to act for a while with no
    // football present.
    Seconds(5.f);
    EXPECT_NE(Battle()->CurrentOpponent(), nullptr);
}

// The football touches the catcher twice on its way down: it comes back once, 1 s later.
TEST_F(FootballBattleTest, AFallenFootballComesBackOnceASecondLater) {
    Launch();
    UntilMatchReady();
    StillOpponent();
    engine::GameObject* football = Battle()->CurrentFootball();
    engine::Rigidbody* body = BodyOf(football);
    const engine::Vector3 catcher = Pitch()->CheckFootballFall.get()->transform()->position();
    body->SetPosition(catcher);
    Step(3);
    // Lifts the football out of the catcher, and the three steps let physics notice that it has
    // left. Without them the second placement would not count as a new touch.
    body->SetPosition(catcher + engine::Vector3(0.f, 20.f, 0.f));
    Step(3);
    body->SetPosition(catcher);
    // The first touch was about 0.1 s earlier, so this ends near 0.9 s, just before the return is
    // due. The next 0.3 s carry it past 1 s.
    Seconds(0.8f);
    EXPECT_LT(Battle()->CurrentFootball()->transform()->position().y, 0.f) << "still down there";
    Seconds(0.3f);
    const engine::Vector3 spot = Pitch()->FootballSpawnPoint()->position();
    ASSERT_LT(engine::Distance(Battle()->CurrentFootball()->transform()->position(), spot), 0.3f);
    // Moved away from the spot, it stays where it was put: no second return.
    BodyOf(Battle()->CurrentFootball())->SetPosition(engine::Vector3(3.f, 0.7f, 3.f));
    // Longer than the 1 s delay, so a second return still waiting would bring the football back to
    // its spot within this time.
    Seconds(1.5f);
    EXPECT_GT(engine::Distance(Battle()->CurrentFootball()->transform()->position(), spot), 2.f);
    EXPECT_EQ(ActiveFootballs(), 1);
}

TEST_F(FootballBattleTest, APlayerBallThatFallsOffStandsOnItsSpotAgainAndRolls) {
    Launch();
    UntilMatchReady();
    Seconds(0.3f);
    BallController* ball = Battle()->CurrentPlayer();
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->IsPhysicActive());
    ball->ballBody->SetPosition(Pitch()->CheckFootballFall.get()->transform()->position());
    Seconds(1.5f);
    // Fetched again rather than reusing ball, because the return may put another object in its
    // place. The count of 1 below shows that no old ball stays active beside it.
    BallController* again = Battle()->CurrentPlayer();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ActiveCount<BallController>(), 1);
    const engine::Vector3 spot = Pitch()->PlayerSpawnPoint()->position();
    EXPECT_LT(engine::Distance(again->transform()->position(), spot), 0.5f);
    EXPECT_TRUE(again->IsPhysicActive());
}

// The bot chases the football and the play moves the football about.
TEST_F(FootballBattleTest, TheOpponentPlaysTheFootball) {
    Launch();
    UntilMatchReady();
    auto* bot = Battle()->CurrentOpponent();
    const engine::Vector3 botStart = bot->transform()->position();
    Seconds(6.f);
    EXPECT_GT(engine::Distance(bot->transform()->position(), botStart), 3.f);
    const engine::Vector3 spot = Pitch()->FootballSpawnPoint()->position();
    // A goal sends the football back to its spot, so distance alone could fail right after a
    // successful attack. Either a score or a moved football proves that play happened.
    EXPECT_TRUE(Observer()->BlueScore() + Observer()->RedScore() > 0 ||
                engine::Distance(Battle()->CurrentFootball()->transform()->position(), spot) > 1.f);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// A finger dragged up the screen rolls the player's ball down the pitch, toward the far goal.
TEST_F(FootballBattleTest, ADragUpTheScreenRollsThePlayersBallTowardTheFarGoal) {
    Launch();
    UntilMatchReady();
    StillOpponent();
    Seconds(0.4f);
    BallController* ball = Battle()->CurrentPlayer();
    ASSERT_NE(ball, nullptr);
    const engine::Vector3 from = ball->transform()->position();
    engine::Vector2 finger{270.f, 300.f};
    engine::Input::InjectTouchDown(0, finger);
    // Gives the touch a frame of its own before it moves, so the drag has a starting point.
    Step();
    for (int i = 0; i < 40; ++i) {
        // Forty moves of 6 take the finger from y 300 to 540 while x stays at 270, a purely upward
        // drag.
        finger.y += 6.f;
        engine::Input::InjectTouchMove(0, finger);
        Step();
    }
    engine::Input::InjectTouchUp(0, finger);
    Step();
    const engine::Vector3 to = ball->transform()->position();
    EXPECT_GT(to.z - from.z, 0.5f);
    // Allows some sideways drift, but less than half of the forward travel: 2 units forward permit
    // under 1 unit aside.
    EXPECT_LT(std::abs(to.x - from.x), 0.5f * (to.z - from.z));
}
