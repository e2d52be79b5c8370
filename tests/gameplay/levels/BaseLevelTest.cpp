/*
 * Drives levels through what happens to them in play: being enabled, hearing messages, having
 * checkpoints passed, switching between static and dynamic, and moving their camera points. A test
 * usually builds a detached template, adjusts it, makes one or two instances and then acts on them
 * by a direct call, a published message or some engine steps. Where a game manager matters it is
 * normally made before the level, because enabling a level already reads it. Several tests use two
 * instances to show that a message reaches both.
 */
#include <cmath>

#include "LevelFixture.h"
#include "gameplay/levels/BallLifePreview.h"
#include "gameplay/levels/ChangePreviewBall.h"
#include "platform/anim/Animator.h"

using namespace engine;

namespace {

// The enum type matters as much as the number, because a mode is published as a bare message of
// this type. Value 0 is the mode in which keys and preview groups are expected to show.
const auto STANDARD = static_cast<Manager::GameplayMode>(0);
const auto OTHER_MODE = static_cast<Manager::GameplayMode>(1);

// ---- Enabling a level

struct EnableCase {
    const char* name;
    bool canSpawn;
    bool withGameManager;
    // Expected active counts, not inputs: 3 and 1 are the defaults of Shape, and 0 and 0 apply
    // when spawning is not allowed.
    int coins, keys;
    bool previews;
};

TEST_F(LevelTest, EnableSpawnsPickUpsAsAllowedAndPreviewBallsWithAGameManager) {
    const EnableCase cases[] = {
        {"allowed", true, true, 3, 1, true},
        {"not allowed", false, true, 0, 0, true},
        {"allowed, no game manager", true, false, 3, 1, false},
    };
    for (const EnableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before Make, since the instance takes its preview balls while it is being
        // enabled.
        if (c.withGameManager) MakeGameManager();
        Levels::BaseLevel* tpl = MakeTemplate();
        tpl->CanSpawnPickUp = c.canSpawn;
        // The offset makes world and local marker positions differ, so a pick-up placed by a
        // marker's local position would fail: the first coin belongs at (6, 1, 2), not (1, 0, 2).
        Levels::BaseLevel* level = Make(tpl, {5.f, 1.f, 0.f});

        EXPECT_EQ(level->CanSpawnPickUp, c.canSpawn) << "the instance has its template's flag";
        EXPECT_EQ(level->CurrentCheckPoint.get(), level->FirstCheckPoint());
        EXPECT_EQ(ActiveCount(coin), c.coins);
        EXPECT_EQ(ActiveCount(key), c.keys);
        // Fatal on a mismatch, because the loop below uses the pick-up index to read the markers.
        // With spawning not allowed the list is empty and the loop is skipped.
        ASSERT_EQ(level->PickUps().size(), static_cast<size_t>(c.coins + c.keys));
        // Coins in marker order, then keys; at their markers, under the holder, not the level.
        std::vector<Transform*> markers = level->coinsParent->children();
        for (Transform* k : level->keysParent->children())
            markers.push_back(k);
        for (size_t i = 0; i < level->PickUps().size(); ++i) {
            PickUp* p = level->PickUps()[i].get();
            EXPECT_EQ(p->transform()->position(), markers[i]->position());
            EXPECT_EQ(p->transform()->parent(), PickUpContainer::InstanceTransform());
            EXPECT_EQ(p->PickUpType,
                      i < static_cast<size_t>(c.coins) ? PickUpType::Coin : PickUpType::Key);
        }
        // Previews depend on the game manager alone, so the row that forbids pick-ups still
        // expects them.
        for (Levels::CheckPoint* cp : CheckPoints(level)) {
            ASSERT_EQ(cp->PreviewBall() != nullptr, c.previews);
            if (c.previews) {
                EXPECT_EQ(cp->PreviewBall()->transform()->parent(), cp->ballPreviewPoint.get());
            }
        }
        // Pick-ups hang under the shared container, so they outlive the level and are sent back
        // separately. The manager goes too, or the last row would still find one.
        DestroyImmediate(level->gameObject());
        for (PickUp* p : eng().FindObjectsOfType<PickUp>())
            SimplePool::Despawn(p->gameObject());
        if (auto* gm = Manager::GameManager::Instance()) DestroyImmediate(gm->gameObject());
    }
}

TEST_F(LevelTest, MissingPrefabsOrMarkersSpawnNothingAndPlainChildrenAreSkipped) {
    MakeGameManager();
    Shape s;
    s.coins = 0;
    s.plainChildren = 2;
    Levels::BaseLevel* tpl = MakeTemplate(s);
    // The key marker stays in place, so this covers a missing prefab, while the coins cover a
    // prefab without markers.
    tpl->keyPrefab = nullptr;
    Levels::BaseLevel* level = Make(tpl);
    EXPECT_TRUE(level->PickUps().empty());
    EXPECT_EQ(CheckPoints(level).size(), 2u);
    level->SetLevelDynamic(true);  // the plain trap children are passed over
    EXPECT_FALSE(Logged(LogLevel::Error, ""));
}

// ---- The checkpoints' preview or ticket

struct DisplayCase {
    int life;
    bool ticket;
};

TEST_F(LevelTest, CheckpointDisplayFollowsTheSpareBallsOfEveryLiveLevel) {
    // The ticket belongs to exactly 5, not to 5 and above: 6 brings the preview back, as do 0 and
    // -1. Reaching 5 twice from different counts checks the switch in both directions.
    const DisplayCase cases[] = {{-1, false}, {0, false}, {2, false}, {4, false},
                                 {5, true},   {6, false}, {5, true},  {3, false}};
    // Starting at 5 means the tickets show as soon as the levels are made, before any message is
    // published.
    MakeGameManager(/*life=*/5);
    Levels::BaseLevel* tpl = MakeTemplate();
    Levels::BaseLevel* a = Make(tpl);
    Levels::BaseLevel* b = Make(tpl, {0.f, 0.f, 44.f});
    for (Levels::BaseLevel* level : {a, b})
        for (Levels::CheckPoint* cp : CheckPoints(level))
            EXPECT_TRUE(cp->ticketPoint->gameObject()->activeSelf()) << "made with full balls";

    Levels::CheckPoint* passed = CheckPoints(a)[1];
    passed->ReleaseOnCollide();
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.life);
        MessageBroker::Default().Publish(Levels::BallLifePreview{c.life});
        for (Levels::BaseLevel* level : {a, b})
            for (Levels::CheckPoint* cp : CheckPoints(level)) {
                // The passed checkpoint is checked on its own after the loop, since neither of its
                // displays may return whatever the count.
                if (cp == passed) continue;
                EXPECT_EQ(cp->ticketPoint->gameObject()->activeSelf(), c.ticket);
                EXPECT_EQ(cp->ballPreviewPoint->gameObject()->activeSelf(), !c.ticket);
                for (ParticleSystem* fx :
                     {cp->flyingOnBallEffect.get(), cp->smallFlyingEffect.get()}) {
                    EXPECT_EQ(fx->gameObject()->activeSelf(), !c.ticket);
                    EXPECT_EQ(fx->isPlaying(), !c.ticket);
                }
            }
        EXPECT_FALSE(passed->ticketPoint->gameObject()->activeSelf())
            << "a passed one stays hidden";
        EXPECT_FALSE(passed->ballPreviewPoint->gameObject()->activeSelf());
    }
}

TEST_F(LevelTest, PassingACheckpointTriggersItOnceAndPlaysItsBurst) {
    MakeGameManager(2);
    Levels::BaseLevel* level = Make(MakeTemplate());
    Levels::CheckPoint* cp = CheckPoints(level)[0];
    auto* trigger = cp->GetComponent<Collider>();
    ASSERT_NE(trigger, nullptr);
    Step();
    EXPECT_FALSE(cp->IsChecked());
    cp->ReleaseOnCollide();
    EXPECT_TRUE(cp->IsChecked());
    // With the collider off, the ball can't set off the same checkpoint again.
    EXPECT_FALSE(trigger->enabled());
    EXPECT_TRUE(cp->checkedParticleEffect->isPlaying());
    EXPECT_FALSE(cp->flyingOnBallEffect->gameObject()->activeSelf());
    EXPECT_TRUE(cp->smallFlyingEffect->gameObject()->activeSelf()) << "left alone";
}

TEST_F(LevelTest, PlayModeMessagesHideKeysAndPreviewGroupsOutsideStandard) {
    MakeGameManager();
    Levels::BaseLevel* tpl = MakeTemplate();
    Levels::BaseLevel* a = Make(tpl);
    Levels::BaseLevel* b = Make(tpl);
    // Going round twice shows that hiding can be undone and repeated, and that both levels follow
    // every message.
    for (auto mode : {OTHER_MODE, STANDARD, OTHER_MODE, STANDARD}) {
        const bool shown = mode == STANDARD;
        MessageBroker::Default().Publish(mode);
        for (Levels::BaseLevel* level : {a, b}) {
            EXPECT_EQ(level->keysParent->gameObject()->activeSelf(), shown);
            for (Levels::CheckPoint* cp : CheckPoints(level))
                EXPECT_EQ(cp->previewPoint->gameObject()->activeSelf(), shown);
        }
    }
}

// ---- Static and dynamic

TEST_F(LevelTest, SetLevelDynamicSwitchesTrapsAndTheFinishTrigger) {
    Levels::BaseLevel* level = Make(MakeTemplate());
    std::vector<ProbeTrap*> traps;
    level->trapParent->gameObject()->GetComponentsInChildren(traps);
    ASSERT_EQ(traps.size(), 2u);
    auto* finish = level->levelCompleteCheckBox->GetComponent<Collider>();
    struct Case {
        bool active;
        int resets;
    };
    // The reset count runs on across the rows. Switching to static adds one even when the level is
    // static already, hence 1 and then 2, while switching to dynamic leaves it at 2.
    const Case cases[] = {{true, 0}, {false, 1}, {false, 2}, {true, 2}};
    for (const Case& c : cases) {
        level->SetLevelDynamic(c.active);
        EXPECT_EQ(finish->enabled(), c.active);
        for (ProbeTrap* t : traps) {
            EXPECT_EQ(t->IsActive(), c.active);
            EXPECT_EQ(t->resets, c.resets);
        }
    }
    level->levelCompleteCheckBox = nullptr;
    level->SetLevelDynamic(true);  // no finish trigger: the traps still switch
    EXPECT_TRUE(traps[0]->IsActive());
}

TEST_F(LevelTest, LockGateShowsAndHidesTheGate) {
    Levels::BaseLevel* level = Make(MakeTemplate());
    for (bool lock : {true, false, true}) {
        level->LockGate(lock);
        EXPECT_EQ(level->lockGate->activeSelf(), lock);
    }
    // Without a gate the call has nothing to switch and must simply return.
    level->lockGate = nullptr;
    level->LockGate(true);
}

// ---- The moving camera points

TEST_F(LevelTest, EndAndStandbyPointsCircleInScaledTimeAndTheLookPointTurnsWhileChoosing) {
    Manager::GameManager* gm = MakeGameManager();
    Levels::BaseLevel* level = Make(MakeTemplate());
    Transform* look = level->WorldChoosenLookPoint();
    Step(30);
    // Read after the steps, so it is the time the last frame used. At t = 0.5, for example, the
    // standby angle is 0.45 radians, which puts the point near (0.450, 0.217), while the slower
    // end point is near (0.499, 0.025).
    const float t = Time::time();
    const Vector3 end = level->RotateEndPoint()->localPosition();
    EXPECT_NEAR(end.x, 0.5f * std::cos(t * 0.1f), 1e-4f);
    EXPECT_NEAR(end.y, 0.5f * std::sin(t * 0.1f), 1e-4f);
    const Vector3 standby = level->StandbyPoint()->localPosition();
    EXPECT_NEAR(standby.x, 0.5f * std::cos(t * 0.9f), 1e-4f);
    EXPECT_NEAR(standby.y, 0.5f * std::sin(t * 0.9f), 1e-4f);
    EXPECT_EQ(standby.z, 0.f);
    // The look point has not turned yet, because no world choice is under way.
    EXPECT_FLOAT_EQ(Quat::Angle(look->rotation(), Quat::identity), 0.f);

    gm->IsWorldChoosen = true;
    Step(10);
    // The turn is 30 degrees per second, but counted in fixed steps: with a fixed step of 0.02,
    // ten frames would give 10 * 30 * 0.02 = 6 degrees.
    EXPECT_NEAR(look->localEulerAngles().y, 10 * 30.f * Time::fixedDeltaTime(), 1e-3f)
        << "the fixed step length per rendered frame";

    Time::SetTimeScale(0.f);
    // The position comes from the game time, so a time scale of zero freezes the point although
    // frames still run.
    const Vector3 paused = level->StandbyPoint()->localPosition();
    Step(5);
    EXPECT_EQ(level->StandbyPoint()->localPosition(), paused) << "game time stands still";
    Time::SetTimeScale(1.f);

    // A yaw of 70 degrees is far from both identity and the look point's present turn, so the
    // check passes only if the checkpoint's rotation is taken over.
    level->firstCheckPoint->SetRotation(Quat::Euler({0.f, 70.f, 0.f}));
    level->ResetWorldChooseLookPointRotation();
    EXPECT_LT(Quat::Angle(look->rotation(), level->firstCheckPoint->rotation()), 1e-3f);
}

TEST_F(LevelTest, MovingPointsStandStillWithoutAGameManagerOrWhileHidden) {
    Levels::BaseLevel* level = Make(MakeTemplate());
    Step(20);
    // Zero is the template's own position. A single update would put the point half a unit from
    // its pivot, so zero means that no update has moved it.
    EXPECT_EQ(level->StandbyPoint()->localPosition(), Vector3(0.f));
    MakeGameManager();
    // Hidden before the next step, so no frame runs with both a manager and a visible level.
    level->gameObject()->SetActive(false);
    Step(20);
    EXPECT_EQ(level->StandbyPoint()->localPosition(), Vector3(0.f));
}

}  // namespace
