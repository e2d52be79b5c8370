#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/TypeRegistry.h"
#include "platform/rx/Event.h"

namespace engine {
class Button;
}

namespace Velmaro::Scripts::UI {

// One chest of the lucky chests: a button that opens once and plays its opening.
class LuckyChestCell : public engine::Component {
public:
    static constexpr const char* OPEN_KEY = "Open";

    static void Reflect(engine::TypeBuilder<LuckyChestCell>& t);

    engine::Ref<engine::Button> chestButton;
    engine::Ref<engine::Animator> chestAnimator;

    // Starts with one empty handler, so raising it never finds none.
    engine::Event<> OnChestButtonClicked;

    void OnChestButtonClick();

    void Awake() override;
    void OnDisable() override;

private:
    int _openHashKey = 0;
};

}  // namespace Velmaro::Scripts::UI
