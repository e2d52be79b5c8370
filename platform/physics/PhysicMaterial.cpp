/*
 * Exposes the surface values to the type registry, supplies a shared default and mixes two
 * materials' values into one.
 */
#include "platform/physics/PhysicMaterial.h"

#include <algorithm>

#include "platform/core/TypeRegistry.h"

namespace engine {

void PhysicMaterial::Reflect(TypeBuilder<PhysicMaterial>& t) {
    t.Field("dynamicFriction", &PhysicMaterial::dynamicFriction)
        .Field("staticFriction", &PhysicMaterial::staticFriction)
        .Field("bounciness", &PhysicMaterial::bounciness)
        .Field("frictionCombine", &PhysicMaterial::frictionCombine)
        .Field("bounceCombine", &PhysicMaterial::bounceCombine);
}

const PhysicMaterial& PhysicMaterial::Default() {
    static const PhysicMaterial* m = new PhysicMaterial();  // never freed: outlives every engine
    return *m;
}

float PhysicMaterial::Combine(float a, PhysicMaterialCombine ma, float b,
                              PhysicMaterialCombine mb) {
    // The larger enum value decides, so the declaration order in PhysicMaterialCombine is the
    // priority and swapping the two sides changes nothing. For 0.6 with Average and 0.2 with
    // Multiply, Multiply wins and gives 0.12.
    switch (std::max(ma, mb)) {
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
        case PhysicMaterialCombine::Average:
        default:
            return (a + b) * 0.5f;
    }
}

}  // namespace engine
