#pragma once
#include "platform/data/DataAsset.h"
#include "platform/physics/PhysicMaterialCombine.h"

namespace engine {

template <class T>
class TypeBuilder;

// Surface of a collider: friction and bounce. A data asset shared by every collider naming it.
class PhysicMaterial : public DataAsset {
public:
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    static void Reflect(TypeBuilder<PhysicMaterial>& t);

    // The material of colliders that name none.
    static const PhysicMaterial& Default();
    static float Combine(float a, PhysicMaterialCombine ma, float b, PhysicMaterialCombine mb);
};

}  // namespace engine
