#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/rx/Event.h"

namespace Velmaro::Scripts::Manager {

// A trigger volume that reports the football entering it (the catcher below the pitch).
class DummyCollider : public engine::Component {
public:
    static constexpr const char* FOOTBALL_KEY = "Football";

    static void Reflect(engine::TypeBuilder<DummyCollider>&) {}

    engine::Event<> OnCollideFootball;

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Velmaro::Scripts::Manager
