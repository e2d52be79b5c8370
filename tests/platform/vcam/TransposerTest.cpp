/*
 * Checks where a follow camera ends up and how it turns, by stepping a headless engine and
 * comparing the result with hand-worked numbers. The fixture sets up a tagged main camera with a
 * CameraBrain and one shared target; the tests add virtual cameras with a Transposer, a LookAtAim
 * or both, move the target, step frames and read the camera's transform. A camera's first live
 * frame places it without damping, so the damping tests step once before they move the target.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/LookAtAim.h"
#include "platform/vcam/Transposer.h"
#include "platform/vcam/VirtualCamera.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Each axis has its own non-fatal check, so a miss on one still reports the others. The tolerance
// absorbs float rounding from the rotations.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

using Mode = Transposer::BindingMode;

class TransposerTest : public EngineFixture {
protected:
    // The base SetUp() has to run first: it creates the engine that eng() dereferences. The brain
    // shares its object with the Camera, so brain->transform() gives the real camera's pose, not a
    // virtual camera's.
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* main = eng().CreateGameObject("Main Camera");
        main->SetTag("MainCamera");
        main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        target = eng().CreateGameObject("target")->transform();
    }
    // Builds a camera that follows the shared target and returns it without running a frame, so
    // the caller's next Step() is its first live one. `start` matters to simple follow, which
    // takes its side of the target from where the camera already is.
    VirtualCamera* Follower(Mode mode, Vector3 offset, Vector3 damping, Vector3 start = {}) {
        GameObject* go = eng().CreateGameObject("follower");
        go->transform()->SetPosition(start);
        auto* v = go->AddComponent<VirtualCamera>();
        auto* t = go->AddComponent<Transposer>();
        t->bindingMode = mode;
        t->followOffset = offset;
        t->xDamping = damping.x;
        t->yDamping = damping.y;
        t->zDamping = damping.z;
        v->follow = target;
        return v;
    }
    Vector3 At(VirtualCamera* v) const { return v->transform()->position(); }

    CameraBrain* brain = nullptr;
    Transform* target = nullptr;
};

TEST_F(TransposerTest, BindingModesPlaceTheOffset) {
    struct Row {
        const char* name;
        Mode mode;
        float targetYaw, targetPitch;
        Vector3 cameraStart;
        Vector3 expected;
    };
    // Target at (5, 0, 5), offset (1, 2, -10): right 1, up 2, back 10 in the binding frame.
    // Simple follow keeps the camera's side of the target at the offset's flat distance D.
    const float D = std::sqrt(101.f);
    // Yaw 90 turns forward to +x and right to -z, so the second row gives x = 5 - 10 and z = 5 -
    // 1. Simple follow from z = 25 comes in to 5 + D, about 15.05, and its height becomes the
    // target's plus 2, whatever it was before.
    const std::vector<Row> rows = {
        {"locked, target facing +z", Mode::LockToTargetWithWorldUp, 0, 0, {}, {6, 2, -5}},
        {"locked, target facing +x", Mode::LockToTargetWithWorldUp, 90, 0, {}, {-5, 2, 4}},
        {"locked keeps the world's up when the target pitches",
         Mode::LockToTargetWithWorldUp,
         90,
         30,
         {},
         {-5, 2, 4}},
        {"locked, target straight down keeps the last heading",
         Mode::LockToTargetWithWorldUp,
         0,
         90,
         {},
         {6, 2, -5}},
        {"simple follow from in front",
         Mode::SimpleFollowWithWorldUp,
         0,
         0,
         {5, 7, 25},
         {5, 2, 5 + D}},
        {"simple follow ignores the target's turn",
         Mode::SimpleFollowWithWorldUp,
         90,
         0,
         {5, 7, 25},
         {5, 2, 5 + D}},
        {"simple follow from the left",
         Mode::SimpleFollowWithWorldUp,
         0,
         0,
         {-20, 0, 5},
         {5 - D, 2, 5}},
    };
    target->SetPosition({5, 0, 5});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Euler takes pitch before yaw, the reverse of the row's field order. It is set before the
        // follower exists, so the camera's first frame already sees this rotation.
        target->SetRotation(Quat::Euler(r.targetPitch, r.targetYaw, 0.f));
        VirtualCamera* v = Follower(r.mode, {1, 2, -10}, {0, 0, 0}, r.cameraStart);
        Step();
        ExpectNear(At(v), r.expected);
        ExpectNear(brain->transform()->position(), r.expected);  // the only camera: cut in
        // The binding holds from frame to frame.
        Step();
        ExpectNear(At(v), r.expected);
        // Destroyed at once so that the next row's camera is again the only one, and the brain
        // cuts to it instead of blending from this one.
        DestroyImmediate(v->gameObject());
    }
}

TEST_F(TransposerTest, LockedCameraSwingsWithTheTargetSimpleFollowDoesNot) {
    VirtualCamera* locked = Follower(Mode::LockToTargetWithWorldUp, {0, 0, -10}, {0, 0, 0});
    // Starts 3 behind the target; at the default start it would sit right on the target and have
    // no side to keep.
    VirtualCamera* simple =
        Follower(Mode::SimpleFollowWithWorldUp, {0, 0, -10}, {0, 0, 0}, {0, 0, -3});
    Step();
    ExpectNear(At(locked), {0, 0, -10});
    ExpectNear(At(simple), {0, 0, -10});
    // The target turns round and moves to z = 1. Behind it is now +z, so the locked camera goes to
    // 1 + 10 = 11, while simple follow stays on its -z side at 1 - 10 = -9.
    target->SetRotation(Quat::Euler(0, 180, 0));
    target->SetPosition({0, 0, 1});
    Step();
    ExpectNear(At(locked), {0, 0, 11});
    ExpectNear(At(simple), {0, 0, -9});
}

TEST_F(TransposerTest, DampingClosesTheGapAtTheSameRateAtAnyFrameRate) {
    // With a damping time of 1 s, the share of the gap left after t seconds should be 0.01^t
    // however the time is sliced: one frame leaves about 86% at 30 fps and about 97% at 144 fps.
    for (float fps : {30.f, 60.f, 144.f}) {
        SCOPED_TRACE(fps);
        target->SetPosition({0, 0, 0});
        // Rigid sideways and up, 1 s along the target's forward.
        VirtualCamera* v = Follower(Mode::LockToTargetWithWorldUp, {0, 0, -10}, {0, 0, 1});
        Step();  // went live: placed without damping
        ExpectNear(At(v), {0, 0, -10});
        target->SetPosition({3, 4, 10});
        // The frames in one second at this rate. The first runs on its own to check a single
        // damped move, which is why the loop further down starts at 1.
        int frames = static_cast<int>(std::lround(fps));
        eng().Frame(1.f / fps);
        EXPECT_NEAR(At(v).x, 3.f, 1e-4f);
        EXPECT_NEAR(At(v).y, 4.f, 1e-4f);
        // The goal is z = 10 - 10 = 0. The camera must have left -10 but not jumped: even the
        // longest frame, at 30 fps, only brings it to about -8.6.
        EXPECT_GT(At(v).z, -10.f);
        EXPECT_LT(At(v).z, -8.f);
        for (int i = 1; i < frames; ++i)
            eng().Frame(1.f / fps);
        // 99% of the 10 units after the damping time.
        EXPECT_NEAR(At(v).z, -0.1f, 2e-3f);
        DestroyImmediate(v->gameObject());
    }
}

TEST_F(TransposerTest, NoDampingWhileTimeStandsStillAndSnapAfterInvalidate) {
    VirtualCamera* v = Follower(Mode::LockToTargetWithWorldUp, {0, 0, -10}, {1, 1, 1});
    Step();
    target->SetPosition({0, 0, 50});
    // Ten frames run without game time passing, so the damped camera must stay put although its
    // goal is now 50 units away.
    Time::SetTimeScale(0.f);
    Step(10);
    ExpectNear(At(v), {0, 0, -10});
    // Time is still stopped, so the move to 50 - 10 = 40 can't come from damping: without its old
    // state, the camera is placed as if it had just gone live.
    v->InvalidateState();
    Step();
    ExpectNear(At(v), {0, 0, 40});
}

TEST_F(TransposerTest, ReenabledFollowCameraStartsBehindItsNewTarget) {
    // The respawn: camera off, placed 10 behind the checkpoint facing +z, aimed, back on.
    VirtualCamera* v = Follower(Mode::SimpleFollowWithWorldUp, {0, 4, -8}, {1, 1, 1});
    auto* aim = v->gameObject()->AddComponent<LookAtAim>();
    Step(30);
    v->gameObject()->SetActive(false);
    Step(3);
    Transform* checkpoint = eng().CreateGameObject("checkpoint")->transform();
    checkpoint->SetPosition({40, 2, 70});
    // This is (40, 2, 60), which gives simple follow its side, -z of the checkpoint. The pose and
    // both targets are set before the camera is switched on, so its first live frame uses them.
    v->transform()->SetPositionAndRotation(checkpoint->position() - Vec3::forward * 10.f,
                                           Quat::identity);
    v->follow = checkpoint;
    v->lookAt = checkpoint;
    v->gameObject()->SetActive(true);
    Step();
    // Height 4 and flat distance 8 from (40, 2, 70) give (40, 6, 62). Damping of 1 on each axis
    // would cover only a small part of the way in one frame, so reaching it shows the restart
    // skipped damping.
    ExpectNear(At(v), {40, 6, 62});
    ExpectNear(v->transform()->forward(), Normalized(Vector3(0, -4, 8)));
    // The brain had nothing live in between: it cuts to the camera.
    EXPECT_EQ(brain->transform()->position(), At(v));
    EXPECT_FALSE(brain->IsBlending());
    (void)aim;
}

TEST_F(TransposerTest, AimTurnsTowardTheTargetWithDamping) {
    GameObject* go = eng().CreateGameObject("aimed");
    auto* v = go->AddComponent<VirtualCamera>();
    auto* aim = go->AddComponent<LookAtAim>();
    aim->horizontalDamping = 1.f;
    aim->verticalDamping = 0.f;
    // The camera aims at the target plus this offset: (0, -1, 10) becomes (0, 0, 10), level with
    // the camera at the origin, and later (10, 9, 0) becomes (10, 10, 0).
    aim->trackedObjectOffset = {0, 1, 0};
    target->SetPosition({0, -1, 10});
    v->lookAt = target;
    Step();  // live this frame: looks straight at the point
    ExpectNear(v->transform()->forward(), {0, 0, 1});
    target->SetPosition({10, 9, 0});  // 90° to the right and 45° up
    Step();
    Vector3 f = v->transform()->forward();
    // Heading runs from +z toward +x and pitch comes from the height of the unit forward vector,
    // so each axis's damping can be checked apart.
    float heading = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    float pitch = std::asin(f.y) * Mathf::Rad2Deg;
    EXPECT_NEAR(pitch, 45.f, 1e-2f);  // no vertical damping
    EXPECT_GT(heading, 0.f);
    // One frame of 1/60 s closes about 7% of the 90°, between 6° and 7°.
    EXPECT_LT(heading, 10.f);
    // 59 more frames make 60 since the target moved, one full damping time: 99% of 90° is 89.1°.
    Step(59);
    heading = std::atan2(v->transform()->forward().x, v->transform()->forward().z) * Mathf::Rad2Deg;
    EXPECT_NEAR(heading, 89.1f, 0.05f);  // 99% of the turn after the damping time
    // Without roll, up leans away from the world's up by just the pitch; roll would widen the
    // angle past 45°.
    EXPECT_NEAR(Angle(v->transform()->up(), Vec3::up), 45.f, 1e-2f);  // no roll
}

// GetBody() must find the component in either order of adding, and give null once it is destroyed
// instead of an old pointer.
TEST_F(TransposerTest, BodyIsFoundWhicheverComponentComesFirst) {
    GameObject* a = eng().CreateGameObject("body first");
    a->AddComponent<Transposer>();
    auto* va = a->AddComponent<VirtualCamera>();
    GameObject* b = eng().CreateGameObject("camera first");
    auto* vb = b->AddComponent<VirtualCamera>();
    b->AddComponent<Transposer>();
    EXPECT_NE(va->GetBody<Transposer>(), nullptr);
    EXPECT_NE(vb->GetBody<Transposer>(), nullptr);
    // A camera without follow target or aim stays where it is.
    b->transform()->SetPosition({1, 2, 3});
    Step(2);
    EXPECT_EQ(b->transform()->position(), Vector3(1, 2, 3));
    DestroyImmediate(b->GetComponent<Transposer>());
    EXPECT_EQ(vb->GetBody<Transposer>(), nullptr);
}

}  // namespace
