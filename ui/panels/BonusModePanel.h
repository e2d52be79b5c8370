#pragma once
#include <utility>

#include "gameplay/manager/GameplayMode.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Velmaro::Scripts::UI {

// Offers two special play modes drawn at random, a button to draw again and one to decline.
// Nothing opens it yet and its mode buttons start nothing: a hook for the play modes.
class BonusModePanel : public engine::Component {
public:
    using GameplayMode = Manager::GameplayMode;

    // The number of play modes.
    static constexpr int MODE_COUNT = 8;

    static void Reflect(engine::TypeBuilder<BonusModePanel>& t);

    engine::Ref<engine::Button> shufferButton;
    engine::Ref<engine::Button> firstModeButton;
    engine::Ref<engine::Button> secondModeButton;
    engine::Ref<engine::Text> firstModeText;
    engine::Ref<engine::Text> secondModeText;
    engine::Ref<engine::Button> noThankButton;

    GameplayMode firstPlayMode = GameplayMode::Standard;
    GameplayMode secondPlayMode = GameplayMode::Standard;

    // Two draws from [1, MODE_COUNT - 2) turned into the two modes: a repeat moves the second on.
    static std::pair<GameplayMode, GameplayMode> ModesFromDraws(int a, int b);
    // The mode's name as the player reads it.
    static const char* ModeName(GameplayMode mode);

    void ShufferGameMode();
    void ShowNextPanel();

    void Awake() override;
    void OnEnable() override;
};

}  // namespace Velmaro::Scripts::UI
