#pragma once
#include "platform/core/Component.h"
#include "platform/rx/Event.h"

// A portal to another world: before its first frame it asks for a new sky behind it. Its
// "Portal" trigger is what the ball reacts to.
class Portal : public engine::Component {
public:
    static inline engine::Event<> OnAppearChangeWorld;

    void Start() override;
};
