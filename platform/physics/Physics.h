#pragma once
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries and settings of the running engine's physics world. Queries see the world as of the
// last step plus changes made through the physics API; transforms moved since then are picked
// up at the next step (or by SyncTransforms). Distances default to unlimited.
struct Physics {
    static constexpr float DEFAULT_GRAVITY = -9.81f;
    static constexpr int DEFAULT_RAYCAST_LAYERS = LayerMask::Everything & ~(1 << 2);

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The "physics" section of the project settings:
    // {"gravity": [x, y, z], "ignore": [["Ball", "UI"], ...], "queriesHitTriggers": bool}.
    // A bad entry is logged and skipped.
    static void LoadSettings(const nlohmann::json& section);

    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = Mathf::Infinity, int layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DEFAULT_RAYCAST_LAYERS,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first; fills out (cleared first) and returns the count.
    static int RaycastAll(const Vector3& origin, const Vector3& direction,
                          std::vector<RaycastHit>& out, float maxDistance = Mathf::Infinity,
                          int layerMask = DEFAULT_RAYCAST_LAYERS,
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
        int layerMask = DEFAULT_RAYCAST_LAYERS,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // A sphere swept along the ray; colliders it already overlaps at the start are not hit.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                           RaycastHit& hit, float maxDistance = Mathf::Infinity,
                           int layerMask = DEFAULT_RAYCAST_LAYERS,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& position, float radius,
                            int layerMask = DEFAULT_RAYCAST_LAYERS,
                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere; fills out (cleared first) and returns the count.
    static int OverlapSphere(const Vector3& position, float radius, std::vector<Collider*>& out,
                             int layerMask = LayerMask::Everything,
                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(
        const Vector3& position, float radius, int layerMask = LayerMask::Everything,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Pushes transform moves into the world now instead of at the next step.
    static void SyncTransforms();
    // One step by dt now, outside the frame loop (tools and tests of the world itself).
    static void Simulate(float dt);
};

}  // namespace engine
