/*
 * Dresses a ball built by hand from two parts, a static and a rolling one, and checks the meshes,
 * materials and decorations BallGraphics puts on them. Skin makes a skin of distinct objects kept
 * alive by the fixture; InitGraphic wears it, InitRandomGraphics picks one from a database, and
 * ShownOn counts the decorations showing on a part. Replaced decorations linger until the frame is
 * over, so what hangs on a part before a Step can differ from what is left after it. The last test
 * runs the shipped database instead.
 */
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "gameplay/GameplayTypes.h"
#include "gameplay/entities/BallGraphics.h"
#include "gameplay/entities/BaseBallDecoration.h"
#include "platform/core/Random.h"
#include "platform/data/Resources.h"
#include "support/EngineFixture.h"

using namespace Velmaro::Scripts::GameEntities;
using Velmaro::Scripts::GameEntities::Database::BallGraphicDatabase;

namespace {

// The ball's controller type comes with the player ball; a handle of the same shape to any
// component stands in for it, since these tests only pass it along and compare it.
engine::Ref<Player::BallController> ControllerHandle(engine::Component* c) {
    // Copies the bytes of one handle into another type, which the static_assert allows only while
    // both have the same size and plain copying is enough. The result may be passed on or compared
    // by id, but not followed: the object behind it is no BallController.
    engine::Ref<engine::Component> any(c);
    engine::Ref<Player::BallController> out;
    static_assert(sizeof(any) == sizeof(out) && std::is_trivially_copyable_v<decltype(any)>);
    std::memcpy(static_cast<void*>(&out), &any, sizeof(out));
    return out;
}

class BallGraphicsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameplayTypes();
        ballObject = eng().CreateGameObject("Ball");
        graphics = ballObject->AddComponent<BallGraphics>();
        graphics->ballMesh = Part("StaticPart", &staticRenderer);
        graphics->rollableMesh = Part("RollablePart", &rollRenderer);
        graphics->ballRenderer = staticRenderer;
        graphics->rollableRenderer = rollRenderer;
        // Away from the origin, so a decoration left at the world's origin fails the anchor test.
        ballObject->transform()->SetPosition({3, 1, -2});
    }
    engine::MeshFilter* Part(const char* name, engine::MeshRenderer** renderer) {
        engine::GameObject* go = eng().CreateGameObject(name);
        go->transform()->SetParent(ballObject->transform(), false);
        *renderer = go->AddComponent<engine::MeshRenderer>();
        return go->AddComponent<engine::MeshFilter>();
    }
    // A decoration template: a detached tree whose child carries the decoration component.
    engine::GameObject* DecorationTemplate(const char* name) {
        engine::GameObject* root = eng().CreateGameObject(name, true);
        engine::GameObject* child = eng().CreateGameObject("Piece", true);
        child->transform()->SetParent(root->transform(), false);
        child->AddComponent<BaseBallDecoration>();
        // A turn of its own, so the anchor test can tell whether a spawned decoration drops it.
        root->transform()->SetLocalEulerAngles({30, 60, 0});
        return root;
    }
    // Two meshes and two materials, each its own object, so a swapped assignment shows up as a
    // different pointer. The skin holds plain pointers; ownership lies with owned_.
    BallGraphicProperty Skin(const char* name, bool decorated = true) {
        BallGraphicProperty p;
        p.name = name;
        p.rollablePart = Keep(std::make_unique<engine::Mesh>());
        p.staticPart = Keep(std::make_unique<engine::Mesh>());
        p.material = Keep(std::make_unique<engine::Material>());
        p.rollableMaterial = Keep(std::make_unique<engine::Material>());
        if (decorated) {
            p.decorateStaticObject = DecorationTemplate("Static");
            p.decorateRollableObject = DecorationTemplate("Rollable");
            p.decorateStaticObjectUI = DecorationTemplate("StaticUI");
            p.decorateRollableObjectUI = DecorationTemplate("RollableUI");
        }
        return p;
    }
    template <class T>
    T* Keep(std::unique_ptr<T> o) {
        T* raw = o.get();
        owned_.push_back(std::move(o));
        return raw;
    }
    // Active children under a part: the decorations showing there now.
    static int ShownOn(engine::MeshFilter* part) {
        // Destroy takes effect later in the frame, so until then a replaced decoration is still a
        // child; it is told apart by being inactive or marked for destruction.
        int n = 0;
        for (engine::Transform* c : part->transform()->children())
            if (c->gameObject()->activeSelf() && !c->gameObject()->IsDestroying()) ++n;
        return n;
    }

    engine::GameObject* ballObject = nullptr;
    BallGraphics* graphics = nullptr;
    engine::MeshRenderer* staticRenderer = nullptr;
    engine::MeshRenderer* rollRenderer = nullptr;

private:
    std::vector<std::unique_ptr<engine::Object>> owned_;
};

// The static part wears rollableMaterial and the rolling part material, against what the names
// suggest. Other tests here rely on it when they recognise a skin by rollRenderer's material.
TEST_F(BallGraphicsTest, MeshesAndMaterialsGoCrosswise) {
    BallGraphicProperty skin = Skin("Ruby", false);
    graphics->InitGraphic(&skin);
    EXPECT_EQ(graphics->rollableMesh->mesh(), skin.RollablePart());
    EXPECT_EQ(graphics->ballMesh->mesh(), skin.StaticPart());
    EXPECT_EQ(rollRenderer->sharedMaterial(), skin.Material()) << "rolling part takes material";
    EXPECT_EQ(staticRenderer->sharedMaterial(), skin.RollableMaterial());
}

// A null skin is ignored altogether: even the decorations stay, where a real skin would replace
// them.
TEST_F(BallGraphicsTest, NoneLeavesTheBallAlone) {
    BallGraphicProperty skin = Skin("Ruby");
    graphics->InitGraphic(&skin);
    engine::GameObject* shown = graphics->staticDecorateObject.get();
    graphics->InitGraphic(nullptr);
    EXPECT_EQ(graphics->rollableMesh->mesh(), skin.RollablePart());
    EXPECT_EQ(graphics->staticDecorateObject.get(), shown);
}

struct FlagCase {
    bool staticPlay, dynamicPlay, staticUI, dynamicUI;
};

// One BallGraphics goes through all five cases, so a flag turned off must also remove what the
// case before left: after the first case the second expects no decorations at all. Play and UI
// decorations share a part, so with every flag on each part shows two.
TEST_F(BallGraphicsTest, EachFlagSpawnsItsDecoration) {
    const FlagCase cases[] = {{true, true, false, false},
                              {false, false, false, false},
                              {false, false, true, true},
                              {true, false, false, true},
                              {true, true, true, true}};
    BallGraphicProperty skin = Skin("Horned");
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.staticPlay << c.dynamicPlay << c.staticUI << c.dynamicUI);
        graphics->isSpawnStaticDecorate = c.staticPlay;
        graphics->isSpawnDynamicDecorate = c.dynamicPlay;
        graphics->isSpawnStaticDecorateUI = c.staticUI;
        graphics->isSpawnDynamicDecorateUI = c.dynamicUI;
        graphics->InitGraphic(&skin);
        Step();
        EXPECT_EQ(static_cast<bool>(graphics->staticDecorateObject), c.staticPlay);
        EXPECT_EQ(static_cast<bool>(graphics->dynamicDecorateObject), c.dynamicPlay);
        EXPECT_EQ(static_cast<bool>(graphics->staticDecorateObjectUI), c.staticUI);
        EXPECT_EQ(static_cast<bool>(graphics->dynamicDecorateObjectUI), c.dynamicUI);
        EXPECT_EQ(ShownOn(graphics->ballMesh.get()), c.staticPlay + c.staticUI);
        EXPECT_EQ(ShownOn(graphics->rollableMesh.get()), c.dynamicPlay + c.dynamicUI);
        // Meshes and materials come whatever the flags say.
        EXPECT_EQ(graphics->rollableMesh->mesh(), skin.RollablePart());
    }
}

// Three skins in one frame with no Step between, so the earlier sets may still be waiting to be
// destroyed when the third is counted.
TEST_F(BallGraphicsTest, ReskinningTwiceLeavesOneSet) {
    BallGraphicProperty first = Skin("First");
    BallGraphicProperty second = Skin("Second");
    graphics->InitGraphic(&first);
    graphics->InitGraphic(&second);
    graphics->InitGraphic(&first);
    // One set shows at once, in the same frame, before the old ones are gone.
    EXPECT_EQ(ShownOn(graphics->ballMesh.get()), 1);
    EXPECT_EQ(ShownOn(graphics->rollableMesh.get()), 1);
    Step();
    // childCount includes hidden children, so this also proves that the old sets are really gone
    // and not just switched off.
    EXPECT_EQ(graphics->ballMesh->transform()->childCount(), 1);
    EXPECT_EQ(graphics->rollableMesh->transform()->childCount(), 1);
    ASSERT_TRUE(graphics->staticDecorateObject);
    EXPECT_EQ(graphics->staticDecorateObject->transform()->parent(),
              graphics->ballMesh->transform());
}

// The anchor itself is turned by 45 degrees and carries the decoration along; only the template's
// own (30, 60, 0) is dropped, which leaves the local rotation at identity.
TEST_F(BallGraphicsTest, DecorationSitsOnItsAnchorWithNoTurnOfItsOwn) {
    graphics->ballMesh->transform()->SetLocalEulerAngles({0, 45, 0});
    BallGraphicProperty skin = Skin("Crowned");
    graphics->InitGraphic(&skin);
    engine::Transform* t = graphics->staticDecorateObject->transform();
    EXPECT_EQ(t->parent(), graphics->ballMesh->transform());
    EXPECT_NEAR(glm::distance(t->position(), graphics->ballMesh->transform()->position()), 0.f,
                1e-5f);
    const engine::Quaternion r = t->localRotation();
    // w is the cosine of half the angle, 1 for no turn; -1 is the same rotation, hence the abs.
    EXPECT_NEAR(std::abs(r.w), 1.f, 1e-5f);
}

TEST_F(BallGraphicsTest, DecorationsDestroyedElsewhereAreNotTouched) {
    BallGraphicProperty skin = Skin("Winged");
    graphics->InitGraphic(&skin);
    engine::Destroy(graphics->staticDecorateObject.get());
    engine::Destroy(graphics->dynamicDecorateObject.get());
    Step();
    EXPECT_FALSE(graphics->staticDecorateObject) << "a weak hold reads none once gone";
    // Both decorations are gone by now, so clearing must cope with empty holds.
    graphics->ClearDecorate();
    graphics->InitGraphic(&skin);
    Step();
    EXPECT_EQ(ShownOn(graphics->ballMesh.get()), 1);
}

TEST_F(BallGraphicsTest, NewDecorationsAreLinkedToTheKnownBall) {
    engine::Component* ball = ballObject->transform();
    BallGraphicProperty skin = Skin("Winged");
    graphics->InitGraphic(&skin);
    auto firstWing = graphics->staticDecorateObject->GetComponentInChildren<BaseBallDecoration>();
    ASSERT_NE(firstWing, nullptr);
    EXPECT_FALSE(firstWing->ballController) << "no ball known yet";

    // The ball links the decoration it finds when it is enabled; a re-skin (the shop preview)
    // must carry that link over to the new decoration.
    firstWing->InitController(ControllerHandle(ball));
    // Only the static decoration was linked by hand, yet both new ones must come out linked, the
    // rolling one included.
    graphics->InitGraphic(&skin);
    auto secondWing = graphics->staticDecorateObject->GetComponentInChildren<BaseBallDecoration>();
    ASSERT_NE(secondWing, nullptr);
    ASSERT_NE(secondWing, firstWing);
    EXPECT_EQ(secondWing->ballController.id(), ball->GetInstanceID());
    auto rolling = graphics->dynamicDecorateObject->GetComponentInChildren<BaseBallDecoration>();
    EXPECT_EQ(rolling->ballController.id(), ball->GetInstanceID());

    // A ball that says so up front links every decoration from the first skin on.
    engine::GameObject* other = eng().CreateGameObject("Other");
    auto* otherGraphics = other->AddComponent<BallGraphics>();
    // Shares the first ball's anchor but gets no rolling part or renderers, so InitGraphic has to
    // cope with those being unset. Comparing with the other object's id shows that the link comes
    // from its own SetBallController.
    otherGraphics->ballMesh = graphics->ballMesh;
    otherGraphics->SetBallController(ControllerHandle(other->transform()));
    otherGraphics->InitGraphic(&skin);
    auto linked = otherGraphics->staticDecorateObject->GetComponentInChildren<BaseBallDecoration>();
    EXPECT_EQ(linked->ballController.id(), other->transform()->GetInstanceID());
}

struct RandomCase {
    int skins;
    int avoid;
};

// The avoided index must not turn up and every other one must. With a single skin there is nothing
// else to wear, so index 0 is used though it is avoided; 99 and -1 match no skin, so all four
// appear.
TEST_F(BallGraphicsTest, RandomSkinAvoidsTheGivenIndex) {
    const RandomCase cases[] = {{1, 0}, {3, 1}, {3, 2}, {4, 99}, {4, -1}};
    // A fixed seed makes the draws the same on each run, so the check that every allowed skin was
    // seen can't fail now and then.
    engine::Random::InitState(11);
    for (const RandomCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.skins << " skins, avoid " << c.avoid);
        BallGraphicDatabase db;
        for (int i = 0; i < c.skins; ++i)
            db.graphicProperties.push_back(Skin("Skin", false));
        graphics->graphicDatabase = &db;
        std::vector<bool> seen(static_cast<size_t>(c.skins), false);
        for (int n = 0; n < 60; ++n) {
            graphics->InitRandomGraphics(c.avoid);
            int worn = -1;
            for (int i = 0; i < c.skins; ++i)
                if (rollRenderer->sharedMaterial() == db.graphicProperties[i].Material()) worn = i;
            ASSERT_GE(worn, 0);
            seen[static_cast<size_t>(worn)] = true;
        }
        for (int i = 0; i < c.skins; ++i)
            EXPECT_EQ(seen[static_cast<size_t>(i)], c.skins == 1 || i != c.avoid) << i;
        // db ends with this pass of the loop, so the pointer to it must go first.
        graphics->graphicDatabase = nullptr;
    }
}

// No database and an empty one differ: the first changes nothing, the second still clears the
// decorations.
TEST_F(BallGraphicsTest, RandomSkinWithoutAUsableDatabaseChangesNothingBadly) {
    BallGraphicProperty skin = Skin("Kept");
    graphics->InitGraphic(&skin);
    graphics->InitRandomGraphics(0);  // no database: nothing happens
    EXPECT_TRUE(graphics->staticDecorateObject);
    BallGraphicDatabase empty;
    graphics->graphicDatabase = &empty;
    graphics->InitRandomGraphics(0);  // empty: decorations go, meshes stay, nothing divides by 0
    EXPECT_FALSE(graphics->staticDecorateObject);
    EXPECT_EQ(graphics->rollableMesh->mesh(), skin.RollablePart());
}

TEST_F(BallGraphicsTest, EveryShippedSkinDressesABall) {
    auto* db = engine::Resources::Get().Load<BallGraphicDatabase>("database/BallGraphicDatabase");
    ASSERT_NE(db, nullptr);
    for (int i = 0; i < db->Size(); ++i) {
        SCOPED_TRACE(i);
        const BallGraphicProperty* skin = db->GetBallGraphic(i);
        ASSERT_NE(skin, nullptr);
        graphics->InitGraphic(skin);
        EXPECT_EQ(rollRenderer->sharedMaterial(), skin->Material());
        // Checks both ways: a skin without a static decoration must also clear the one worn before
        // it.
        EXPECT_EQ(static_cast<bool>(graphics->staticDecorateObject),
                  skin->DecorateStaticObject() != nullptr);
        auto* preview = skin->Preview()->GetComponent<BallGraphics>();
        ASSERT_NE(preview, nullptr) << "the preview carries the ball graphics";
        ASSERT_TRUE(preview->rollableRenderer);
        EXPECT_EQ(preview->rollableRenderer->sharedMaterial(), skin->Material())
            << "the preview is dressed as the skin";
    }
    Step();
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));
}

}  // namespace
