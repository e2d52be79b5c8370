#pragma once
#include "platform/core/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

// The steering that the waypoint bots and the football bot share: push toward a target with the
// throttle and the drag easing, heading after the velocity, the visual roll and the ground test.
struct BotSteering {
    static constexpr float MIN_HEADING_SQR_SPEED = 0.001f;

    struct Push {
        float movingForce;
        float maxVelocity;
        float currentDrag;  // while pushing
        float drag;         // eased back to when not
        float dragInterpolation;
        float decreasePercentage;  // share of the force in the air
        engine::ForceMode forceMode;
    };
    static void PushToward(engine::Rigidbody& body, const engine::Vector3& from,
                           const engine::Vector3& target, bool grounded, const Push& p);
    static void TurnToVelocity(engine::Transform* root, const engine::Rigidbody& body,
                               float& angleVelocity, float rotateInterpolation);
    static void Roll(engine::Transform* part, const engine::Rigidbody& body);
    static bool OnLayers(const engine::Collision& collision, int mask);
};
