/*
 * On each enable, sets the centre of mass of the Rigidbody on the same object to the authored
 * point, or does nothing if there is no such body.
 */
#include "gameplay/traps/RigidbodyMassCenter.h"

void RigidbodyMassCenter::Reflect(engine::TypeBuilder<RigidbodyMassCenter>& t) {
    t.Field("customCenterOfMass", &RigidbodyMassCenter::customCenterOfMass);
}

void RigidbodyMassCenter::OnEnable() {
    auto* body = GetComponent<engine::Rigidbody>();
    if (!body) return;
    _rigidbody = body;
    body->SetCenterOfMass(customCenterOfMass);
}
