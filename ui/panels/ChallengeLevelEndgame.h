#pragma once
#include "platform/core/TypeRegistry.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Velmaro::Scripts::UI {

// The end panel of a challenge level: its coins taken ×2 or ×1. Nothing opens it yet; a mode
// that wants it activates it and sets its coins first.
class ChallengeLevelEndgame : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<ChallengeLevelEndgame>& t);

    engine::Ref<engine::Text> collectedCoinsText;
    engine::Ref<engine::Button> multiplyButton;
    engine::Ref<engine::Button> noThanksButton;

    void SetCollectedCoins(int coins);
    void OnClickReceiveReward(int multiplier);

    void Awake() override;

private:
    int _collectedCoins = 0;
};

}  // namespace Velmaro::Scripts::UI
