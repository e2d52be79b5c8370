/*
 * Turns the camera toward its target by splitting the current and wanted directions into heading
 * and pitch, damping each angle on its own, and rebuilding a rotation with world up, so no roll
 * builds up.
 */
#include "platform/vcam/LookAtAim.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/vcam/Damper.h"
#include "platform/vcam/VirtualCamera.h"

namespace engine {

void LookAtAim::Reflect(TypeBuilder<LookAtAim>& t) {
    t.Field("trackedObjectOffset", &LookAtAim::trackedObjectOffset)
        .Field("horizontalDamping", &LookAtAim::horizontalDamping)
        .Field("verticalDamping", &LookAtAim::verticalDamping);
}

namespace {

// Heading (about world up, from +Z toward +X) and elevation of a direction, in degrees.
void HeadingAndPitch(const Vector3& dir, float& heading, float& pitch) {
    heading = std::atan2(dir.x, dir.z) * Mathf::Rad2Deg;
    // Rounding can push y of a unit vector just past 1, where asin gives NaN.
    pitch = std::asin(Mathf::Clamp(dir.y, -1.f, 1.f)) * Mathf::Rad2Deg;
}

}  // namespace

void LookAtAim::TurnCamera(VirtualCamera& camera, float deltaTime, bool snap) {
    Transform* target = camera.lookAt.get();
    if (!target) return;
    Transform* self = camera.transform();
    Vector3 want = Normalized(target->position() + trackedObjectOffset - self->position());
    // The camera sits on the tracked point, so there is no direction to take and the rotation
    // stays.
    if (want == Vector3(0.f)) return;
    if (snap || (horizontalDamping < 1e-4f && verticalDamping < 1e-4f)) {
        self->SetRotation(Quat::LookRotation(want, Vec3::up));
        return;
    }
    float heading, pitch, wantHeading, wantPitch;
    HeadingAndPitch(self->forward(), heading, pitch);
    HeadingAndPitch(want, wantHeading, wantPitch);
    // DeltaAngle goes the short way round: from 170 to -170 it is +20, not -340. A heading past
    // 180 does no harm, as only its sine and cosine are used.
    heading += Damper::Damp(Mathf::DeltaAngle(heading, wantHeading), horizontalDamping, deltaTime);
    pitch += Damper::Damp(wantPitch - pitch, verticalDamping, deltaTime);
    float h = heading * Mathf::Deg2Rad, p = pitch * Mathf::Deg2Rad;
    Vector3 dir{std::cos(p) * std::sin(h), std::sin(p), std::cos(p) * std::cos(h)};
    self->SetRotation(Quat::LookRotation(dir, Vec3::up));
}

}  // namespace engine
