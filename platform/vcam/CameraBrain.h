#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/vcam/CameraBlend.h"
#include "platform/vcam/CameraBlendRule.h"

namespace engine {

class Camera;
class VirtualCamera;
template <class T>
class TypeBuilder;

// Sits on the main camera and, in its LateUpdate, moves it to the live virtual camera: the
// enabled, active one of highest priority (of equal priorities, the one activated last). When
// the live camera changes, the view blends from where it was to the new camera.
class CameraBrain : public Component {
public:
    CameraBlend defaultBlend;                   // ease in and out over 2 s
    std::vector<CameraBlendRule> customBlends;  // per pair; the first exact match wins
    bool ignoreTimeScale = false;               // blend and damp on real time (pauses too)

    static void Reflect(TypeBuilder<CameraBrain>& t);

    // The live camera (the incoming one while blending); none when no camera is active.
    VirtualCamera* ActiveVirtualCamera() const { return _live.get(); }
    // Live, or the outgoing camera of a running blend.
    bool IsLive(const VirtualCamera* camera) const;
    bool IsBlending() const { return _blending; }
    // The outgoing camera of the running blend; none when it has gone or when a blend was
    // itself interrupted (the view then blends from where it was).
    VirtualCamera* BlendingFrom() const { return _blending ? _from.get() : nullptr; }
    float BlendProgress() const;  // share of the blend's time gone, 0 when not blending
    float BlendWeight() const;    // the incoming camera's weight, 1 when not blending
    // The blend used from one camera to another: a rule for the pair, then from-to-any,
    // any-to-to, else the default.
    const CameraBlend& BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const;

    // Runs the brain now; LateUpdate calls it every frame.
    void ManualUpdate();

    void Awake() override;
    void LateUpdate() override { ManualUpdate(); }

private:
    struct Pose {
        Vector3 position{0.f};
        Quaternion rotation{1, 0, 0, 0};
        float fieldOfView = 60.f;
    };
    static Pose PoseOf(const VirtualCamera& c);
    Pose Output() const;
    void Apply(const Pose& p);

    Ref<Camera> _camera;
    Ref<VirtualCamera> _live;
    Ref<VirtualCamera> _from;
    Pose _fromPose;
    Pose _livePose;  // the live camera's pose as last shown
    CameraBlend _blend;
    float _elapsed = 0.f;
    bool _blending = false;
};

}  // namespace engine
