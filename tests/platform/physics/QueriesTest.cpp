/*
 * Runs physics queries, closest-point lookups, layer filtering and mesh colliders against small
 * scenes whose answers can be worked out by hand. QueryTest builds one row of three boxes, and its
 * tests cast or overlap along that row with different masks and trigger modes. The other tests use
 * PhysicsTest directly, place their own shapes, and either query them at once or step the host
 * until a falling body has come to rest. Expected complaints are counted through the fixture's
 * running log, so an unexpected message also fails those tests.
 */
#include "PhysicsFixture.h"

namespace physics_test {

// Ground on layer 8, a wall on layer 9 and a trigger on layer 10, all ahead of the origin on +Z.
class QueryTest : public PhysicsTest {
protected:
    // The base set-up runs first because the boxes are built through it. Each box is 2 units wide,
    // so the near faces lie at z = 2, 5 and 8 with a gap of 1 between neighbours. The distances in
    // the tests below follow from these faces, and moving a box means changing them too.
    void SetUp() override {
        PhysicsTest::SetUp();
        LayerMask::SetLayerName(8, "Ground");
        LayerMask::SetLayerName(9, "Wall");
        LayerMask::SetLayerName(10, "Zone");
        StaticBox("Zone", Vector3(0, 0, 3), Vector3(2.f))->SetLayer(10);
        engine->Find("Zone")->GetComponent<Collider>()->SetIsTrigger(true);
        StaticBox("Wall", Vector3(0, 0, 6), Vector3(2.f))->SetLayer(9);
        StaticBox("Ground", Vector3(0, 0, 9), Vector3(2.f))->SetLayer(8);
    }
};

// One row of the filter table. Unused mask slots are null and are skipped when the bits are
// gathered, so a row may name one to three layers.
struct MaskCase {
    const char* mask[3];
    QueryTriggerInteraction q;
    const char* first;  // nearest hit, or null
};

TEST_F(QueryTest, LayerMaskTableForCastsAndOverlaps) {
    // The first three rows share a mask and differ in trigger mode alone: ignoring triggers moves
    // the nearest hit from Zone to Wall, and UseGlobal is expected to act like Collide here. The
    // last two rows must find nothing, one because its single layer holds just the trigger, the
    // other because no box is on that layer.
    const MaskCase cases[] = {
        {{"Ground", "Wall", "Zone"}, QueryTriggerInteraction::Collide, "Zone"},
        {{"Ground", "Wall", "Zone"}, QueryTriggerInteraction::Ignore, "Wall"},
        {{"Ground", "Wall", "Zone"}, QueryTriggerInteraction::UseGlobal, "Zone"},
        {{"Ground", nullptr, nullptr}, QueryTriggerInteraction::Collide, "Ground"},
        {{"Zone", nullptr, nullptr}, QueryTriggerInteraction::Ignore, nullptr},
        {{"Default", nullptr, nullptr}, QueryTriggerInteraction::Collide, nullptr},
    };
    for (const MaskCase& c : cases) {
        int mask = 0;
        std::string label;
        for (const char* m : c.mask)
            if (m) mask |= 1 << LayerMask::NameToLayer(m), label += std::string(m) + " ";
        SCOPED_TRACE(label + std::to_string(static_cast<int>(c.q)));
        // A miss is compared as an empty name, so one comparison covers both whether something was
        // hit and what it was.
        const std::string want = c.first ? c.first : "";
        RaycastHit hit;
        bool ray = Physics::Raycast(Vector3(0.f), Vec3::forward, hit, Mathf::Infinity, mask, c.q);
        EXPECT_EQ(ray ? hit.collider->gameObject()->name() : "", want);
        RaycastHit sweep;
        bool cast = Physics::SphereCast(Vector3(0.f), 0.5f, Vec3::forward, sweep, 100.f, mask, c.q);
        EXPECT_EQ(cast ? sweep.collider->gameObject()->name() : "", want);
        if (c.first) {
            // The probe sits 1.2 before the box centre, which is 0.2 before its face, so radius
            // 0.3 touches and 0.1 does not. The box in front ends 0.8 away, so it cannot answer in
            // place of the wanted one: for Wall the probe is at z = 4.8 and Zone ends at 4.
            Vector3 at = engine->Find(c.first)->transform()->position() - Vector3(0, 0, 1.2f);
            EXPECT_TRUE(Physics::CheckSphere(at, 0.3f, mask, c.q));
            EXPECT_FALSE(Physics::CheckSphere(at, 0.1f, mask, c.q));
        }
        std::vector<Collider*> all;
        // Centre 6 and radius 10 cover z from -4 to 16, so the three boxes are in reach and the
        // count depends on the filter alone.
        Physics::OverlapSphere(Vector3(0, 0, 6), 10.f, all, mask, c.q);
        int expected = 0;
        for (const char* name : {"Zone", "Wall", "Ground"}) {
            int layer = engine->Find(name)->layer();
            bool trigger = std::string(name) == "Zone";
            // A box counts when its layer bit is set and it is not a trigger being ignored. The
            // full mask gives 3 with Collide and 2 with Ignore; Zone alone with Ignore gives 0.
            if ((mask >> layer) & 1 && !(trigger && c.q == QueryTriggerInteraction::Ignore))
                ++expected;
        }
        EXPECT_EQ(static_cast<int>(all.size()), expected);
    }
}

TEST_F(QueryTest, HitsCarryPointNormalAndDistance) {
    RaycastHit hit;
    // The ray starts at y = 0.5 to show that the hit point keeps the ray's height and is not the
    // centre of the face. With no mask or mode given, the trigger at z = 2 is hit.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0.5f, 0), Vec3::forward, hit));
    EXPECT_NEAR(hit.distance, 2.f, 1e-3f);
    EXPECT_NEAR(Distance(hit.point, Vector3(0, 0.5f, 2)), 0.f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    // The nearest face is at 2, so a reach of 1.5 stops short of it.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.f), Vec3::forward, hit, 1.5f));

    std::vector<RaycastHit> all;
    // Hits must come back nearest first: index 1 is the Wall, whose face is at 5.
    EXPECT_EQ(Physics::RaycastAll(Vector3(0.f), Vec3::forward, all), 3);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject()->name(), "Zone");
    EXPECT_EQ(all[2].collider->gameObject()->name(), "Ground");
    EXPECT_NEAR(all[1].distance, 5.f, 1e-3f);

    RaycastHit sweep;
    ASSERT_TRUE(Physics::SphereCast(Vector3(0.f), 0.5f, Vec3::forward, sweep, 100.f,
                                    LayerMask::GetMask({"Wall"})));
    // The distance is how far the sphere's centre travels, not where it touches: the face at 5
    // less the radius 0.5 gives 4.5. The Wall mask lets the sweep pass through Zone.
    EXPECT_NEAR(sweep.distance, 4.5f, 0.02f);
    EXPECT_NEAR(sweep.normal.z, -1.f, 1e-2f);
}

// Shapes stand 10 apart on x and are queried without a step in between, so a collider must answer
// from its current transform straight after creation.
TEST_F(PhysicsTest, ClosestPointOfEachShape) {
    GameObject* s = engine->CreateGameObject("Sphere");
    s->AddComponent<SphereCollider>()->SetRadius(1.f);
    GameObject* b = engine->CreateGameObject("Box");
    b->transform()->SetPosition(Vector3(10, 0, 0));
    // The quarter turn lays the 4-long z side along x, so the box reaches from x = 8 to 12. A
    // lookup that forgot the rotation would return 11 for the first Box query.
    b->transform()->SetEulerAngles(Vector3(0, 90, 0));
    b->AddComponent<BoxCollider>()->SetSize(Vector3(2, 2, 4));
    GameObject* c = engine->CreateGameObject("Capsule");
    c->transform()->SetPosition(Vector3(20, 0, 0));
    auto* cap = c->AddComponent<CapsuleCollider>();
    cap->SetHeight(4.f);
    GameObject* m = engine->CreateGameObject("Mesh");
    m->transform()->SetPosition(Vector3(30, 0, 0));
    m->AddComponent<MeshCollider>()->SetTriangles(
        {Vector3(-1, 0, -1), Vector3(-1, 0, 1), Vector3(1, 0, 1), Vector3(1, 0, -1)},
        {0, 1, 2, 0, 2, 3});
    // The expected points are in world space. A query inside the solid comes back unchanged, and
    // the capsule's side point at 20.5 relies on its default radius of 0.5.
    struct Case {
        const char* name;
        Vector3 query, expected;
    } cases[] = {
        {"Sphere", Vector3(0, 5, 0), Vector3(0, 1, 0)},
        {"Sphere", Vector3(0.2f, 0, 0), Vector3(0.2f, 0, 0)},  // inside
        {"Box", Vector3(15, 0, 0), Vector3(12, 0, 0)},         // long side turned onto x
        {"Box", Vector3(10, 5, 0), Vector3(10, 1, 0)},
        {"Capsule", Vector3(20, 9, 0), Vector3(20, 2, 0)},
        {"Capsule", Vector3(23, 0.5f, 0), Vector3(20.5f, 0.5f, 0)},
        {"Mesh", Vector3(30.5f, 3, 0.5f), Vector3(30.5f, 0, 0.5f)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Vector3 got = engine->Find(k.name)->GetComponent<Collider>()->ClosestPoint(k.query);
        EXPECT_NEAR(Distance(got, k.expected), 0.f, 1e-4f);
    }
    // World bounds must follow the turn as well: local size (2, 2, 4) becomes 4 along x and 2
    // along z.
    Bounds bounds = b->GetComponent<Collider>()->bounds();
    EXPECT_NEAR(bounds.size().x, 4.f, 0.1f);
    EXPECT_NEAR(bounds.size().z, 2.f, 0.1f);
}

TEST_F(PhysicsTest, LayerMatrixFromProjectSettings) {
    LayerMask::SetLayerName(8, "Ball");
    LayerMask::SetLayerName(9, "Ghost");
    // One good pair, one pair with an unknown layer and one entry that is not a pair: the bad ones
    // must not keep the good one or the gravity from being applied.
    Physics::LoadSettings(Json::parse(R"({
        "gravity": [0, -5, 0],
        "ignore": [["Ball", "Ghost"], ["Ball", "Nowhere"], "bad"]
    })"));
    EXPECT_EQ(logged.size(), 2u);  // the unknown layer and the bad entry
    EXPECT_EQ(Physics::gravity(), Vector3(0, -5, 0));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    // Ignoring is symmetric, so the pair named in one order reads the same in the other.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 0));

    StaticBox("GhostFloor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10))->SetLayer(9);
    StaticBox("Floor", Vector3(0, -10.5f, 0), Vector3(10, 1, 10));
    Rigidbody* ball = Ball("Ball", Vector3(0, 1, 0));
    ball->gameObject()->SetLayer(8);
    // Three seconds at gravity 5 is ample for the fall of 10.5, which takes about 2.05 s. The ball
    // passes the ghost floor and rests its 0.5 radius on the lower floor's top at -10, hence -9.5.
    host->Step(150);
    EXPECT_NEAR(ball->transform()->position().y, -9.5f, 0.05f);

    // Collisions come back when the pair is no longer ignored.
    Physics::IgnoreLayerCollision(8, 9, false);
    ball->SetPosition(Vector3(0, 1, 0));
    host->Step(100);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);

    // Layer 40 lies outside a 32-bit mask, so the call is expected to add one message, the third.
    Physics::IgnoreLayerCollision(40, 1, true);
    EXPECT_EQ(logged.size(), 3u);
}

TEST_F(PhysicsTest, MeshCollidersFromTrianglesOrAPath) {
    // The source turns a path into vertices and triangle indices and returns false for a path it
    // does not know.
    MeshCollider::SetMeshSource(
        [](const std::string& path, std::vector<Vector3>& v, std::vector<uint32_t>& i) {
            if (path != "Meshes/Floor") return false;
            v = {Vector3(-5, 0, -5), Vector3(-5, 0, 5), Vector3(5, 0, 5), Vector3(5, 0, -5)};
            i = {0, 1, 2, 0, 2, 3};
            return true;
        });
    GameObject* floor = engine->CreateGameObject("Floor", true);
    floor->AddComponent<MeshCollider>()->SetMeshPath("Meshes/Floor");
    engine->PlaceInScene(floor, nullptr);
    Rigidbody* ball = Ball("Ball", Vector3(0, 2, 0));
    host->Step(100);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);

    // A convex hull may move: a falling tetrahedron lands on the floor.
    GameObject* rock = engine->CreateGameObject("Rock");
    rock->transform()->SetPosition(Vector3(3, 3, 0));
    auto* hull = rock->AddComponent<MeshCollider>();
    // The mesh is marked convex before its triangles are set and before the body is added.
    hull->SetConvex(true);
    hull->SetTriangles({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)},
                       {0, 1, 2, 0, 2, 3, 0, 3, 1, 1, 3, 2});
    rock->AddComponent<Rigidbody>();
    host->Step(150);
    // The tetrahedron's flat base contains its own origin, so resting on the floor at 0 puts the
    // transform near y = 0.
    EXPECT_NEAR(rock->transform()->position().y, 0.f, 0.2f);

    GameObject* missing = engine->CreateGameObject("Missing", true);
    missing->AddComponent<MeshCollider>()->SetMeshPath("Meshes/None");
    engine->PlaceInScene(missing, nullptr);
    // The count covers the whole test, so this also shows that loading the known path logged
    // nothing.
    EXPECT_EQ(logged.size(), 1u);
    // The source is set through a static call and would outlast this test, so it is cleared here.
    MeshCollider::SetMeshSource(nullptr);
}

}  // namespace physics_test
