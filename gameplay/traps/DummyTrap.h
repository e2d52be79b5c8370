#pragma once
#include "platform/core/Component.h"
#include "platform/physics/Collision.h"
#include "platform/rx/Event.h"

// Hands the collisions of a trap part (a hammer head) to whoever listens on the trap.
class DummyTrap : public engine::Component {
public:
    engine::Event<const engine::Collision&> CollisionAction;

    void OnCollisionEnter(const engine::Collision& collision) override;
};
