/*
 * Steps rigid bodies through a simulated world and compares their motion with closed-form results:
 * rolling, force modes, drag, free fall, fast impacts and riders on moving platforms. Other tests
 * cover how body poses and transforms keep in step, how child colliders join a body, sleeping, a
 * stopped clock and rejected input. A fixed step is 0.02 s, so 50 steps make a second, and many
 * expected numbers rest on that. Tests that loop over cases destroy their objects at the end of a
 * pass, so one case cannot collide with the next.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {

// Rolling without slipping on a slope: a = 5/7 g sin(theta) for a solid ball.
TEST_F(PhysicsTest, BallRollsDownSlopeAtFiveSeventhsGSinTheta) {
    const float angle = 20.f;
    StaticBox("Slope", Vector3(0.f), Vector3(60.f, 1.f, 10.f), Vector3(0, 0, angle));
    Quaternion tilt = Quat::Euler(0, 0, angle);
    Vector3 up = tilt * Vec3::up;
    Vector3 downhill = Normalized(ProjectOnPlane(Vec3::down, up));
    // Half the slab's thickness plus the radius is 1.0, so the ball starts 0.01 above the surface
    // and does not begin inside it.
    Rigidbody* ball = Ball("Ball", up * 1.01f);
    ball->SetAngularDrag(0.f);
    // The limit is raised so that it cannot hold back the spin. At about 2.9 m/s a ball of radius
    // 0.5 already turns at 5.8 rad/s.
    ball->SetMaxAngularVelocity(1000.f);

    host->Step(10);  // settle onto the surface
    // The gain is taken between two readings, so whatever speed the ball picked up while settling
    // cancels out.
    float v0 = glm::dot(ball->velocity(), downhill);
    host->Step(50);  // one second
    float v1 = glm::dot(ball->velocity(), downhill);

    // For 20 degrees this is 5/7 * 9.81 * 0.342, about 2.40 m/s gained in the second; sliding
    // without friction would give about 3.36, well outside the 5 percent.
    float expected = 5.f / 7.f * 9.81f * std::sin(angle * Mathf::Deg2Rad);
    EXPECT_NEAR(v1 - v0, expected, expected * 0.05f);
    // Rolling, not sliding: the surface speed of the ball matches its speed.
    EXPECT_NEAR(glm::length(ball->angularVelocity()) * 0.5f, glm::length(ball->velocity()),
                0.05f * glm::length(ball->velocity()));
    // The transform follows the body.
    EXPECT_LT(Distance(ball->transform()->position(), ball->position()), 1e-4f);
}

struct ModeCase {
    ForceMode mode;
    float linear;   // velocity change from AddForce(10 along x), mass 2
    float angular;  // angular velocity change from AddTorque(1 about y), inertia 0.2
};

// One step of 0.02 s on a ball of mass 2 and radius 0.5 (inertia 2/5 m r^2 = 0.2).
TEST_F(PhysicsTest, ForceModesChangeVelocityByTheirRule) {
    // Mass or inertia divides in Force and Impulse, and the step length multiplies in Force and
    // Acceleration. A push of 10 on mass 2 thus gives 0.1, 0.2, 5 and 10 m/s in table order.
    const ModeCase cases[] = {
        {ForceMode::Force, 10.f / 2.f * 0.02f, 1.f / 0.2f * 0.02f},
        {ForceMode::Acceleration, 10.f * 0.02f, 1.f * 0.02f},
        {ForceMode::Impulse, 10.f / 2.f, 1.f / 0.2f},
        {ForceMode::VelocityChange, 10.f, 1.f},
    };
    float x = 0.f;
    for (const ModeCase& c : cases) {
        Rigidbody* rb = Ball("Ball", Vector3(x += 5.f, 0, 0), 0.5f, 2.f);
        // Gravity and angular drag are off so that the force and torque are what changes the
        // velocities in the single step.
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0.f);
        rb->AddForce(Vector3(10, 0, 0), c.mode);
        rb->AddTorque(Vector3(0, 1, 0), c.mode);
        host->Step(1);
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_NEAR(rb->velocity().x, c.linear, c.linear * 1e-3f);
        EXPECT_NEAR(rb->angularVelocity().y, c.angular, c.angular * 1e-2f);
        EXPECT_NEAR(rb->velocity().y, 0.f, 1e-6f);
        engine->DestroyImmediate(rb->gameObject());
    }
}

TEST_F(PhysicsTest, DragGravityAndConstraints) {
    // Four bodies 5 apart on x share one run of a second, and each differs from a plain falling
    // ball in its own settings.
    Rigidbody* falling = Ball("Falling", Vector3(0, 100, 0));
    Rigidbody* floating = Ball("Floating", Vector3(5, 100, 0));
    floating->SetUseGravity(false);
    Rigidbody* dragged = Ball("Dragged", Vector3(10, 100, 0));
    dragged->SetUseGravity(false);
    dragged->SetDrag(5.f);
    dragged->SetVelocity(Vector3(10, 0, 0));
    Rigidbody* frozen = Ball("Frozen", Vector3(15, 100, 0));
    frozen->SetConstraints(RigidbodyConstraints::FreezePositionY);

    host->Step(50);
    EXPECT_NEAR(falling->velocity().y, -9.81f, 0.01f);
    // The closed form gives a drop of 4.905. Updating velocity before position in steps of 0.02
    // gives about 5.00 instead, so the tolerance of 0.15 has to leave room for the integration
    // scheme.
    EXPECT_NEAR(falling->transform()->position().y, 100.f - 0.5f * 9.81f, 0.15f);
    EXPECT_EQ(floating->velocity(), Vector3(0.f));
    // v *= 1 / (1 + drag dt) each step.
    EXPECT_NEAR(dragged->velocity().x, 10.f * std::pow(1.f / 1.1f, 50.f), 1e-3f);
    // Gravity is still on for this body, so the constraint alone holds its height.
    EXPECT_NEAR(frozen->transform()->position().y, 100.f, 1e-4f);
}

// At 60 m/s a ball covers 1.2 per step, while the wall is 0.2 thick. From -3 the end positions
// would be -1.8, -0.6 and 0.6, so checking overlap just at the end of a step would miss the wall;
// the path between steps must be tested.
TEST_F(PhysicsTest, SixtyMetresPerSecondDoNotPassAThinWall) {
    const float radii[] = {0.5f, 0.25f, 0.1f};
    for (float r : radii) {
        SCOPED_TRACE(r);
        GameObject* wall = StaticBox("Wall", Vector3(0, 0, 0), Vector3(0.2f, 5.f, 5.f));
        Rigidbody* ball = Ball("Bullet", Vector3(-3.f, 0, 0), r);
        ball->SetUseGravity(false);
        ball->SetVelocity(Vector3(60.f, 0, 0));
        // The furthest x is tracked after each step, because a ball that went through and came
        // back would pass a check of the final position alone.
        float maxX = -10.f;
        for (int i = 0; i < 30; ++i) {
            host->Step(1);
            maxX = std::max(maxX, ball->transform()->position().x);
        }
        EXPECT_LT(maxX, 0.1f);
        EXPECT_LT(ball->transform()->position().x, 0.f);
        engine->DestroyImmediate(ball->gameObject());
        engine->DestroyImmediate(wall);
    }
}

// Moves a kinematic body by MovePosition each fixed step, speeding up over the first second.
struct Mover : Component {
    Rigidbody* body = nullptr;
    Vector3 speed{0.f};
    float t = 0.f;
    void FixedUpdate() override {
        t += 0.02f;
        body->MovePosition(body->position() + speed * std::min(t, 1.f) * 0.02f);
    }
};

// An elevator lifts and lowers a ball; a sideways platform carries a crate by friction.
TEST_F(PhysicsTest, KinematicPlatformCarriesWhatRestsOnIt) {
    // The downward case gains 2 m/s each second, less than gravity, so the ball can stay in
    // contact without being pulled. The cases with sideways motion use a crate, since a ball would
    // roll instead of being carried.
    struct Case {
        bool ball;
        Vector3 speed;
    } cases[] = {{true, Vector3(0, 3, 0)},
                 {true, Vector3(0, -2, 0)},
                 {false, Vector3(2, 0, 0)},
                 {false, Vector3(1.5f, 1, -1.5f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed.x << " " << c.speed.y << " " << c.speed.z);
        GameObject* platform = StaticBox("Platform", Vector3(0.f), Vector3(8, 0.5f, 8));
        auto* body = platform->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        // The platform's top is at 0.25 and both rider shapes reach 0.5 below their centre, so
        // 0.76 leaves a gap of 0.01 to settle.
        Rigidbody* rider = Ball("Rider", Vector3(0, 0.76f, 0));
        if (!c.ball) {
            // The sphere is removed at once, before the box is added, so the rider never steps
            // with both shapes.
            engine->DestroyImmediate(rider->GetComponent<SphereCollider>());
            rider->gameObject()->AddComponent<BoxCollider>();
        }
        host->Step(25);  // settle
        Vector3 start = rider->transform()->position();
        auto* mover = platform->AddComponent<Mover>();
        mover->body = body;
        mover->speed = c.speed;
        host->Step(100);
        Vector3 moved = platform->transform()->position();
        // The mover starts one frame late: 49 steps of ramp, then 50 at full speed.
        EXPECT_NEAR(Distance(moved, c.speed * 1.49f), 0.f, 0.01f);
        Vector3 rode = rider->transform()->position() - start;
        EXPECT_NEAR(Distance(rode, moved), 0.f, 0.06f);
        // The platform is at full speed by now, so a rider at rest on it must share its velocity,
        // not just its displacement.
        EXPECT_NEAR(glm::length(rider->velocity() - c.speed), 0.f, 0.1f);
        engine->DestroyImmediate(rider->gameObject());
        engine->DestroyImmediate(platform);
    }
}

TEST_F(PhysicsTest, TransformsAndPosesStayInStep) {
    // A static collider moved by its transform is found at its new place after the next step.
    GameObject* box = StaticBox("Box", Vector3(0, 0, 5), Vector3(1.f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Vec3::forward, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    box->transform()->SetPosition(Vector3(0, 0, 8));
    // The step is needed here: the test promises the new place to queries after a step, not
    // directly after the transform is written.
    host->Step(1);
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f), Vec3::forward, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

    // A kinematic body set directly teleports without pushing.
    Rigidbody* k = Ball("Kinematic", Vector3(10, 0, 0));
    k->SetIsKinematic(true);
    k->SetPosition(Vector3(10, 3, 0));
    // SetPosition must show in the transform at once, without a step. The zero velocity checked
    // after the step is what sets it apart from MovePosition, which carries riders along.
    EXPECT_EQ(k->transform()->position(), Vector3(10, 3, 0));
    host->Step(1);
    EXPECT_EQ(k->velocity(), Vector3(0.f));
    EXPECT_EQ(k->position(), Vector3(10, 3, 0));

    // Moving a dynamic body's transform teleports it, keeping its velocity.
    Rigidbody* d = Ball("Dynamic", Vector3(20, 0, 0));
    d->SetUseGravity(false);
    d->SetVelocity(Vector3(0, 0, 1));
    d->transform()->SetPosition(Vector3(20, 5, 0));
    host->Step(1);
    EXPECT_NEAR(d->position().y, 5.f, 1e-4f);
    // One step at the kept 1 m/s moves the body 0.02 along z from its new place; a lost velocity
    // would leave z at 0.
    EXPECT_NEAR(d->position().z, 0.02f, 1e-4f);
}

TEST_F(PhysicsTest, CentreOfMassAndSeveralColliders) {
    GameObject* root = engine->CreateGameObject("Dumbbell");
    root->transform()->SetPosition(Vector3(0, 10, 0));
    GameObject* left = engine->CreateGameObject("Left");
    left->transform()->SetParent(root->transform(), false);
    left->transform()->SetLocalPosition(Vector3(-1, 0, 0));
    left->AddComponent<BoxCollider>();
    GameObject* right = engine->CreateGameObject("Right");
    right->transform()->SetParent(root->transform(), false);
    right->transform()->SetLocalPosition(Vector3(3, 0, 0));
    right->AddComponent<BoxCollider>();
    // The body is added after the child colliders exist, so it has to collect those already below
    // it.
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);

    EXPECT_EQ(rb->colliders().size(), 2u);
    EXPECT_EQ(left->GetComponent<Collider>()->attachedRigidbody(), rb);
    // Two equal boxes at x = -1 and 3 balance at (-1 + 3) / 2 = 1. The world value has the same x
    // because the root stands at x = 0 without rotation.
    EXPECT_NEAR(rb->centerOfMass().x, 1.f, 1e-4f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.f, 1e-4f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(3, 0, 0), Vec3::up, hit));
    // A hit names the child's own collider, but its body and transform are those of the root.
    EXPECT_EQ(hit.collider, right->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_EQ(hit.transform(), root->transform());

    // A custom centre keeps the pose; a push through it does not spin the body.
    rb->SetCenterOfMass(Vector3(-1, 0, 0));
    EXPECT_NEAR(rb->position().x, 0.f, 1e-4f);
    // The push is given in world space, where the new centre is (-1, 10, 0). A centre still at x =
    // 1 would leave an arm of 2 and set the body spinning.
    rb->AddForceAtPosition(Vector3(0, 0, 10), Vector3(-1, 10, 0), ForceMode::Impulse);
    host->Step(5);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.f, 1e-4f);
    EXPECT_GT(root->transform()->position().z, 0.f);
    EXPECT_NEAR(right->transform()->position().x, 3.f, 1e-3f);
}

TEST_F(PhysicsTest, SleepAndWake) {
    StaticBox("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    Rigidbody* ball = Ball("Ball", Vector3(0, 0.5f, 0));
    host->Step(200);
    EXPECT_TRUE(ball->IsSleeping());
    ball->AddForce(Vector3(5, 0, 0), ForceMode::VelocityChange);
    // The push must wake the body straight away, before any step runs.
    EXPECT_FALSE(ball->IsSleeping());
    host->Step(10);
    // In 0.2 s at 5 m/s the ball slides up to 1.0; even if friction turned it to pure rolling at
    // once, 5/7 of that is 0.71, still past 0.5.
    EXPECT_GT(ball->transform()->position().x, 0.5f);
    ball->Sleep();
    EXPECT_TRUE(ball->IsSleeping());
    EXPECT_EQ(ball->velocity(), Vector3(0.f));
    ball->WakeUp();
    EXPECT_FALSE(ball->IsSleeping());
}

TEST_F(PhysicsTest, NoStepAtTimeScaleZero) {
    Rigidbody* ball = Ball("Ball", Vector3(0, 10, 0));
    engine->timeScale = 0.f;
    host->Step(20);
    // Exact equality is meant: at time scale 0 not even one fixed step of gravity may run.
    EXPECT_EQ(ball->transform()->position(), Vector3(0, 10, 0));
    EXPECT_EQ(ball->velocity(), Vector3(0.f));
}

TEST_F(PhysicsTest, BadValuesAreLoggedAndIgnored) {
    Rigidbody* ball = Ball("Ball", Vector3(0.f));
    auto* sphere = ball->GetComponent<SphereCollider>();
    sphere->SetRadius(std::nanf(""));
    sphere->SetRadius(-1.f);
    // Both bad radii must leave the earlier value in place rather than clamp it.
    EXPECT_EQ(sphere->radius(), 0.5f);
    ball->SetVelocity(Vector3(INFINITY, 0, 0));
    ball->AddForce(Vector3(std::nanf(""), 0, 0));
    ball->SetMass(-3.f);
    EXPECT_GT(ball->mass(), 0.f);
    EXPECT_TRUE(std::isfinite(ball->velocity().x));
    // One message for each bad call: two radii, the velocity, the force and the mass.
    EXPECT_EQ(logged.size(), 5u);
    host->Step(5);
    EXPECT_TRUE(std::isfinite(ball->transform()->position().y));

    auto* mesh = engine->CreateGameObject("Mesh")->AddComponent<MeshCollider>();
    logged.clear();
    // Index 2 points past the two vertices, so the whole mesh is refused and no indices are kept.
    mesh->SetTriangles({Vector3(0.f), Vector3(1, 0, 0)}, {0, 1, 2});
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_TRUE(mesh->indices().empty());

    RaycastHit hit;
    // A zero direction cannot be normalized, so both casts must report a miss, although the ball
    // has fallen just about 0.06 and still encloses the origin.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.f), Vector3(0.f)));
    EXPECT_FALSE(Physics::SphereCast(Vector3(0.f), 1.f, Vector3(0.f), hit));
}

// A collider moved inside its body (its own transform, not the body's) is found at its new
// place after the next step, whether the body is kinematic or dynamic and has one collider or
// two; turning the body carries it along.
TEST_F(PhysicsTest, AColliderMovedInsideItsBodyIsFoundWhereItWent) {
    struct Case {
        bool kinematic;
        bool second;
    } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kinematic " << c.kinematic << " second " << c.second);
        GameObject* root = engine->CreateGameObject("Arm");
        root->transform()->SetPosition(Vector3(0, 10, 0));
        auto* rb = root->AddComponent<Rigidbody>();
        rb->SetIsKinematic(c.kinematic);
        rb->SetUseGravity(false);
        GameObject* head = engine->CreateGameObject("Head");
        head->transform()->SetParent(root->transform(), false);
        head->transform()->SetLocalPosition(Vector3(0, 0, 2));
        head->AddComponent<BoxCollider>();
        if (c.second) {
            GameObject* other = engine->CreateGameObject("Other");
            other->transform()->SetParent(root->transform(), false);
            other->transform()->SetLocalPosition(Vector3(0, 0, -2));
            other->AddComponent<BoxCollider>();
        }
        host->Step(1);
        // Casts straight up from y = 0 below the given place. It asks for the head's own collider
        // and for the distance to its underside, 9.5 for a centre at height 10, so a hit on the
        // other box or at a stale height does not count.
        auto hitAt = [&](const Vector3& at) {
            RaycastHit hit;
            bool found = Physics::Raycast(Vector3(at.x, 0, at.z), Vec3::up, hit);
            return found && hit.collider == head->GetComponent<Collider>() &&
                   std::abs(hit.distance - (at.y - 0.5f)) < 1e-3f;
        };
        EXPECT_TRUE(hitAt(Vector3(0, 10, 2)));
        head->transform()->SetLocalPosition(Vector3(3, 0, 2));
        host->Step(1);
        EXPECT_TRUE(hitAt(Vector3(3, 10, 2)));
        // The head now spans x from 2.5 to 3.5, so a hit at its old place would mean a shape was
        // left behind.
        EXPECT_FALSE(hitAt(Vector3(0, 10, 2)));
        // A quarter turn about the vertical takes the head from (3, 2) to (2, -3).
        root->transform()->SetRotation(Quat::Euler(0, 90, 0));
        host->Step(1);
        // The place is read from the transform, and the two lines after it pin that transform to
        // the worked numbers, so the collider and the hierarchy cannot be wrong together.
        EXPECT_TRUE(hitAt(head->transform()->position()));
        EXPECT_NEAR(head->transform()->position().x, 2.f, 1e-3f);
        EXPECT_NEAR(head->transform()->position().z, -3.f, 1e-3f);
        engine->DestroyImmediate(root);
    }
}

}  // namespace physics_test
