// Frame overhead of the object model and the cost of making objects from a template.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

using namespace engine;

namespace {

// Does almost nothing in Update, so the benchmark mostly shows the engine's cost of calling it.
class Spinner : public Component {
public:
    float speed = 1.f;
    float angle = 0.f;
    static void Reflect(TypeBuilder<Spinner>& t) { t.Field("speed", &Spinner::speed); }
    void Update() override { angle += speed * 0.016f; }
};

void BM_FrameWith1000Updates(benchmark::State& state) {
    Debug::SetLogEnabled(false);
    Engine e;
    for (int i = 0; i < 1000; ++i)
        e.CreateGameObject("o")->AddComponent<Spinner>();
    // One frame outside the loop, so the first-frame Start work is not timed.
    e.Frame(1.f / 60.f);  // Start
    for (auto _ : state)
        e.Frame(1.f / 60.f);
    // Counts each Update as an item, so the reported rate is updates per second, not frames.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000Updates);

void BM_Instantiate50ObjectTemplate(benchmark::State& state) {
    Debug::SetLogEnabled(false);
    RegisterType<Spinner>("BenchSpinner");
    Engine e;
    GameObject* root = e.CreateGameObject("tpl", true);
    // 49 children plus the root make the 50 objects.
    for (int i = 0; i < 49; ++i) {
        GameObject* c = e.CreateGameObject("child", true);
        c->AddComponent<Spinner>();
        c->transform()->SetParent(root->transform(), false);
    }
    for (auto _ : state) {
        GameObject* copy = Instantiate(root);
        benchmark::DoNotOptimize(copy);
        // Destroying the copy is kept off the clock, but done on each pass so that copies do not
        // pile up and slow later ones.
        state.PauseTiming();
        DestroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate50ObjectTemplate);

}  // namespace

BENCHMARK_MAIN();
