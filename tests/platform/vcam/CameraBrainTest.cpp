/*
 * Steps an engine at 60 frames a second and checks which virtual camera the brain picks and how
 * the main camera's pose moves from one to the next. Tests create still cameras at known
 * positions, change a priority, an activation or a blend setting, step some frames, then compare
 * the view with values worked out by hand. State carries over from step to step, so the order of
 * creating, switching and stepping is part of each case. The last test builds its set-up from
 * scene text instead.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/LookAtAim.h"
#include "platform/vcam/Transposer.h"
#include "platform/vcam/VcamTypes.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraBrainTest : public EngineFixture {
protected:
    // The brain shares its object with the Camera, so the pose read by View() is the main
    // camera's. No virtual camera is added here: the first one a test makes is the first to go
    // live.
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* go = eng().CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Camera>();
        brain = go->AddComponent<CameraBrain>();
    }
    // A still camera (no body, no aim) at a pose of its own.
    VirtualCamera* Still(const std::string& name, Vector3 at, float yaw = 0.f, int priority = 10) {
        GameObject* go = eng().CreateGameObject(name);
        go->transform()->SetPositionAndRotation(at, Quat::Euler(0.f, yaw, 0.f));
        // The camera counts as activated from here, so among equal priorities the order of the
        // calls to Still decides: the last one made wins.
        auto* v = go->AddComponent<VirtualCamera>();
        v->priority = priority;
        return v;
    }
    std::string Live() const {
        VirtualCamera* v = brain->ActiveVirtualCamera();
        return v ? v->gameObject()->name() : "none";
    }
    Vector3 View() const { return brain->transform()->position(); }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, LiveCameraIsTheActiveOneOfHighestPriorityLatestFirst) {
    VirtualCamera* a = Still("a", {0, 0, 0});
    VirtualCamera* b = Still("b", {1, 0, 0});
    VirtualCamera* c = Still("c", {2, 0, 0}, 0.f, 20);
    struct Row {
        const char* what;
        std::function<void()> act;
        const char* live;
    };
    // Each row acts on what the rows before it left. a and b start at priority 10 and c at 20, so
    // only c's disabled component keeps it out until "c enabled" brings it back.
    const std::vector<Row> rows = {
        {"highest priority", [] {}, "c"},
        {"c's component off: of equal priorities the later activated",
         [&] { c->SetEnabled(false); }, "b"},
        {"a activated again goes ahead of b",
         [&] {
             a->gameObject()->SetActive(false);
             a->gameObject()->SetActive(true);
         },
         "a"},
        {"b raised above a", [&] { b->priority = 11; }, "b"},
        {"c's object off and on: on but its component still off",
         [&] {
             c->gameObject()->SetActive(false);
             c->gameObject()->SetActive(true);
         },
         "b"},
        {"c enabled", [&] { c->SetEnabled(true); }, "c"},
        {"everything off",
         [&] {
             for (auto* v : {a, b, c})
                 v->gameObject()->SetActive(false);
         },
         "none"},
        {"a destroyed while b comes back",
         [&] {
             Destroy(a->gameObject());
             b->gameObject()->SetActive(true);
         },
         "b"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        r.act();
        Step();
        EXPECT_EQ(Live(), r.live);
        EXPECT_TRUE(r.live == std::string("none") || brain->IsLive(brain->ActiveVirtualCamera()));
    }
}

TEST_F(CameraBrainTest, BlendProgressFollowsItsCurve) {
    // x of the view runs 0 → 10 with the incoming camera's weight.
    struct Row {
        const char* name;
        CameraBlend blend;
        int frames;  // at 60 per second, counting the switch frame
        float weight;
    };
    using S = CameraBlend::Style;
    // The weight is the curve at t = elapsed / blend time. Ease in-out after 30 frames of a 2 s
    // blend: t = 0.5 / 2 = 0.25, and 3t² - 2t³ = 0.1875 - 0.03125 = 0.15625. At t = 0.5 ease in
    // gives t² = 0.25 and hard in t³ = 0.125; the out styles mirror them with 0.75 and 0.875.
    const std::vector<Row> rows = {
        {"ease in-out, quarter", {S::EaseInOut, 2.f}, 30, 0.15625f},
        {"ease in-out, half", {S::EaseInOut, 2.f}, 60, 0.5f},
        {"ease in-out, three quarters", {S::EaseInOut, 2.f}, 90, 0.84375f},
        {"ease in-out, done", {S::EaseInOut, 2.f}, 120, 1.f},
        {"linear, half", {S::Linear, 1.f}, 30, 0.5f},
        {"ease in, half", {S::EaseIn, 1.f}, 30, 0.25f},
        {"ease out, half", {S::EaseOut, 1.f}, 30, 0.75f},
        {"hard in, half", {S::HardIn, 1.f}, 30, 0.125f},
        {"hard out, half", {S::HardOut, 1.f}, 30, 0.875f},
        {"cut", {S::Cut, 2.f}, 1, 1.f},
        {"zero time is a cut", {S::Linear, 0.f}, 1, 1.f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        VirtualCamera* from = Still("from", {0, 0, 0});
        Step();
        ASSERT_EQ(View(), Vector3(0, 0, 0));  // the first camera cuts in
        brain->defaultBlend = r.blend;
        VirtualCamera* to = Still("to", {10, 0, 0});
        Step(r.frames);
        EXPECT_NEAR(View().x, 10.f * r.weight, 1e-3f);
        EXPECT_NEAR(brain->BlendWeight(), r.weight, 1e-4f);
        EXPECT_EQ(brain->IsBlending(), r.weight < 1.f);
        EXPECT_TRUE(brain->IsLive(to));
        EXPECT_EQ(brain->IsLive(from), r.weight < 1.f);
        DestroyImmediate(from->gameObject());
        DestroyImmediate(to->gameObject());
        // A frame without any virtual camera, so that the next row's first one cuts in instead of
        // blending from this row's.
        Step();
    }
}

TEST_F(CameraBrainTest, AfterTheBlendTheMainCameraShowsTheLiveCameraExactly) {
    GameObject* target = eng().CreateGameObject("target");
    target->transform()->SetPosition({3, 1, 20});
    VirtualCamera* a = Still("a", {0, 5, -10});
    Step();
    VirtualCamera* b = Still("b", {-8, 4, 2}, 0.f);
    b->fieldOfView = 40.f;
    b->lookAt = target->transform();
    auto* aim = b->gameObject()->AddComponent<LookAtAim>();
    // Without damping the aim has no lag, so the target should be dead centre once the blend is
    // over.
    aim->horizontalDamping = aim->verticalDamping = 0.f;
    a->gameObject()->SetActive(false);  // as a switch does: the others go off
    // No blend is set here, so the brain's own default applies: 2 s, half done after 60 frames and
    // over after 120.
    Step(60);
    EXPECT_TRUE(brain->IsBlending());
    Step(60);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(brain->transform()->position(), b->transform()->position());
    EXPECT_EQ(brain->transform()->rotation(), b->transform()->rotation());
    EXPECT_EQ(camera->fieldOfView, 40.f);
    // What the main camera renders: the look-at target in the middle of the screen.
    Vector3 s = camera->WorldToScreenPoint(target->transform()->position());
    EXPECT_NEAR(s.x, Screen::width() / 2.f, 1e-2f);
    EXPECT_NEAR(s.y, Screen::height() / 2.f, 1e-2f);
    // The target lies on the view axis, so its depth equals its distance from the camera.
    EXPECT_NEAR(s.z, Distance(target->transform()->position(), b->transform()->position()), 1e-3f);
}

TEST_F(CameraBrainTest, OutgoingCameraSwitchedOffBlendsFromItsLastPose) {
    VirtualCamera* a = Still("a", {0, 0, 0});
    Step();
    brain->defaultBlend = {CameraBlend::Style::Linear, 1.f};
    Still("b", {10, 0, 0});
    a->gameObject()->SetActive(false);
    a->transform()->SetPosition({-100, 0, 0});  // moved while off: no longer part of the view
    Step(30);
    // Half way from a's last active x of 0 to 10 is 5; had the move to -100 counted, it would be
    // -45.
    EXPECT_NEAR(View().x, 5.f, 1e-3f);
    EXPECT_EQ(brain->BlendingFrom(), a);
}

TEST_F(CameraBrainTest, ActiveOutgoingCameraKeepsMovingDuringTheBlend) {
    VirtualCamera* a = Still("a", {0, 0, 0});
    Step();
    brain->defaultBlend = {CameraBlend::Style::Linear, 1.f};
    Still("b", {10, 0, 0}, 0.f, 20);
    Step(15);
    a->transform()->SetPosition({0, 8, 0});
    Step(15);  // half way: half of a's new height
    // The weight is 0.5 after 30 of 60 frames and b's y is 0, so 8 * 0.5 = 4. A pose frozen at the
    // switch would give 0.
    EXPECT_NEAR(View().y, 4.f, 1e-3f);
    EXPECT_NEAR(View().x, 5.f, 1e-3f);
}

TEST_F(CameraBrainTest, InterruptedBlendGoesOnFromTheViewWithoutAJump) {
    VirtualCamera* a = Still("a", {0, 0, 0});
    Step();
    brain->defaultBlend = {CameraBlend::Style::Linear, 1.f};
    VirtualCamera* b = Still("b", {10, 0, 0});
    Step(30);
    Vector3 before = View();
    // a is still active at the same priority, but c, made after b goes off, wins as the later one.
    // The new blend thus begins halfway through the old.
    b->gameObject()->SetActive(false);
    VirtualCamera* c = Still("c", {0, 0, 30});
    // The view was at (5, 0, 0); after one of 60 frames it should be near (4.917, 0, 0.5).
    Step();
    // One frame into the new blend: a sixtieth of the way from where the view was.
    ExpectNear(View(), before + (Vector3(0, 0, 30) - before) / 60.f, 1e-3f);
    // The new blend starts from a view that belongs to no camera, so neither a nor b counts as
    // live.
    EXPECT_EQ(brain->BlendingFrom(), nullptr);
    EXPECT_FALSE(brain->IsLive(a));
    EXPECT_FALSE(brain->IsLive(b));
    Step(59);
    EXPECT_EQ(View(), c->transform()->position());
}

TEST_F(CameraBrainTest, BlendRulesPreferThePairThenFromThenTo) {
    VirtualCamera* a = Still("a", {});
    VirtualCamera* b = Still("b", {});
    VirtualCamera* c = Still("c", {});
    VirtualCamera* gone = Still("gone", {});
    using S = CameraBlend::Style;
    // The pair stands after both wider rules that match a → b, so Linear can win only by being
    // more specific, not by coming first.
    brain->customBlends = {
        {gone, b, {S::HardIn, 9.f}},      // its camera is destroyed: matches nothing
        {nullptr, b, {S::EaseIn, 3.f}},   // any → b
        {a, nullptr, {S::EaseOut, 4.f}},  // a → any
        {a, b, {S::Linear, 5.f}},         // the pair
        {c, a, {S::Cut, 0.f}},
    };
    DestroyImmediate(gone->gameObject());
    struct Row {
        VirtualCamera* from;
        VirtualCamera* to;
        S style;
        float time;
    };
    // c → b falls to the any → b rule; if the destroyed camera's rule were read as "any", its
    // HardIn could turn up here. b → a matches nothing and gets the default, ease in-out over 2 s.
    const std::vector<Row> rows = {
        {a, b, S::Linear, 5.f}, {a, c, S::EaseOut, 4.f},   {c, b, S::EaseIn, 3.f},
        {c, a, S::Cut, 0.f},    {b, a, S::EaseInOut, 2.f},
    };
    for (const Row& r : rows) {
        const CameraBlend& got = brain->BlendBetween(r.from, r.to);
        EXPECT_EQ(got.style, r.style) << r.from->name() << " → " << r.to->name();
        EXPECT_EQ(got.time, r.time) << r.from->name() << " → " << r.to->name();
    }
}

TEST_F(CameraBrainTest, BlendStandsStillAtTimeScaleZeroUnlessTold) {
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore);
        brain->ignoreTimeScale = ignore;
        // The first pass leaves the scale at 0, so it is put back before the second starts.
        Time::SetTimeScale(1.f);
        VirtualCamera* a = Still("a", {0, 0, 0});
        Step();
        brain->defaultBlend = {CameraBlend::Style::Linear, 1.f};
        VirtualCamera* b = Still("b", {10, 0, 0});
        Time::SetTimeScale(0.f);
        // Half a second of unscaled time: half of the 1 s blend when the scale is ignored, none of
        // it otherwise.
        Step(30);
        EXPECT_NEAR(View().x, ignore ? 5.f : 0.f, 1e-3f);
        DestroyImmediate(a->gameObject());
        DestroyImmediate(b->gameObject());
        Step();
    }
}

TEST_F(CameraBrainTest, SceneFileSetsUpCamerasBodiesAndBlends) {
    RegisterRenderTypes();
    RegisterVcamTypes();
    Json doc = SceneFile::Parse(R"({"objects": [
        {"id": 1, "name": "Main Camera", "tag": "MainCamera", "components": [
            {"type": "Camera", "id": 2},
            {"type": "CameraBrain", "id": 3, "fields": {
                "defaultBlend": {"style": "Linear", "time": 0.5},
                "customBlends": [{"from": {"id": 11}, "to": null, "blend": {"style": "Cut", "time": 0}}]}}]},
        {"id": 10, "name": "follow", "position": [0, 0, -10], "components": [
            {"type": "VirtualCamera", "id": 11, "fields": {"priority": 12, "follow": {"id": 20}, "lookAt": {"id": 20}}},
            {"type": "Transposer", "fields": {"bindingMode": "SimpleFollowWithWorldUp",
                "followOffset": [0, 3, -6], "xDamping": 0, "yDamping": 0.5, "zDamping": 2}},
            {"type": "LookAtAim", "fields": {"horizontalDamping": 0, "verticalDamping": 0}}]},
        {"id": 20, "name": "ball", "position": [0, 0, 5]}
    ]})",
                                "test.scene");
    std::vector<GameObject*> roots = SceneFile::BuildTrees(doc, "test.scene");
    // The roots come back in file order, main camera 0, follow 1, ball 2, and are placed in the
    // scene before the step below.
    for (GameObject* r : roots)
        eng().PlaceInScene(r, nullptr);
    auto* loadedBrain = roots[0]->GetComponent<CameraBrain>();
    auto* follow = roots[1]->GetComponent<VirtualCamera>();
    ASSERT_TRUE(loadedBrain && follow);
    auto* body = follow->GetBody<Transposer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bindingMode, Transposer::BindingMode::SimpleFollowWithWorldUp);
    EXPECT_EQ(body->zDamping, 2.f);
    EXPECT_EQ(follow->priority, 12);
    EXPECT_EQ(follow->follow.get(), roots[2]->transform());
    EXPECT_EQ(loadedBrain->defaultBlend.style, CameraBlend::Style::Linear);
    // The null "to" in the file stands for any camera, so the rule from follow matches and its Cut
    // beats the Linear default.
    EXPECT_EQ(loadedBrain->BlendBetween(follow, nullptr).style, CameraBlend::Style::Cut);
    EXPECT_EQ(follow->GetBody<LookAtAim>(), nullptr);  // an aim is no body
    EXPECT_NE(follow->aim(), nullptr);
    // The ball is at z 5 with the camera behind it on the z axis, so the offset gives y 0 + 3 = 3
    // and z 5 - 6 = -1; zDamping 2 must not slow this first placement.
    Step();
    // Went live this frame: placed at once, 6 behind and 3 above the ball along its line.
    ExpectNear(follow->transform()->position(), {0, 3, -1});
    EXPECT_EQ(loadedBrain->ActiveVirtualCamera(), follow);
}

}  // namespace
