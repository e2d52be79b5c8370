#include "platform/vcam/CameraBrain.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/vcam/VirtualCamera.h"
#include "platform/vcam/VirtualCameraRegistry.h"

namespace engine {

namespace {
// Float sums of frame times fall a hair short of the blend's time.
constexpr float BLEND_END_SLACK = 1e-4f;
const CameraBlend CUT{CameraBlend::Style::Cut, 0.f};
}  // namespace

void CameraBrain::Reflect(TypeBuilder<CameraBrain>& t) {
    t.Field("defaultBlend", &CameraBrain::defaultBlend)
        .Field("customBlends", &CameraBrain::customBlends)
        .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
}

void CameraBrain::Awake() {
    _camera = GetComponent<Camera>();
}

bool CameraBrain::IsLive(const VirtualCamera* camera) const {
    if (!camera) return false;
    return _live.get() == camera || (_blending && _from.get() == camera);
}

float CameraBrain::BlendProgress() const {
    return _blending ? Mathf::Clamp01(_elapsed / _blend.time) : 0.f;
}

float CameraBrain::BlendWeight() const {
    return _blending ? _blend.Weight(_elapsed / _blend.time) : 1.f;
}

const CameraBlend& CameraBrain::BlendBetween(const VirtualCamera* from,
                                             const VirtualCamera* to) const {
    const CameraBlend* fromAny = nullptr;
    const CameraBlend* anyTo = nullptr;
    for (const CameraBlendRule& r : customBlends) {
        VirtualCamera* rf = r.from.get();
        VirtualCamera* rt = r.to.get();
        // A rule whose camera has gone matches nothing, rather than turning into "any".
        if ((r.from.WasSet() && !rf) || (r.to.WasSet() && !rt)) continue;
        if (rf && rt) {
            if (rf == from && rt == to) return r.blend;
        } else if (rf) {
            if (rf == from && !fromAny) fromAny = &r.blend;
        } else if (rt) {
            if (rt == to && !anyTo) anyTo = &r.blend;
        } else if (!fromAny) {
            fromAny = &r.blend;  // any to any
        }
    }
    if (fromAny) return *fromAny;
    if (anyTo) return *anyTo;
    return defaultBlend;
}

CameraBrain::Pose CameraBrain::PoseOf(const VirtualCamera& c) {
    Transform* t = c.transform();
    return {t->position(), t->rotation(), c.fieldOfView};
}

CameraBrain::Pose CameraBrain::Output() const {
    Pose p{transform()->position(), transform()->rotation(), 60.f};
    if (Camera* cam = _camera.get()) p.fieldOfView = cam->fieldOfView;
    return p;
}

void CameraBrain::Apply(const Pose& p) {
    transform()->SetPositionAndRotation(p.position, p.rotation);
    if (Camera* cam = _camera.get()) cam->fieldOfView = p.fieldOfView;
}

void CameraBrain::ManualUpdate() {
    Engine& e = Engine::Get();
    const float dt = ignoreTimeScale ? e.unscaledDeltaTime() : e.deltaTime();
    VirtualCameraRegistry* registry = VirtualCameraRegistry::Find();
    if (!registry) return;
    for (VirtualCamera* c : registry->cameras())
        c->UpdateCameraState(dt);

    VirtualCamera* next = registry->Highest();
    VirtualCamera* live = _live.get();
    if (next != live) {
        // From nothing (start-up, or every camera was off) the view cuts.
        const CameraBlend& blend = live && next ? BlendBetween(live, next) : CUT;
        if (!next || blend.IsCut()) {
            _blending = false;
        } else {
            if (_blending) {
                _from = nullptr;  // an interrupted blend goes on from the view as it is
                _fromPose = Output();
            } else {
                // The pose last shown: the outgoing camera may have been moved since it went off.
                _from = live;
                _fromPose = _livePose;
            }
            _blend = blend;
            _elapsed = 0.f;
            _blending = true;
        }
        _live = next;
    }
    if (!next) return;  // nothing live: the view stays where it is

    Pose to = PoseOf(*next);
    _livePose = to;
    if (_blending) {
        _elapsed += dt;
        // The outgoing camera keeps moving while it is still active; once off, its last pose.
        if (VirtualCamera* f = _from.get(); f && f->isActiveAndEnabled()) _fromPose = PoseOf(*f);
        if (_elapsed >= _blend.time - BLEND_END_SLACK) _blending = false;
    }
    if (!_blending) {
        Apply(to);
        return;
    }
    float w = _blend.Weight(_elapsed / _blend.time);
    Apply({glm::mix(_fromPose.position, to.position, w),
           Quat::Slerp(_fromPose.rotation, to.rotation, w),
           Mathf::LerpUnclamped(_fromPose.fieldOfView, to.fieldOfView, w)});
}

}  // namespace engine
