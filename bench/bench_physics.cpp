// One fixed physics step of a level-sized scene: 300 static boxes (floor tiles and walls),
// 20 kinematic traps moved by MovePosition, 30 triggers and 3 balls rolling across them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace engine;

namespace {

// traps and trapHome are filled together and share an index: Step() works out trap i's place from
// trapHome[i]. The constructor creates the engine before the first box.
struct Level {
    std::unique_ptr<Engine> engine;
    std::vector<Rigidbody*> traps;
    std::vector<Vector3> trapHome;
    std::vector<Rigidbody*> balls;
    float time = 0.f;

    Level() {
        RegisterPhysicsTypes();
        engine = std::make_unique<Engine>();
        // Gives the piece a collider but no Rigidbody, which leaves it static. The returned object
        // lets the loops below turn it into a trap or a trigger.
        auto box = [&](const Vector3& pos, const Vector3& size) {
            GameObject* go = engine->CreateGameObject("Box");
            go->transform()->SetPosition(pos);
            go->AddComponent<BoxCollider>()->SetSize(size);
            return go;
        };
        // 250 floor tiles of a 10 x 25 strip (20 m wide, 100 m long), and 50 wall blocks.
        for (int z = 0; z < 25; ++z)
            for (int x = 0; x < 10; ++x)
                box(Vector3(x * 2.f - 9.f, -0.5f, z * 4.f), Vector3(2.f, 1.f, 4.f));
        // Odd i goes right and even i left, and i / 2 gives the row: i = 7 stands at x = 10.5, z =
        // 12. Walls are 1 m wide, so their inner faces meet the floor's edges at x = -10 and 10.
        for (int i = 0; i < 50; ++i)
            box(Vector3(i % 2 ? 10.5f : -10.5f, 0.5f, (i / 2) * 4.f), Vector3(1.f, 3.f, 4.f));
        // Four rows of five: i = 7 is column 2, row 1, at x = 0, z = 28.
        for (int i = 0; i < 20; ++i) {
            GameObject* go = box(Vector3((i % 5) * 4.f - 8.f, 0.6f, 8.f + (i / 5) * 20.f),
                                 Vector3(1.5f, 0.5f, 1.5f));
            auto* rb = go->AddComponent<Rigidbody>();
            rb->SetIsKinematic(true);
            traps.push_back(rb);
            trapHome.push_back(go->transform()->position());
        }
        for (int i = 0; i < 30; ++i) {
            GameObject* go = box(Vector3((i % 6) * 3.f - 7.5f, 1.f, 4.f + (i / 6) * 18.f),
                                 Vector3(1.f, 2.f, 1.f));
            go->GetComponent<Collider>()->SetIsTrigger(true);
        }
        for (int i = 0; i < 3; ++i) {
            GameObject* go = engine->CreateGameObject("Ball");
            go->transform()->SetPosition(Vector3(i * 3.f - 3.f, 0.5f, 1.f));
            go->AddComponent<SphereCollider>();
            auto* rb = go->AddComponent<Rigidbody>();
            balls.push_back(rb);
        }
    }

    void Step() {
        time += 0.02f;
        // Each target is measured from the trap's home, so rounding cannot make it drift. Adding i
        // shifts the phase by one radian per trap; the swing is 3 m either way, at most about 0.06
        // m a step.
        for (size_t i = 0; i < traps.size(); ++i) {
            Vector3 target = trapHome[i] + Vector3(std::sin(time + i) * 3.f, 0, 0);
            traps[i]->MovePosition(target);
        }
        // A ball past z = 95 returns to z = 1 with its x halved, 8 becoming 4. Only its position
        // is set here.
        for (Rigidbody* b : balls) {
            b->AddForce(Vector3(std::sin(time * 0.7f) * 4.f, 0, 6.f), ForceMode::Force);
            // Keep the balls on the level so the scene stays the same size.
            if (b->position().z > 95.f || b->position().y < -5.f)
                b->SetPosition(Vector3(b->position().x * 0.5f, 0.5f, 1.f));
        }
        Physics::Simulate(0.02f);
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Level level;
    // 100 steps of 0.02 s are 2 s of simulated time.
    for (int i = 0; i < 100; ++i)
        level.Step();  // past the first contacts and allocations
    for (auto _ : state)
        level.Step();
    // Read once after the loop, so it describes the last step and is not an average.
    state.counters["contacts"] = PhysicsWorld::Get().contactCount();
}

}  // namespace

BENCHMARK(BM_PhysicsStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
