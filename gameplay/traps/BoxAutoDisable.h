#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

// Removes a loose box once it has been falling free, touching nothing, for longer than duration.
class BoxAutoDisable : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> body;
    float duration = 7.f;

    static void Reflect(engine::TypeBuilder<BoxAutoDisable>& t);

    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    float _delay = 0.f;
    bool _isContinueCount = true;
    bool _isCollided = false;
};
