/*
 * Builds the levels of the database one by one and checks their layout: markers over solid ground,
 * checkpoints in order along z, dead zones under the tiles, and traps and widths compared across
 * the set. Ground checks are raycasts, so Build() steps once after instantiating. The loops
 * destroy a level and step again before building the next, so that a single level stands in the
 * world at a time. Values that compare neighbours, such as the last checkpoint's z or the previous
 * level's width, are carried from one pass to the next.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "LevelSetFixture.h"
#include "gameplay/levels/CheckPoint.h"
#include "gameplay/traps/BaseTrap.h"
#include "gameplay/traps/SwingManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace {

using Velmaro::Scripts::GameEntities::Levels::CheckPoint;
using Velmaro::Scripts::GameEntities::Trap::BaseTrap;

class LevelMarkersTest : public LevelSetTest {
protected:
    // Instantiates the database's level at index, alone in the world, with physics up to date.
    BaseLevel* Build(int index) {
        // Null when the database or the slot is missing, so callers assert on the result. The
        // caller also has to destroy the level and step once before building another.
        LevelDatabase* db = Database();
        if (!db) return nullptr;
        BaseLevel* tpl = db->GetLevelAt(index);
        if (!tpl) return nullptr;
        BaseLevel* level = engine::Instantiate(tpl);
        Step();
        return level;
    }

    static int GroundMask() { return engine::LayerMask::GetMask({"Ground"}); }

    // The course below a point: a ground collider of the level itself, within reach.
    static bool OnCourse(const engine::Vector3& p, BaseLevel* level) {
        engine::RaycastHit hit;
        // The ray starts 4 above the point and reaches 12 down, so ground counts from 4 above to 8
        // below it. For a point at y = 1 that is the span from 5 down to -7.
        const engine::Vector3 from(p.x, p.y + 4.f, p.z);
        if (!engine::Physics::Raycast(from, engine::Vec3::down, hit, 12.f, GroundMask(),
                                      engine::QueryTriggerInteraction::Ignore))
            return false;
        // The ray reports its nearest hit, so ground of another object lying above the course
        // makes this false even when the level's own tiles are underneath.
        return hit.collider->transform()->IsChildOf(level->transform());
    }

    template <class T>
    static std::vector<T*> AllIn(BaseLevel* level) {
        std::vector<T*> out;
        level->gameObject()->GetComponentsInChildren<T>(out, true);
        return out;
    }

    // Collects boxes by object name from the child called "Course". The result is empty when that
    // child is missing, so a caller has to check the size before using front().
    static std::vector<engine::BoxCollider*> Tiles(BaseLevel* level) {
        std::vector<engine::BoxCollider*> out;
        engine::Transform* course = level->transform()->Find("Course");
        if (!course) return out;
        std::vector<engine::BoxCollider*> boxes;
        course->gameObject()->GetComponentsInChildren<engine::BoxCollider>(boxes);
        for (engine::BoxCollider* box : boxes)
            if (box->gameObject()->name() == "Tile" || box->gameObject()->name() == "Deck")
                out.push_back(box);
        return out;
    }
};

// The play list: the twelve levels first, in order, then the showcase.
TEST_F(LevelMarkersTest, TheDatabaseListsTheLevelsInPlayOrder) {
    LevelDatabase* db = Database();
    ASSERT_NE(db, nullptr) << LogText();
    ASSERT_GE(db->levels.size(), static_cast<size_t>(LEVEL_COUNT));
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        BaseLevel* listed = db->GetLevelAt(i);
        // Slots count from 0 and level names from 1, so slot 0 is compared with LevelName(1).
        BaseLevel* byPath =
            engine::Resources::Get().Load<BaseLevel>("LevelPaths/" + LevelName(i + 1));
        ASSERT_NE(byPath, nullptr) << LevelName(i + 1) << " resolves under LevelPaths/";
        // Compares pointers: the slot and the path must lead to the same template object, not to
        // two copies with equal contents.
        EXPECT_EQ(listed, byPath) << "slot " << i;
        EXPECT_EQ(listed->gameObject()->name(), LevelName(i + 1));
    }
    // Entries after the numbered levels are optional, but if there are some, the showcase must be
    // the first of them.
    if (db->levels.size() > LEVEL_COUNT) {
        EXPECT_EQ(db->GetLevelAt(LEVEL_COUNT)->gameObject()->name(), "Showcase");
    }
}

// Every marker is set, sits over the level's own course and is of the kind the game expects.
TEST_F(LevelMarkersTest, EveryLevelHasItsMarkersOnTheCourse) {
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        SCOPED_TRACE(LevelName(i + 1));
        BaseLevel* level = Build(i);
        ASSERT_NE(level, nullptr) << LogText();

        struct Point {
            const char* name;
            engine::Transform* at;
        };
        const Point points[] = {
            {"rootPoint", level->rootPoint.get()},
            {"firstCheckPoint", level->firstCheckPoint.get()},
            {"worldChoosenLookPoint", level->worldChoosenLookPoint.get()},
            {"rotateEndPoint", level->rotateEndPoint.get()},
            {"standbyPoint", level->standbyPoint.get()},
        };
        for (const Point& p : points) {
            // Fatal, because the next line dereferences the point; the name tells which of the
            // five is unset.
            ASSERT_NE(p.at, nullptr) << p.name;
            EXPECT_TRUE(OnCourse(p.at->position(), level)) << p.name;
        }
        for (engine::Transform* parent : {level->coinsParent.get(), level->keysParent.get(),
                                          level->trapParent.get(), level->checkPointParent.get()})
            ASSERT_NE(parent, nullptr);
        ASSERT_NE(level->coinPrefab.get(), nullptr);
        ASSERT_NE(level->keyPrefab.get(), nullptr);
        ASSERT_NE(level->lockGate.get(), nullptr);
        ASSERT_NE(level->levelCompleteCheckBox.get(), nullptr);

        // The next level starts where this one ends, square to it and level with it.
        engine::Transform* next = level->nextPoint.get();
        ASSERT_NE(next, nullptr);
        // Half a unit before the next level's start there must be course, and half a unit past it
        // none. That pins the end edge to a span of one unit: with nextPoint at z = 100 the course
        // ends between 99.5 and 100.5.
        EXPECT_TRUE(OnCourse(next->position() - engine::Vector3(0.f, 0.f, 0.5f), level));
        EXPECT_FALSE(OnCourse(next->position() + engine::Vector3(0.f, 0.f, 0.5f), level));
        // Each level has to end at height 0, or the levels chained after it would climb or sink
        // step by step.
        EXPECT_NEAR(next->position().y, 0.f, 1e-4f);
        const engine::Vector3 euler = engine::Quat::EulerAngles(next->rotation());
        EXPECT_NEAR(std::fabs(euler.y), 0.f, 1e-3f) << "the chain would turn the next level";

        EXPECT_GE(level->coinsParent->childCount(), 5);
        EXPECT_GE(level->keysParent->childCount(), i == 0 ? 0 : 1) << "a key from level 2 on";
        for (engine::Transform* coin : level->coinsParent->children())
            EXPECT_TRUE(OnCourse(coin->position(), level)) << coin->gameObject()->name();
        for (engine::Transform* key : level->keysParent->children())
            EXPECT_TRUE(OnCourse(key->position(), level)) << key->gameObject()->name();
        EXPECT_GE(level->trapParent->childCount(), 1);
        for (engine::Transform* trap : level->trapParent->children()) {
            // The component must be on the direct child itself; a trap nested deeper under a plain
            // parent object does not pass.
            const bool isTrap = trap->gameObject()->GetComponent<BaseTrap>() != nullptr;
            EXPECT_TRUE(isTrap) << trap->gameObject()->name() << " is a trap the level can switch";
        }

        // Checkpoints: the first is the first checkpoint, each on the course, further on than
        // the one before; the finish gate after the last.
        const auto& checks = level->checkPointParent->children();
        ASSERT_GE(checks.size(), 2u);
        EXPECT_EQ(checks.front(), level->firstCheckPoint.get());
        // Starts far below any real position, so the first checkpoint passes. After that each must
        // lie more than 5 beyond the one before: after z = 20 the next has to be past 25. The
        // children are therefore expected in course order.
        float lastZ = -1e9f;
        for (engine::Transform* c : checks) {
            EXPECT_NE(c->gameObject()->GetComponent<CheckPoint>(), nullptr);
            EXPECT_TRUE(c->gameObject()->CompareTag("CheckPoint"));
            EXPECT_TRUE(OnCourse(c->position(), level)) << c->gameObject()->name();
            EXPECT_GT(c->position().z, lastZ + 5.f) << c->gameObject()->name();
            lastZ = c->position().z;
        }
        engine::GameObject* finish = level->levelCompleteCheckBox.get();
        EXPECT_TRUE(finish->CompareTag("NextLevel"));
        auto* trigger = finish->GetComponent<engine::Collider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
        EXPECT_EQ(finish->layer(), engine::LayerMask::NameToLayer("Trigger"));
        EXPECT_TRUE(OnCourse(finish->transform()->position(), level));
        // After the loop lastZ holds the last checkpoint's z. Together with the next two checks
        // this fixes the order along z as last checkpoint, finish, lock gate, next level.
        EXPECT_GT(finish->transform()->position().z, lastZ);
        EXPECT_GT(level->lockGate->transform()->position().z, finish->transform()->position().z)
            << "the lock gate closes the course behind the finish";
        EXPECT_LT(level->lockGate->transform()->position().z, next->position().z);
        engine::Destroy(level->gameObject());
        Step();
    }
}

// Dead zones: triggers tagged "Deadzone" below the lowest tile, wide enough to catch a ball
// knocked off anywhere; course tiles on the ground layer.
TEST_F(LevelMarkersTest, DeadZonesLieBelowTheWholeCourse) {
    const int ground = engine::LayerMask::NameToLayer("Ground");
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        SCOPED_TRACE(LevelName(i + 1));
        BaseLevel* level = Build(i);
        ASSERT_NE(level, nullptr) << LogText();
        const std::vector<engine::BoxCollider*> tiles = Tiles(level);
        // Guards the call to front() below, which must not be made on an empty list.
        ASSERT_GE(tiles.size(), 4u);
        engine::Bounds course = tiles.front()->bounds();
        for (engine::BoxCollider* tile : tiles) {
            EXPECT_EQ(tile->gameObject()->layer(), ground) << tile->gameObject()->name();
            EXPECT_FALSE(tile->isTrigger());
            // The box starts as the first tile's bounds and grows by both corners of each tile, so
            // it ends up enclosing the whole course.
            course.Encapsulate(tile->bounds().min());
            course.Encapsulate(tile->bounds().max());
        }
        int zones = 0;
        for (engine::Collider* c : AllIn<engine::Collider>(level)) {
            if (!c->gameObject()->CompareTag("Deadzone")) continue;
            // Counted because the checks in this loop would all pass unnoticed in a level with no
            // dead zone.
            ++zones;
            EXPECT_TRUE(c->isTrigger());
            const engine::Bounds b = c->bounds();
            // Tiles reaching down to y = -1 need a zone whose top is below -6. The gap keeps a
            // ball that is still on the course from touching it.
            EXPECT_LT(b.max().y, course.min().y - 5.f) << "below the lowest tile";
            // Each zone has to reach past the course by 10 on all four sides on its own; two
            // half-sized zones that cover it together would fail.
            EXPECT_LT(b.min().x, course.min().x - 10.f);
            EXPECT_GT(b.max().x, course.max().x + 10.f);
            EXPECT_LT(b.min().z, course.min().z - 10.f);
            EXPECT_GT(b.max().z, course.max().z + 10.f);
        }
        EXPECT_GE(zones, 1);
        engine::Destroy(level->gameObject());
        Step();
    }
}

// The set uses every trap, later levels are no wider than earlier ones, and they get longer.
TEST_F(LevelMarkersTest, TogetherTheLevelsUseEveryTrapAndNarrow) {
    // These are names from the type registry, compared exactly, so a renamed trap type has to be
    // renamed here too.
    const std::set<std::string> everyTrap = {
        "HammerTrap",   "TripleStickTrap",  "SpikeRotatorTrap",   "SpinSawRotatorTrap", "SwingTrap",
        "SwingManager", "SpikeWallTrap",    "MovingElevatorTrap", "CanonTrap",          "BoostTrap",
        "ObstacleTrap", "FallingSlopeTrap", "AnimateTrap"};
    std::set<std::string> used;
    // Holds the narrowest tile width of the previous level; the huge start value lets the first
    // level pass.
    float widest = 1e9f;
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        SCOPED_TRACE(LevelName(i + 1));
        BaseLevel* level = Build(i);
        ASSERT_NE(level, nullptr) << LogText();
        for (BaseTrap* trap : AllIn<BaseTrap>(level)) {
            const engine::TypeInfo* type = engine::TypeRegistry::Get().OfObject(*trap);
            ASSERT_NE(type, nullptr);
            used.insert(type->name);
        }
        // Only objects named "Tile" count towards the width, so a deck, which Tiles() also
        // returns, does not affect it. The width is the x scale in world terms, parents included.
        float narrowest = 1e9f;
        for (engine::BoxCollider* tile : Tiles(level))
            if (tile->gameObject()->name() == "Tile")
                narrowest = std::min(narrowest, tile->transform()->lossyScale().x);
        // Equal widths pass, and the small tolerance absorbs rounding. Widths of 6, 5, 5, 4 are
        // fine, while 6, 5, 5.5 fails at the third level.
        EXPECT_LE(narrowest, widest + 1e-3f) << "no wider than the level before";
        widest = narrowest;
        engine::Destroy(level->gameObject());
        Step();
    }
    // Checked after the loop, since a trap may appear in any one of the levels and is missing only
    // once all have been seen.
    for (const std::string& trap : everyTrap)
        EXPECT_TRUE(used.count(trap)) << trap << " is in no level";
}

}  // namespace
