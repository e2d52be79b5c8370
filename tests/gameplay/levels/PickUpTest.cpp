/*
 * Follows pick-ups and preview balls out of the pool and back, through collecting, resetting,
 * releasing, enabling again and changing the skin. Most checks compare the pick-ups still active
 * with the pool's stack for their template, so a piece lost, doubled or returned twice shows up as
 * a wrong number. A jump returns its pick-up when its animation ends, so tests that collect must
 * let time pass before they count.
 */
#include "LevelFixture.h"
#include "gameplay/levels/ChangePreviewBall.h"
#include "platform/tween/Tweens.h"

using namespace engine;

namespace {

// ---- Collecting

TEST_F(LevelTest, ACollectedCoinFliesIntoTheBallAndItsAnimationSendsItBack) {
    Levels::BaseLevel* level = Make(MakeTemplate());
    // Coins come before keys in the list, so the first entry is a coin.
    PickUp* c = level->PickUps()[0].get();
    GameObject* ball = eng().CreateGameObject("Ball");
    ball->transform()->SetPosition({1.f, 0.5f, 0.f});
    // Taken after the level has spawned its own coins, so the later check measures this one
    // return.
    const int parked = SimplePool::GetStackCount(coin->gameObject());

    c->pickUpCollider->SetEnabled(false);  // the ball switches it off first
    c->DoJumpEffect(ball->transform());
    EXPECT_EQ(c->transform()->parent(), ball->transform());
    EXPECT_TRUE(c->coinAnimator->GetBool("CoinJump"));
    Seconds(0.5f);
    // Half a second is enough to reach the ball, but the coin is still out at this point; the
    // later 0.3 seconds carry it past the end of its animation.
    EXPECT_NEAR(c->transform()->localPosition().x, 0.f, 1e-3f);
    EXPECT_NEAR(c->transform()->localPosition().z, 0.f, 1e-3f);
    Seconds(0.3f);
    EXPECT_FALSE(c->gameObject()->activeSelf()) << "the jump's end event returned it";
    // Leaving the ball matters: as its child, a returned coin would move with the ball and be
    // destroyed with it.
    EXPECT_EQ(c->transform()->parent(), PickUpContainer::InstanceTransform());
    EXPECT_EQ(SimplePool::GetStackCount(coin->gameObject()), parked + 1);
    EXPECT_TRUE(c->pickUpCollider->enabled()) << "collectable after its next spawn";
    EXPECT_FALSE(Logged(LogLevel::Warning, "no receiver"));
}

struct JumpCase {
    PickUpType type;
    bool moves;
    bool returns;
};

TEST_F(LevelTest, KeysJumpInPlaceAndBananasDoNothing) {
    const JumpCase cases[] = {{PickUpType::Key, false, true}, {PickUpType::Banana, false, false}};
    GameObject* ball = eng().CreateGameObject("Ball");
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        PickUp* p = SimplePool::Spawn(key, Vector3(3.f, 0.f, 3.f), Quat::identity);
        // A level would put its pick-ups under the container, but this one is spawned directly, so
        // the test does it. Keeping the world position leaves it at (3, 0, 3).
        p->transform()->SetParent(PickUpContainer::InstanceTransform(), true);
        // Both rows spawn the key piece, and it is this field that makes the second behave as a
        // banana.
        p->PickUpType = c.type;
        p->DoJumpEffect(ball->transform());
        EXPECT_EQ(p->transform()->parent(), PickUpContainer::InstanceTransform());
        Seconds(0.8f);
        EXPECT_EQ(p->transform()->position(), Vector3(3.f, 0.f, 3.f)) << "the root stays put";
        EXPECT_EQ(p->gameObject()->activeSelf(), !c.returns);
        // The key has already gone back by now and its flag is still set: clearing it is left to
        // the next spawn.
        EXPECT_EQ(p->keyAnimator->GetBool("KeyJump"), c.type == PickUpType::Key);
        // Brings in the banana, which never returned by itself; the key is already parked.
        SimplePool::Despawn(p->gameObject());
    }
}

TEST_F(LevelTest, ASpawnResetsTheJumpFlags) {
    PickUp* p = SimplePool::Spawn(coin, Vector3(0.f), Quat::identity);
    p->coinAnimator->SetBool("CoinJump", true);
    SimplePool::Despawn(p->gameObject());
    PickUp* again = SimplePool::Spawn(coin, Vector3(0.f), Quat::identity);
    // Without the same object the last check would prove nothing, since a newly made coin has its
    // flag clear anyway.
    ASSERT_EQ(again, p);
    EXPECT_FALSE(again->coinAnimator->GetBool("CoinJump"));
}

// ---- Returning a level's pick-ups

enum class Op { Collect, Reset, Release };
struct ReturnCase {
    const char* name;
    std::vector<Op> ops;
    int activeAfter;  // of the 3 coins and 1 key
    // Resetting keeps the 4 entries in the list although their objects are parked, while releasing
    // empties it.
    size_t listAfter;
};

TEST_F(LevelTest, ResetAndReleaseReturnWhatIsStillOut) {
    const ReturnCase cases[] = {
        {"reset", {Op::Reset}, 0, 4},
        {"reset twice", {Op::Reset, Op::Reset}, 0, 4},
        {"release", {Op::Release}, 0, 0},
        {"all collected, then release", {Op::Collect, Op::Release}, 0, 0},
        {"collected, then reset", {Op::Collect, Op::Reset}, 0, 4},
    };
    GameObject* ball = eng().CreateGameObject("Ball");
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE(c.name);
        Levels::BaseLevel* level = Make(MakeTemplate());
        for (Op op : c.ops) {
            if (op == Op::Collect) {
                for (auto& p : level->PickUps())
                    p->DoJumpEffect(ball->transform());
                // Longer than the 0.8 seconds in which the other tests see a coin and a key
                // return, so all four are back before the next operation.
                Seconds(1.f);
                EXPECT_EQ(ActiveCount(coin) + ActiveCount(key), 0);
            } else if (op == Op::Reset) {
                level->ResetLevelPickUp();
            } else {
                level->ReleaseLevel();
            }
        }
        EXPECT_EQ(ActiveCount(coin) + ActiveCount(key), c.activeAfter);
        EXPECT_EQ(level->PickUps().size(), c.listAfter);
        // The same in each row, because the next level draws the same 3 coins and 1 key out again.
        // A piece returned by both its jump and a reset would push the count higher.
        EXPECT_EQ(SimplePool::GetStackCount(coin->gameObject()), 3);
        EXPECT_EQ(SimplePool::GetStackCount(key->gameObject()), 1);
        DestroyImmediate(level->gameObject());
    }
}

TEST_F(LevelTest, ReleaseLevelMakesItStaticLocksTheGateAndReturnsThePreviewBalls) {
    MakeGameManager();
    Levels::BaseLevel* level = Make(MakeTemplate());
    // Turns the finish trigger on first, so that finding it off later is the work of the release.
    level->SetLevelDynamic(true);
    // The pool counts by template, so this is the skin's preview object and not one of the balls
    // on show.
    GameObject* preview = skins->GetBallGraphic(0)->Preview();
    level->ReleaseLevel();
    EXPECT_FALSE(level->levelCompleteCheckBox->GetComponent<Collider>()->enabled());
    EXPECT_TRUE(level->lockGate->activeSelf());
    for (Levels::CheckPoint* cp : CheckPoints(level))
        EXPECT_EQ(cp->PreviewBall(), nullptr);
    EXPECT_EQ(SimplePool::GetStackCount(preview), 2);
}

// ---- A skin change

TEST_F(LevelTest, ChangePreviewBallSwapsEveryPreviewAndKeepsThePoolLevel) {
    Manager::GameManager* gm = MakeGameManager();
    Levels::BaseLevel* tpl = MakeTemplate();
    Levels::BaseLevel* released = Make(tpl);
    // Parks this level's two preview balls, which the level made next takes up, leaving none
    // spare. The first message must therefore make two more, four in all.
    released->ReleaseLevel();
    Levels::BaseLevel* current = Make(tpl, {0.f, 0.f, 44.f});
    CheckPoints(current)[0]->ReleaseOnCollide();
    GameObject* first = skins->GetBallGraphic(0)->Preview();
    GameObject* second = skins->GetBallGraphic(1)->Preview();

    auto previews = [&] {
        size_t n = 0;
        for (Levels::BaseLevel* level : {released, current})
            for (Levels::CheckPoint* cp : CheckPoints(level))
                n += cp->PreviewBall() != nullptr;
        // Counts across both levels; each comparison adds 0 or 1.
        return n;
    };
    for (int round = 0; round < 4; ++round) {
        MessageBroker::Default().Publish(Levels::ChangePreviewBall{});
        EXPECT_EQ(previews(), 4u) << "the released level too";
        // An empty stack means that a ball is given back before its replacement is taken. The
        // other order would make an extra ball and leave one parked.
        EXPECT_EQ(SimplePool::GetStackCount(first), 0) << "each swap reuses the one it gave back";
    }
    gm->SetBallGraphicIndex(1);
    MessageBroker::Default().Publish(Levels::ChangePreviewBall{});
    // All four checkpoints give back a ball of the old skin and take one of the new, so the old
    // skin's stack rises from 0 to 4.
    EXPECT_EQ(SimplePool::GetStackCount(first), 4);
    for (Levels::BaseLevel* level : {released, current})
        for (Levels::CheckPoint* cp : CheckPoints(level))
            EXPECT_EQ(cp->PreviewBall()->name().rfind(second->name(), 0), 0u);
    EXPECT_FALSE(CheckPoints(current)[0]->PreviewBall()->activeInHierarchy())
        << "a passed checkpoint keeps it under its hidden holder";

    gm->SetBallGraphicIndex(99);
    MessageBroker::Default().Publish(Levels::ChangePreviewBall{});
    EXPECT_EQ(previews(), 4u) << "no valid skin: nothing changes";
}

// ---- Mended faults

TEST_F(LevelTest, EnablingAgainReturnsTheEarlierPickUpsFirst) {
    Levels::BaseLevel* level = Make(MakeTemplate());
    // A copy of the list, needed because enabling the level again fills the level's own list anew.
    const auto earlier = level->PickUps();
    for (int round = 0; round < 3; ++round) {
        level->gameObject()->SetActive(false);
        level->gameObject()->SetActive(true);
        EXPECT_EQ(ActiveCount(coin), 3) << "no second set of coins";
        EXPECT_EQ(ActiveCount(key), 1);
        EXPECT_EQ(level->PickUps().size(), 4u);
    }
    EXPECT_EQ(level->PickUps()[0], earlier[0]) << "the pool hands the same ones out again";
}

TEST_F(LevelTest, AReturnNeverTakesAPickUpThePoolGaveToAnotherLevel) {
    GameObject* ball = eng().CreateGameObject("Ball");
    Levels::BaseLevel* tpl = MakeTemplate();
    Levels::BaseLevel* first = Make(tpl);
    for (auto& p : first->PickUps())
        p->DoJumpEffect(ball->transform());
    Seconds(1.f);
    Levels::BaseLevel* second = Make(tpl, {0.f, 0.f, 44.f});
    // Sets up the clash: the first level's list still names coins that the pool has since handed
    // to the second. If they were not shared, the rest would pass without testing anything.
    ASSERT_EQ(second->PickUps()[0], first->PickUps()[0]) << "the same pooled coin";

    // Goes through the ways a level gives pick-ups back: a reset, being enabled again and a
    // release. None may touch an entry that now belongs to the other level.
    first->ResetLevelPickUp();
    first->gameObject()->SetActive(false);
    first->gameObject()->SetActive(true);
    first->ReleaseLevel();
    for (auto& p : second->PickUps())
        EXPECT_TRUE(p->gameObject()->activeSelf()) << p->gameObject()->name();
    // These are the second level's coins; the set the first one took when enabled again went back
    // with its release.
    EXPECT_EQ(ActiveCount(coin), 3);
}

TEST_F(LevelTest, ResettingALevelBeforeItIsDestroyedKeepsItsPreviewBallsInThePool) {
    MakeGameManager();
    GameObject* preview = skins->GetBallGraphic(0)->Preview();
    Levels::BaseLevel* tpl = MakeTemplate();
    size_t made = 0;
    for (int round = 0; round < 3; ++round) {
        Levels::BaseLevel* level = Make(tpl);
        // Returns the preview balls as well as the pick-ups, so they are no longer under the
        // checkpoints when the level is destroyed.
        level->ResetLevelPickUp();
        EXPECT_EQ(SimplePool::GetStackCount(preview), 2);
        Destroy(level->gameObject());
        // Destroy is deferred, so a step has to run before the objects are counted.
        Step();
        made = 0;
        // Goes through the engine's whole object list, because parked balls are inactive and must
        // be counted too.
        for (auto& o : eng().objects())
            made += o->name().rfind(preview->name() + " (", 0) == 0;
        EXPECT_EQ(made, 2u) << "the same two preview balls, round after round";
    }
}

}  // namespace
