#include "platform/vcam/Transposer.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/vcam/Damper.h"
#include "platform/vcam/VirtualCamera.h"

namespace engine {

void Transposer::Reflect(TypeBuilder<Transposer>& t) {
    t.Field("bindingMode", &Transposer::bindingMode)
        .Field("followOffset", &Transposer::followOffset)
        .Field("xDamping", &Transposer::xDamping)
        .Field("yDamping", &Transposer::yDamping)
        .Field("zDamping", &Transposer::zDamping);
}

namespace {
// Degrees about world up from +Z toward +X; false for a (nearly) vertical vector.
bool Heading(Vector3 v, float& degrees) {
    v.y = 0.f;
    if (SqrMagnitude(v) < 1e-8f) return false;
    degrees = std::atan2(v.x, v.z) * Mathf::Rad2Deg;
    return true;
}
}  // namespace

Quaternion Transposer::BindingFrame(const Vector3& cameraPosition, const Transform& target) const {
    float heading = 0.f;
    if (bindingMode == BindingMode::LockToTargetWithWorldUp) {
        if (!Heading(target.forward(), heading)) return _lastFrame;
        return Quat::Euler(0.f, heading, 0.f);
    }
    // Turned so that the offset points where the camera already is: the camera keeps its side
    // of the target and takes the offset's distance and height.
    float offsetHeading = 0.f;
    if (!Heading(cameraPosition - target.position(), heading)) return _lastFrame;
    if (!Heading(followOffset, offsetHeading)) offsetHeading = 180.f;  // straight above or below
    return Quat::Euler(0.f, heading - offsetHeading, 0.f);
}

void Transposer::MoveCamera(VirtualCamera& camera, float deltaTime, bool snap) {
    Transform* target = camera.follow.get();
    if (!target) return;
    Transform* self = camera.transform();
    Vector3 position = self->position();
    Quaternion frame = BindingFrame(position, *target);
    _lastFrame = frame;
    Vector3 desired = target->position() + frame * followOffset;
    Vector3 gap = Quat::Inverse(frame) * (desired - position);
    if (!snap) {
        gap.x = Damper::Damp(gap.x, xDamping, deltaTime);
        gap.y = Damper::Damp(gap.y, yDamping, deltaTime);
        gap.z = Damper::Damp(gap.z, zDamping, deltaTime);
    }
    self->SetPosition(position + frame * gap);
}

}  // namespace engine
