#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "PhysicsFixture.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};        // operator new: our code and the standard library
std::atomic<int> bulletAllocations{0};  // Bullet's own arrays

void* CountedAlloc(size_t n) {
    if (counting) ++allocations;
    return std::malloc(n);
}
void* BulletAlloc(size_t n) {
    if (counting) ++bulletAllocations;
    return std::malloc(n);
}
void* CountedAlignedAlloc(size_t n, int align) {
    if (counting) ++bulletAllocations;
    return std::aligned_alloc(static_cast<size_t>(align), (n + align - 1) / align * align);
}
// Installed before anything of Bullet runs, so every block is freed by the allocator that made it.
const bool installed = [] {
    btAlignedAllocSetCustom(&BulletAlloc, &std::free);
    btAlignedAllocSetCustomAligned(&CountedAlignedAlloc, &std::free);
    return true;
}();
}  // namespace

void* operator new(size_t n) {
    if (void* p = CountedAlloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace physics_test {

// Steady state: stepping a scene with rolling balls, a moving kinematic body, triggers, contact
// callbacks and the per-step queries of a ball allocates nothing.
TEST_F(PhysicsTest, SteadyStepsAndQueriesDoNotAllocate) {
    ASSERT_TRUE(installed);
    StaticBox("Ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    GameObject* zone = StaticBox("Zone", Vector3(0, 0.5f, 2), Vector3(3, 1, 1));
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    Rigidbody* trap = Ball("Trap", Vector3(3, 0.5f, 0));
    trap->SetIsKinematic(true);
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 3; ++i) {
        balls.push_back(Ball("Ball", Vector3(i * 1.5f - 1.5f, 0.5f, 0)));
        Record(balls.back()->gameObject())->log = nullptr;
    }
    std::vector<Collider*> overlap;
    overlap.reserve(16);
    std::vector<RaycastHit> hits;
    hits.reserve(16);
    float t = 0.f;
    auto step = [&] {
        t += 0.02f;
        trap->MovePosition(Vector3(3 + std::sin(t), 0.5f, 0));
        for (Rigidbody* b : balls) {
            b->AddForce(Vector3(std::sin(t), 0, std::cos(t * 0.5f)) * 5.f);
            Physics::CheckSphere(b->position(), 0.6f);
            Physics::Raycast(b->position(), Vec3::down);
            Physics::OverlapSphere(b->position(), 1.f, overlap);
            Physics::RaycastAll(b->position(), Vec3::down, hits);
        }
        Physics::Simulate(0.02f);
    };
    for (int i = 0; i < 200; ++i)
        step();
    EXPECT_GT(PhysicsWorld::Get().contactCount(), 0);
    counting = true;
    for (int i = 0; i < 200; ++i)
        step();
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    // Bullet grows its solver arrays when the contact count reaches a new high, never per step.
    EXPECT_LT(bulletAllocations.load(), 10);
}

// A swinging arm: a kinematic body turned by its transform each step, as an animator turns it,
// with its head collider on a child and a ball resting against the head. Its moves are pose
// updates, so steady steps allocate nothing.
TEST_F(PhysicsTest, ABodyTurnedByItsTransformIsMovedNotRebuilt) {
    ASSERT_TRUE(installed);
    StaticBox("Ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    GameObject* arm = engine->CreateGameObject("Arm");
    arm->transform()->SetPosition(Vector3(0, 3, 0));
    auto* body = arm->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    GameObject* head = engine->CreateGameObject("Head");
    head->transform()->SetParent(arm->transform(), false);
    head->transform()->SetLocalPosition(Vector3(0, -2.4f, 0));
    head->AddComponent<BoxCollider>()->SetSize(Vector3(1, 1, 1));
    Rigidbody* ball = Ball("Ball", Vector3(0.9f, 0.5f, 0));
    Record(ball->gameObject())->log = nullptr;
    float t = 0.f;
    auto step = [&] {
        t += 0.02f;
        arm->transform()->SetRotation(Quat::Euler(0, 0, std::sin(t * 3.f) * 20.f));
        Physics::Simulate(0.02f);
    };
    for (int i = 0; i < 100; ++i)
        step();
    ASSERT_EQ(body->colliders().size(), 1u);
    allocations = 0;
    bulletAllocations = 0;
    counting = true;
    for (int i = 0; i < 200; ++i)
        step();
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_LT(bulletAllocations.load(), 10);
    // The head is where the arm's turn put it.
    RaycastHit hit;
    Vector3 headPos = head->transform()->position();
    ASSERT_TRUE(Physics::Raycast(headPos + Vector3(0, 5, 0), Vec3::down, hit));
    EXPECT_EQ(hit.collider, head->GetComponent<Collider>());
    EXPECT_NEAR(hit.point.y, headPos.y + 0.5f, 0.05f);
}

// A fast ball swept against a wall now and then: the steps where the sweep finds the wall and
// those where it finds nothing alternate without allocating.
TEST_F(PhysicsTest, SweptFastBallsDoNotAllocate) {
    ASSERT_TRUE(installed);
    StaticBox("Wall", Vector3(0, 0, 10), Vector3(10, 10, 0.5f));
    Rigidbody* ball = Ball("Ball", Vector3(0, 0, 0));
    ball->SetUseGravity(false);
    int step = 0;
    auto shot = [&] {
        // 40 m/s is 0.8 m a step, past the sweep threshold of a 0.5 m ball.
        if (step++ % 20 == 0) {
            ball->SetPosition(Vector3(0, 0, 0));
            ball->SetVelocity(Vector3(0, 0, 40));
        }
        Physics::Simulate(0.02f);
    };
    for (int i = 0; i < 100; ++i)
        shot();
    allocations = 0;
    bulletAllocations = 0;
    counting = true;
    for (int i = 0; i < 200; ++i)
        shot();
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(bulletAllocations.load(), 0);
}

}  // namespace physics_test
