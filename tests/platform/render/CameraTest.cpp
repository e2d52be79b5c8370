/*
 * Checks the camera's conversions between world, screen and ray, first as round trips over several
 * poses and then against hand-worked values. CameraMaths builds a camera from a pose, and its
 * tests compare the conversions with each other, with the matrices and with the render size. The
 * fixture's screen is taken to be 540 by 960 pixels, with the origin at the bottom left. A last
 * test follows which camera counts as the main one as it is disabled, deactivated and destroyed.
 */
#include "platform/render/Camera.h"

#include "RenderTestFixture.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderTexture.h"

using namespace engine;

namespace {

struct Pose {
    const char* name;
    Vector3 position;
    Vector3 euler;
    bool orthographic;
    float fov;
};

const Pose POSES[] = {
    {"identity", {0, 0, 0}, {0, 0, 0}, false, 60},
    {"follow cam", {2, 6, -8}, {30, 15, 0}, false, 55},
    {"tilted and rolled", {-3, 1, 4}, {-20, 200, 35}, false, 75},
    {"narrow", {0, 2, -50}, {5, 0, 0}, false, 10},
    {"orthographic", {1, 10, 1}, {90, 0, 0}, true, 60},
};

// Points in the camera's own frame, at depths from 1 to 25. The smallest depth must stay beyond
// the near plane, where the rays start, or the direction check in the round trip fails.
const Vector3 POINTS[] = {{0, 0, 10}, {3, -2, 7}, {-5, 4, 25}, {0.5f, 0.5f, 1.f}};

// Removes the part of the offset that runs along the ray and measures what is left. The direction
// must have unit length, and a point behind the origin also counts as near, so callers check the
// side separately.
float DistanceToRay(const Ray& r, const Vector3& p) {
    Vector3 d = p - r.origin;
    return glm::length(d - r.direction * glm::dot(d, r.direction));
}

}  // namespace

class CameraMaths : public RenderTest {
protected:
    Camera* MakeCamera(const Pose& p) {
        GameObject* go = engine->CreateGameObject("Camera");
        go->transform()->SetPosition(p.position);
        go->transform()->SetEulerAngles(p.euler);
        Camera* c = go->AddComponent<Camera>();
        c->orthographic = p.orthographic;
        c->fieldOfView = p.fov;
        return c;
    }
};

TEST_F(CameraMaths, WorldToScreenToWorldAndRayRoundTrip) {
    // Some points fall outside the view and must still convert. With a field of view of 10 the
    // view reaches just 2.19 up at depth 25, while one point is 4 up.
    for (const Pose& pose : POSES) {
        Camera* cam = MakeCamera(pose);
        for (Vector3 local : POINTS) {
            SCOPED_TRACE(std::string(pose.name));
            // Points placed in front of the camera, in its own frame.
            Vector3 world = cam->transform()->TransformPoint(local);
            Vector3 s = cam->WorldToScreenPoint(world);
            // Screen z is the depth along the view axis, not the straight distance to the camera.
            EXPECT_NEAR(s.z, local.z, 1e-3f);
            Vector3 back = cam->ScreenToWorldPoint(s);
            // The tolerance grows with depth because a small pixel error spreads with distance:
            // 0.001 at depth 1 and 0.025 at depth 25.
            EXPECT_NEAR(glm::length(back - world), 0.f, 1e-3f * std::max(1.f, local.z));
            Ray r = cam->ScreenPointToRay({s.x, s.y});
            EXPECT_NEAR(glm::length(r.direction), 1.f, 1e-5f);
            EXPECT_LT(DistanceToRay(r, world), 1e-3f * std::max(1.f, local.z));
            EXPECT_GT(glm::dot(world - r.origin, r.direction), 0.f)
                << "ray points away from the point";
        }
    }
}

TEST_F(CameraMaths, LeftHandedScreenLayout) {
    Camera* cam = MakeCamera(POSES[0]);
    const float w = 540, h = 960;
    Vector3 centre = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, w / 2, 1e-3f);
    EXPECT_NEAR(centre.y, h / 2, 1e-3f);
    // +X is to the right of a camera looking along +Z, +Y is up (pixels from the bottom-left).
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, w / 2);
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}).y, h / 2);
    // The top edge of the view at distance d is d * tan(fov / 2) up.
    float top = 10.f * std::tan(30.f * Mathf::Deg2Rad);
    // The field of view is vertical: at 60 degrees and depth 10 the top edge is 5.77 up and must
    // land on pixel row 960.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, top, 10}).y, h, 1e-2f);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0.f) << "points behind have negative depth";
    Ray r = cam->ScreenPointToRay({w / 2, h / 2});
    EXPECT_NEAR(r.direction.z, 1.f, 1e-5f);
    // Rays start on the near plane, not at the camera's position.
    EXPECT_NEAR(r.origin.z, cam->nearClipPlane, 1e-4f);
}

TEST_F(CameraMaths, ProjectionMatrixAgreesWithScreenPoint) {
    Camera* cam = MakeCamera(POSES[1]);
    Vector3 world = cam->transform()->TransformPoint({1, 2, 12});
    // The matrices apply from right to left: world to camera, then camera to clip space.
    Vector4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * Vector4(world, 1);
    Vector3 s = cam->WorldToScreenPoint(world);
    // Dividing by w gives -1 to 1, which is scaled to 0 to 1 and then to pixels. Height is not
    // flipped, since screen y grows upwards.
    EXPECT_NEAR((clip.x / clip.w * 0.5f + 0.5f) * 540.f, s.x, 1e-2f);
    EXPECT_NEAR((clip.y / clip.w * 0.5f + 0.5f) * 960.f, s.y, 1e-2f);
    float ndcZ = clip.z / clip.w;
    // Depth is expected in the OpenGL range of -1 to 1, not 0 to 1.
    EXPECT_GT(ndcZ, -1.f);
    EXPECT_LT(ndcZ, 1.f);
}

TEST_F(CameraMaths, RenderSizeFollowsTargetThenScreen) {
    Camera* cam = MakeCamera(POSES[0]);
    EXPECT_EQ(cam->pixelWidth(), 540);
    EXPECT_EQ(cam->pixelHeight(), 960);
    RenderTexture rt(256, 128, 24);
    cam->targetTexture = &rt;
    EXPECT_EQ(cam->pixelWidth(), 256);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.f);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 5}).x, 128.f, 1e-3f);
    // The texture is a local of this test, so the camera lets go of it before it dies; the size
    // then comes from the screen settings again.
    cam->targetTexture = nullptr;
    engine->settings.screenWidth = 1080;
    EXPECT_EQ(cam->pixelWidth(), 1080);
}

TEST_F(CameraMaths, DegenerateSettingsStayFinite) {
    Camera* cam = MakeCamera(POSES[0]);
    // Each value would lead to a division by zero if used as it is: no view angle, no depth range
    // and no screen height. The results need to be finite, and their values are not checked.
    cam->fieldOfView = 0;
    cam->nearClipPlane = 0;
    cam->farClipPlane = 0;
    engine->settings.screenHeight = 0;
    Vector3 s = cam->WorldToScreenPoint({1, 1, 1});
    Ray r = cam->ScreenPointToRay({10, 10});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z));
    EXPECT_TRUE(std::isfinite(r.direction.x) && std::isfinite(r.origin.y));
}

TEST_F(RenderTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
    GameObject* a = engine->CreateGameObject("Other");
    a->AddComponent<Camera>();
    // An enabled camera without the tag does not serve as a fallback.
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* b = engine->CreateGameObject("Main");
    b->SetTag("MainCamera");
    Camera* main = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    main->SetEnabled(true);
    b->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The object is made active again first, so that the null at the end comes from its
    // destruction. The step gives the deferred Destroy time to take effect.
    b->SetActive(true);
    engine->Destroy(b);
    host->Step();
    EXPECT_EQ(Camera::main(), nullptr);
}
