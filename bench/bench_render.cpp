// Frame time of a 300-object course at 540x960 on the GL renderer. Run under Xvfb with
// LP_NUM_THREADS=1; without a display the benchmark reports an error and skips. With
// SKYROLL_BENCH_SCREENSHOT=FILE the last frame is saved there as PNG (docs/bench-render.png is
// one).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <epoxy/gl.h>

#include "bench/support/BenchAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/data/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/WindowHost.h"

using namespace engine;

namespace {

// Each pass adds five pieces and the loop stops once n reaches 298, so 60 passes make 300 pieces;
// the ball is one more.
void BuildCourse(Engine& e) {
    Resources& r = Resources::Get();
    RenderSettings::SetSkybox(r.Load<Material>("skyboxes/BrightDay"));
    const char* matNames[] = {"materials/CourseTile", "materials/CourseEdge", "materials/Coin",
                              "materials/BallRed"};
    Material* mats[4];
    for (int i = 0; i < 4; ++i)
        mats[i] = r.Load<Material>(matNames[i]);
    const char* meshes[] = {"builtin/cube", "builtin/cylinder", "builtin/sphere", "builtin/torus"};
    // mesh and mat are indices into meshes and matNames, with no range check: add(1, 1, ...) is a
    // cylinder in the edge material. Pieces with the same mat share one Material.
    auto add = [&](int mesh, int mat, Vector3 p, Vector3 s, Vector3 euler = {0, 0, 0}) {
        GameObject* go = e.CreateGameObject("Piece");
        go->transform()->SetPosition(p);
        go->transform()->SetEulerAngles(euler);
        go->transform()->SetLocalScale(s);
        go->AddComponent<MeshFilter>()->SetMesh(r.Load<Mesh>(meshes[mesh]));
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(mats[mat]);
    };
    // A winding floating track: tiles with orange rails, coins above, pillars below.
    int n = 0;
    for (int i = 0; n < 298; ++i) {
        // Tiles are 2 m apart and as long, so they join up. x swings 4 m either way and y stays
        // between -2 and 0: i = 10 gives z = 20, x = 3.9, y = -1.29.
        float z = i * 2.f, x = std::sin(i * 0.18f) * 4.f, y = -std::abs(std::sin(i * 0.07f)) * 2.f;
        add(0, 0, {x, y, z}, {3.f, 0.4f, 2.f});
        add(0, 1, {x - 1.6f, y + 0.3f, z}, {0.2f, 0.4f, 2.f});
        add(0, 1, {x + 1.6f, y + 0.3f, z}, {0.2f, 0.4f, 2.f});
        // Every third coin is a torus, the others are spheres. Each is turned 20 degrees further
        // than the last, a full turn after 18 tiles.
        add(i % 3 == 0 ? 3 : 2, 2, {x, y + 0.9f, z}, {0.6f, 0.6f, 0.6f}, {90, i * 20.f, 0});
        add(1, 1, {x, y - 3.f, z}, {0.5f, 2.5f, 0.5f});
        n += 5;
    }
    // Uses the x and z formulas of tile i = 3, so the ball is over the track at x = 2.06, z = 6.
    // Change both together.
    add(2, 3, {std::sin(3 * 0.18f) * 4.f, 0.8f, 6.f}, {1, 1, 1});  // the ball
    GameObject* cam = e.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 6, -8});
    // LookAt depends on where the camera is, so the position is set first.
    cam->transform()->LookAt(Vector3(0, 0, 10));
    // The last tile is at z = 118, about 126 m from the camera, well inside this distance.
    cam->AddComponent<Camera>()->farClipPlane = 400.f;
    GameObject* sun = e.CreateGameObject("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
}

void BM_RenderCourseFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    UseShippedAssets();
    Engine e;
    RegisterRenderTypes();
    WindowHost& w = e.Service<WindowHost>();
    // DISPLAY being set does not prove that a window can be made, so this failure is reported
    // separately.
    if (!w.Open("bench", 540, 960)) {
        state.SkipWithError("no GL window");
        return;
    }
    BuildCourse(e);
    for (int i = 0; i < 5; ++i)
        e.Frame(1.f / 60.f);  // uploads and warm-up
    // Waits for the warm-up's GPU work, which would otherwise be counted in the first timed frame.
    glFinish();
    for (auto _ : state) {
        e.Frame(1.f / 60.f);
        glFinish();  // count the GPU's (llvmpipe's) work, not just the submission
    }
    state.counters["renderers"] = static_cast<double>(RenderWorld::Get().renderers.size());
    // Saved before Close() while the window is still open. Each repetition writes the same file,
    // so the last one's picture remains.
    if (const char* shot = std::getenv("SKYROLL_BENCH_SCREENSHOT"); shot && *shot)
        if (!w.SaveScreenshot(shot)) state.SkipWithError("the screenshot could not be saved");
    w.Close();
}
BENCHMARK(BM_RenderCourseFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
