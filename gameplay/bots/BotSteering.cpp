/*
 * Turns a target point and a body's velocity into force, drag and rotation for a single physics
 * step. Nothing is remembered here: the caller owns the yaw smoothing speed and passes it in again
 * each step. PushToward and TurnToVelocity scale by the fixed time step, so they belong in
 * FixedUpdate.
 */
#include "gameplay/bots/BotSteering.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void BotSteering::PushToward(engine::Rigidbody& body, const engine::Vector3& from,
                             const engine::Vector3& target, bool grounded, const Push& p) {
    const float step = engine::Time::fixedDeltaTime();
    // On the target exactly there is no direction, hence no push.
    const engine::Vector3 direction = engine::Normalized(target - from);
    // Above maxVelocity the push is dropped rather than the speed cut, so the body coasts under
    // drag until it is slower again.
    const bool throttled = engine::Magnitude(body.velocity()) > p.maxVelocity;
    const engine::Vector3 applied = throttled ? engine::Vec3::zero : direction;
    if (applied != engine::Vec3::zero) {
        body.SetDrag(p.currentDrag);
    } else {
        // From drag 0 towards 2, with interpolation 10 and a 0.02 s step, the fraction is 0.2: the
        // drag becomes 0.4, then 0.72. Clamping the fraction to 1 prevents overshoot.
        const float current = body.drag();
        body.SetDrag(current +
                     (p.drag - current) * engine::Mathf::Clamp01(step * p.dragInterpolation));
    }
    const float magnitude = grounded ? p.movingForce : p.movingForce * p.decreasePercentage;
    body.AddForce(applied * magnitude * step, p.forceMode);
}

void BotSteering::TurnToVelocity(engine::Transform* root, const engine::Rigidbody& body,
                                 float& angleVelocity, float rotateInterpolation) {
    if (!root) return;
    const engine::Vector3 velocity = body.velocity();
    // Vertical speed is left out, so a bot falling straight down keeps its heading.
    if (velocity.x * velocity.x + velocity.z * velocity.z < MIN_HEADING_SQR_SPEED) return;
    // Yaw is measured from +z, hence x first: velocity (1, 0, 0) gives 90 degrees.
    const float targetYaw = std::atan2(velocity.x, velocity.z) * engine::Mathf::Rad2Deg;
    const float currentYaw = engine::Quat::EulerAngles(root->rotation()).y;
    const float step = engine::Time::fixedDeltaTime();
    const float yaw =
        engine::Mathf::SmoothDampAngle(currentYaw, targetYaw, angleVelocity,
                                       step * rotateInterpolation, engine::Mathf::Infinity, step);
    root->SetRotation(engine::Quat::Euler(0.f, yaw, 0.f));
}

void BotSteering::Roll(engine::Transform* part, const engine::Rigidbody& body) {
    if (!part) return;
    part->Rotate(engine::Vec3::right, engine::Magnitude(body.velocity()), engine::Space::Self);
}

bool BotSteering::OnLayers(const engine::Collision& collision, int mask) {
    const engine::GameObject* other = collision.gameObject();
    // Layer 3 becomes 8, so masks 8 and 12 match and mask 4 does not.
    return other && ((1 << other->layer()) & mask) != 0;
}
