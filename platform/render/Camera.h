#pragma once
#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class RenderTexture;
template <class T>
class TypeBuilder;

struct Ray {
    Vector3 origin{0.f};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float d) const { return origin + direction * d; }
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A camera looking along its +Z. Screen points are pixels with (0, 0) at the bottom-left; z of a
// screen point is the distance in front of the camera. The same maths runs on both hosts.
class Camera : public Component {
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f;
    float depth = 0.f;  // lower draws first
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    int cullingMask = -1;
    Ref<RenderTexture> targetTexture;

    static void Reflect(TypeBuilder<Camera>& t);

    // The enabled camera tagged "MainCamera", none if there is none.
    static Camera* main();
    static Camera* current();  // the camera being rendered

    // Pixel size of what this camera renders into (its target texture, else the screen).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Rect pixelRect() const;

    Matrix4 projectionMatrix() const;
    Matrix4 worldToCameraMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ViewportPointToRay(const Vector2& viewport) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
