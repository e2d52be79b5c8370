/*
 * Checks how transforms combine position, rotation and scale through their parents, and how the
 * math helpers behave at their edges. Angles are in degrees. The transform tests need the engine
 * fixture because a Transform comes with a game object, while the math tests call plain functions.
 * Vectors are compared per component with a small tolerance, since rotations leave rounding
 * errors.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    Transform* p = eng().CreateGameObject("p")->transform();
    Transform* c = eng().CreateGameObject("c")->transform();
    p->SetPosition({10, 0, 0});
    p->SetRotation(Quat::Euler(0, 90, 0));
    p->SetLocalScale({2, 2, 2});
    c->SetParent(p, false);
    c->SetLocalPosition({0, 0, 1});
    // +Z of a parent turned 90 degrees about Y points along +X; scale doubles it.
    ExpectNear(c->position(), {12, 0, 0});
    ExpectNear(c->forward(), {1, 0, 0});
    // The way back undoes each part in turn: (12, 0, 0) less the parent's position is (2, 0, 0),
    // turned back it is (0, 0, 2), and halved it is (0, 0, 1).
    ExpectNear(p->InverseTransformPoint(c->position()), {0, 0, 1});
    ExpectNear(p->TransformPoint({0, 0, 1}), {12, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsOrDropsTheWorldPose) {
    Transform* p = eng().CreateGameObject("p")->transform();
    p->SetPosition({0, 5, 0});
    Transform* a = eng().CreateGameObject("a")->transform();
    a->SetPosition({1, 1, 1});
    // With true the world pose is kept and the local one recomputed, so y becomes 1 - 5 = -4. With
    // false, as for b below, the local pose is kept and the world y becomes 1 + 5 = 6.
    a->SetParent(p, true);
    ExpectNear(a->position(), {1, 1, 1});
    ExpectNear(a->localPosition(), {1, -4, 1});
    Transform* b = eng().CreateGameObject("b")->transform();
    b->SetPosition({1, 1, 1});
    b->SetParent(p, false);
    ExpectNear(b->position(), {1, 6, 1});
    EXPECT_EQ(p->childCount(), 2);
    EXPECT_EQ(p->Find("b"), b);
}

TEST_F(TransformTest, RotateInSelfAndWorldSpaceAndLookAt) {
    Transform* t = eng().CreateGameObject("t")->transform();
    t->SetRotation(Quat::Euler(0, 0, 90));  // roll: local up is now world -X
    t->Rotate({0, 90, 0}, Space::Self);     // about local up
    // Turning +Z by 90 degrees about world -X gives +Y. The same call in world space turns it
    // about +Y and gives +X, so the two results tell the spaces apart.
    ExpectNear(t->forward(), {0, 1, 0});
    Transform* w = eng().CreateGameObject("w")->transform();
    w->SetRotation(Quat::Euler(0, 0, 90));
    w->Rotate({0, 90, 0}, Space::World);  // about world up
    ExpectNear(w->forward(), {1, 0, 0});
    Transform* l = eng().CreateGameObject("l")->transform();
    l->SetPosition({1, 0, 1});
    l->LookAt(Vector3(1, 0, 5));
    ExpectNear(l->forward(), {0, 0, 1});
    l->LookAt(Vector3(-3, 0, 1));
    ExpectNear(l->forward(), {-1, 0, 0});
    ExpectNear(l->up(), {0, 1, 0});
}

TEST(MathTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {80, 170, 350}, {300, 45, 10}, {0, 270, 0}};
    for (const Vector3& e : cases) {
        Quaternion q = Quat::Euler(e);
        Quaternion back = Quat::Euler(Quat::EulerAngles(q));
        // Compares rotations and not angles, because several angle triples can describe one
        // rotation. The absolute value is needed since q and -q are the same rotation.
        EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(Quat::EulerAngles(Quat::Euler(10, 20, 30)), {10, 20, 30}, 1e-3f);
}

TEST(MathTest, ScalarHelpers) {
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.f, 0.f, 1.f), 1.f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(-5.f, 0.f, 1.f), 0.f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(0.5f, 2.f, 1.f), 2.f) << "min > max: min wins below";
    EXPECT_FLOAT_EQ(Mathf::Clamp(3.f, 2.f, 1.f), 1.f) << "min > max: max wins above";
    // The signed short way round: from 350 to 10 is +20 through 360, and the reverse is -20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.f, 10.f), 20.f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.f, 350.f), -20.f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.f, 360.f), 359.f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.f, 10.f, 3.f), 3.f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.f, 10.f, 3.f), 10.f);
    EXPECT_TRUE(Mathf::Approximately(1.f, 1.f + 1e-7f));
    // A vector this short counts as having no direction and gives zero instead of being scaled up.
    EXPECT_EQ(Normalized(Vector3(1e-6f, 0, 0)), Vector3(0.f));
    ExpectNear(Normalized(Vector3(0, 3, 4)), {0, 0.6f, 0.8f});
}

TEST(MathTest, SmoothDampConvergesWithoutOvershootAndClampsTinySmoothTimes) {
    float v = 0.f, x = 0.f;
    float maxSeen = 0.f;
    // 300 steps of 0.02 s are 6 s, or 20 smooth times, ample to settle. The velocity v is carried
    // from call to call and must be the same variable throughout.
    for (int i = 0; i < 300; ++i) {
        x = Mathf::SmoothDamp(x, 10.f, v, 0.3f, 0.02f);
        maxSeen = std::max(maxSeen, x);
    }
    EXPECT_NEAR(x, 10.f, 1e-3f);
    EXPECT_LE(maxSeen, 10.f);
    v = 0.f;
    // A smooth time of zero must not lead to a division by zero. The result has to be finite and
    // not past the target.
    float y = Mathf::SmoothDamp(0.f, 1.f, v, 0.f, 0.02f);
    EXPECT_TRUE(std::isfinite(y));
    EXPECT_LE(y, 1.f);
    float a = 350.f, av = 0.f;
    for (int i = 0; i < 300; ++i)
        a = Mathf::SmoothDampAngle(a, 10.f, av, 0.1f, Mathf::Infinity, 0.02f);
    // Compared as an angle difference, since the value may settle near 370 and not near 10.
    EXPECT_NEAR(Mathf::DeltaAngle(a, 10.f), 0.f, 1e-2f) << "turns the short way through 360";
}

}  // namespace
