/*
 * Awake wires two buttons to one handler that differs only by its multiplier, and that handler
 * saves whatever count SetCollectedCoins stored last, then publishes a coin message for the rest
 * of the game.
 */
#include "ui/panels/ChallengeLevelEndgame.h"

#include <string>

#include "gameplay/levels/PickUpType.h"
#include "gameplay/manager/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Velmaro::Scripts::UI {

void ChallengeLevelEndgame::Reflect(engine::TypeBuilder<ChallengeLevelEndgame>& t) {
    t.Field("collectedCoinsText", &ChallengeLevelEndgame::collectedCoinsText)
        .Field("multiplyButton", &ChallengeLevelEndgame::multiplyButton)
        .Field("noThanksButton", &ChallengeLevelEndgame::noThanksButton);
}

void ChallengeLevelEndgame::Awake() {
    engine::Ref<ChallengeLevelEndgame> self(this);
    // The listener keeps a Ref and checks it on each click instead of using a bare this; a button
    // that is not assigned is skipped.
    auto wire = [&self](engine::Button* button, int multiplier) {
        if (!button) return;
        button->onClick.AddListener([self, multiplier] {
            if (ChallengeLevelEndgame* p = self.get()) p->OnClickReceiveReward(multiplier);
        });
    };
    wire(multiplyButton.get(), 2);
    wire(noThanksButton.get(), 1);
}

void ChallengeLevelEndgame::SetCollectedCoins(int coins) {
    _collectedCoins = coins;
    if (engine::Text* label = collectedCoinsText.get()) label->SetText(std::to_string(coins));
}

void ChallengeLevelEndgame::OnClickReceiveReward(int multiplier) {
    // Both buttons go away with the first choice, so the coins are saved once.
    if (engine::Button* b = multiplyButton.get()) b->gameObject()->SetActive(false);
    if (engine::Button* b = noThanksButton.get()) b->gameObject()->SetActive(false);
    // With no manager nothing is saved, yet the message below still goes out. For 30 coins and the
    // ×2 button the call is SaveLevel(30, 2): count and factor travel separately.
    if (Manager::GameManager* gm = Manager::GameManager::Instance())
        gm->SaveLevel(_collectedCoins, multiplier);
    engine::MessageBroker::Default().Publish(PickUpType::Coin);
}

}  // namespace Velmaro::Scripts::UI
