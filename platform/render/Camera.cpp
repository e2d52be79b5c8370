/*
 * Converts points and rays between world, viewport (0 to 1) and pixel space, and lists enabled
 * cameras in the RenderWorld. The way out goes through worldToCameraMatrix and projectionMatrix;
 * the way back is worked out from the field of view or orthographic size without inverting them,
 * so a change on one side needs its match on the other. Pixel sizes come from the target texture
 * when there is one. The Safe helpers feed both directions the same clamped lens values.
 */
#include "platform/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"

namespace engine {

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("targetTexture", &Camera::targetTexture);
}

Camera* Camera::main() {
    RenderWorld* w = RenderWorld::Find();
    if (!w) return nullptr;
    // With several tagged cameras the first in the RenderWorld's list wins.
    for (Camera* c : w->cameras)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

Camera* Camera::current() {
    RenderWorld* w = RenderWorld::Find();
    return w ? w->current : nullptr;
}

void Camera::OnEnable() {
    RenderWorld::Add(RenderWorld::Get().cameras, this);
}
void Camera::OnDisable() {
    if (RenderWorld* w = RenderWorld::Find()) {
        RenderWorld::Remove(w->cameras, this);
        // Keeps current() from handing out a camera that is no longer enabled.
        if (w->current == this) w->current = nullptr;
    }
}

int Camera::pixelWidth() const {
    if (RenderTexture* rt = targetTexture.get()) return rt->width;
    return Screen::width();
}
int Camera::pixelHeight() const {
    if (RenderTexture* rt = targetTexture.get()) return rt->height;
    return Screen::height();
}
float Camera::aspect() const {
    int h = pixelHeight();
    // A target without height would divide by zero; it counts as square.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}
Rect Camera::pixelRect() const {
    return {0, 0, static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())};
}

namespace {
// Guards against a degenerate camera (zero fov, near = far) turning the maths into NaNs.
float SafeNear(const Camera& c) {
    return std::max(c.nearClipPlane, 1e-4f);
}
float SafeFar(const Camera& c) {
    // Far stays beyond near even when both are equal: 0.3 and 0.3 give a far of 0.301.
    return std::max(c.farClipPlane, SafeNear(c) + 1e-3f);
}
float SafeFov(const Camera& c) {
    // Near 180 degrees the tangent of the half angle runs off to infinity, and at 0 the view has
    // no width.
    return Mathf::Clamp(c.fieldOfView, 0.01f, 179.f);
}
float TanHalfFov(const Camera& c) {
    return std::tan(SafeFov(c) * 0.5f * Mathf::Deg2Rad);
}
}  // namespace

// The GL-style projection: eye space looks down -Z. worldToCameraMatrix flips our +Z-forward
// camera space into it, so the pair maps the left-handed world to GL clip space.
Matrix4 Camera::projectionMatrix() const {
    float n = SafeNear(*this), f = SafeFar(*this);
    if (orthographic) {
        // orthographicSize is half the height: size 5 at aspect 2 shows 20 x 10 units.
        float h = orthographicSize, w = h * aspect();
        return glm::orthoRH_NO(-w, w, -h, h, n, f);
    }
    return glm::perspectiveRH_NO(SafeFov(*this) * Mathf::Deg2Rad, aspect(), n, f);
}

Matrix4 Camera::worldToCameraMatrix() const {
    Transform* t = transform();
    // Position and rotation only: the transform's scale is left out, so a scaled parent does not
    // distort the view.
    Matrix4 rigid = glm::translate(Matrix4(1.f), t->position()) * glm::mat4_cast(t->rotation());
    Matrix4 flip = glm::scale(Matrix4(1.f), Vector3(1, 1, -1));
    return flip * glm::inverse(rigid);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Transform* t = transform();
    // Depth is the distance along the camera's forward axis, as callers expect from z.
    Vector3 local = glm::inverse(t->rotation()) * (world - t->position());
    Vector4 clip = projectionMatrix() * worldToCameraMatrix() * Vector4(world, 1.f);
    // In perspective clip.w equals the depth, which is zero in the camera's own plane. Behind the
    // camera it is negative and x and y come out mirrored, so callers should look at the sign of z
    // first.
    float w = std::fabs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    float nx = viewport.x * 2.f - 1.f, ny = viewport.y * 2.f - 1.f;
    Vector3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect(), ny * orthographicSize, viewport.z};
    } else {
        float th = TanHalfFov(*this);
        // The view widens with depth: fov 60, aspect 16:9 and viewport (1, 0.5) at z = 10 give
        // 0.577 * 1.778 * 10 = 10.26 to the right and 0 up.
        local = {nx * th * aspect() * viewport.z, ny * th * viewport.z, viewport.z};
    }
    Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    // At least one pixel, so a target of size zero does not divide by zero.
    float w = static_cast<float>(std::max(pixelWidth(), 1)),
          h = static_cast<float>(std::max(pixelHeight(), 1));
    return ViewportToWorldPoint({screen.x / w, screen.y / h, screen.z});
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    float n = SafeNear(*this);
    Ray r;
    // The ray starts on the near plane, not at the camera. Orthographic rays differ in origin and
    // share a direction; perspective rays fan out from the camera's position.
    r.origin = ViewportToWorldPoint({viewport.x, viewport.y, n});
    if (orthographic) {
        r.direction = transform()->forward();
    } else {
        r.direction = Normalized(r.origin - transform()->position());
        // A near point too close to the camera to give a direction falls back to straight ahead.
        if (r.direction == Vector3(0.f)) r.direction = transform()->forward();
    }
    return r;
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    float w = static_cast<float>(std::max(pixelWidth(), 1)),
          h = static_cast<float>(std::max(pixelHeight(), 1));
    return ViewportPointToRay({screen.x / w, screen.y / h});
}

}  // namespace engine
