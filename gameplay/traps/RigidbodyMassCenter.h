#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"

// Gives the body on its object an authored centre of mass (in the body's local space).
class RigidbodyMassCenter : public engine::Component {
public:
    engine::Vector3 customCenterOfMass{0.f};

    static void Reflect(engine::TypeBuilder<RigidbodyMassCenter>& t);

    void OnEnable() override;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
};
