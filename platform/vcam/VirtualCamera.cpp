/*
 * Keeps a virtual camera in the registry while it is enabled, and poses it once per frame through
 * its body and aim.
 */
#include "platform/vcam/VirtualCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/vcam/VirtualCameraRegistry.h"

namespace engine {

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& t) {
    t.Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("fieldOfView", &VirtualCamera::fieldOfView);
}

void VirtualCamera::Awake() {
    // Body and aim may have woken first; later ones attach themselves in their Awake.
    if (!_body) _body = GetComponent<CameraBody>();
    if (!_aim) _aim = GetComponent<CameraAim>();
}

void VirtualCamera::OnEnable() {
    // A camera switched back on snaps into place instead of gliding from its old pose.
    _stateValid = false;
    VirtualCameraRegistry& r = VirtualCameraRegistry::Get();
    // A fresh number on each enabling makes this camera the latest among equal priorities.
    _activation = r.NextActivation();
    r.Add(this);
}

void VirtualCamera::OnDisable() {
    if (VirtualCameraRegistry* r = VirtualCameraRegistry::Find()) r->Remove(this);
}

void VirtualCamera::UpdateCameraState(float deltaTime) {
    int64_t frame = Engine::Get().frameCount();
    // A second call in the same frame does nothing, even with another deltaTime; otherwise damping
    // would advance twice.
    if (_updatedFrame == frame) return;
    _updatedFrame = frame;
    bool snap = !_stateValid;
    CameraBody* b = _body.get();
    if (b && b->enabled()) b->MoveCamera(*this, deltaTime, snap);
    CameraAim* a = _aim.get();
    // The aim follows the body because it turns from the position the body has just set.
    if (a && a->enabled()) a->TurnCamera(*this, deltaTime, snap);
    _stateValid = true;
}

}  // namespace engine
