/*
 * Gives callers a static front to the one PhysicsWorld and holds no state of its own. Settings,
 * queries and stepping are forwarded to PhysicsWorld::Get(), with arguments reordered where the
 * world expects another order. LoadSettings carries the real logic: it checks a JSON object key by
 * key and applies what passes through the same setters that code calls. A bad value is logged and
 * costs only itself, so the remaining keys still take effect.
 */
#include "platform/physics/Physics.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Vector3 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}
void Physics::SetGravity(const Vector3& g) {
    PhysicsWorld::Get().SetGravity(g);
}
bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Get().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Get().queriesHitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return PhysicsWorld::Get().GetIgnoreLayerCollision(a, b);
}

// A key that is absent leaves the current value alone. Pairs under "ignore" are only added;
// nothing here turns an earlier one off.
void Physics::LoadSettings(const nlohmann::json& s) {
    const char* where = "project settings, \"physics\"";
    if (!s.is_object()) {
        Debug::LogError(std::string(where) + ": expected an object; physics defaults kept");
        return;
    }
    // A misspelt key would otherwise go unnoticed; it is reported and the rest still load.
    for (auto it = s.begin(); it != s.end(); ++it)
        if (it.key() != "gravity" && it.key() != "ignore" && it.key() != "queriesHitTriggers")
            Debug::LogWarning(std::string(where) + ": unknown key '" + it.key() + "' ignored");
    if (s.contains("gravity")) {
        const auto& g = s["gravity"];
        // The array and size tests come first, as g[0] to g[2] may only be read from a list of
        // three. Whole numbers pass too, so [0, -10, 0] is accepted.
        if (g.is_array() && g.size() == 3 && g[0].is_number() && g[1].is_number() &&
            g[2].is_number())
            SetGravity(Vector3(g[0].get<float>(), g[1].get<float>(), g[2].get<float>()));
        else
            Debug::LogError(std::string(where) + ".gravity: expected [x, y, z]; kept as it was");
    }
    if (s.contains("queriesHitTriggers")) {
        if (s["queriesHitTriggers"].is_boolean())
            SetQueriesHitTriggers(s["queriesHitTriggers"].get<bool>());
        else
            Debug::LogError(std::string(where) + ".queriesHitTriggers: expected a bool");
    }
    if (s.contains("ignore")) {
        const auto& list = s["ignore"];
        if (!list.is_array()) {
            Debug::LogError(std::string(where) + ".ignore: expected a list of [layer, layer]");
            // Returning here loses nothing while "ignore" is the last key handled; a key handled
            // below it would be skipped.
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& e = list[i];
            // Names the entry in messages; the third one reads: project settings,
            // "physics".ignore[2]
            std::string at = std::string(where) + ".ignore[" + std::to_string(i) + "]";
            if (!e.is_array() || e.size() != 2) {
                Debug::LogError(at + ": expected [layer, layer]; skipped");
                continue;
            }
            // Layers may be given by name or by number, and the pair is used only if ok still
            // holds. For [0, 1.5] the second is neither, becomes -1 and is logged, and the pair is
            // dropped.
            int layers[2];
            bool ok = true;
            for (size_t k = 0; k < 2; ++k) {
                if (e[k].is_string())
                    layers[k] = LayerMask::NameToLayer(e[k].get<std::string>());
                else if (e[k].is_number_integer())
                    layers[k] = e[k].get<int>();
                else
                    layers[k] = -1;
                if (layers[k] < 0 || layers[k] >= LayerMask::COUNT) {
                    Debug::LogError(at + ": unknown layer " + e[k].dump() + "; skipped");
                    ok = false;
                    break;
                }
            }
            if (ok) IgnoreLayerCollision(layers[0], layers[1], true);
        }
    }
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    // A null hit asks only whether something was struck.
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, q, nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, q, &hit);
}

int Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                        std::vector<RaycastHit>& out, float maxDistance, int layerMask,
                        QueryTriggerInteraction q) {
    // This wrapper does not clear out; the list goes to the world as given.
    return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, q, out);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
    // A fresh list per call, unlike the overload above, which fills the caller's.
    std::vector<RaycastHit> out;
    PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, q, out);
    return out;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction q) {
    return PhysicsWorld::Get().SphereCast(origin, radius, direction, maxDistance, layerMask, q,
                                          &hit);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask,
                          QueryTriggerInteraction q) {
    // A yes or no answer needs no list, so null goes in its place and only the count is used.
    return PhysicsWorld::Get().OverlapSphere(position, radius, layerMask, q, nullptr) > 0;
}

int Physics::OverlapSphere(const Vector3& position, float radius, std::vector<Collider*>& out,
                           int layerMask, QueryTriggerInteraction q) {
    return PhysicsWorld::Get().OverlapSphere(position, radius, layerMask, q, &out);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    std::vector<Collider*> out;
    PhysicsWorld::Get().OverlapSphere(position, radius, layerMask, q, &out);
    return out;
}

void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

void Physics::Simulate(float dt) {
    // dt is passed on unchanged; no splitting into fixed steps happens at this level.
    PhysicsWorld::Get().Step(dt);
}

}  // namespace engine
