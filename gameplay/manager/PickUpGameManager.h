#pragma once
#include "platform/core/Component.h"

class PickUp;

namespace engine {
class PrefsBatch;
}

namespace Velmaro::Scripts::Manager {

// The player's wallet: the stored coin and key totals and the coins ever spent, and what the
// ball picks up in the level being played. Every change of a stored total is saved at once and
// published as a PickUpType message (Coin or Key). No stored total ever goes below 0.
class PickUpGameManager : public engine::Component {
public:
    static constexpr const char* COLLECTED_COINS_KEY = "_collectedCoins";
    static constexpr const char* COLLECTED_KEYS_KEY = "_collectedKeys";
    static constexpr const char* SPEND_TOKEN = "_spendTokens";

    int CollectedCoins() const { return _collectedCoins; }
    int CollectedKeys() const { return _collectedKeys; }
    int SpendCoins() const { return _spendCoins; }
    int CurrentCoins() const { return _coins; }
    int CurrentKeys() const { return _keys; }

    // Refused (false, nothing changes) when it would take the balance below 0.
    // With `batch` the new balance is written into it rather than at once, to commit with what
    // must change together with it.
    bool AddCoins(int coins, engine::PrefsBatch* batch = nullptr);
    void AddKey();
    void GetMoreKeys();
    void RemoveKey();
    // One key for a chest; refused (false) with no key left.
    bool OpenChest();
    // Refused (false) for a negative price or one the balance does not cover. With `batch` the
    // balance and the spent total are written into it, to commit with what was bought.
    bool Purchase(int price, engine::PrefsBatch* batch = nullptr);
    void OpenGift(int reward);
    void SaveCurrency(engine::PrefsBatch* batch = nullptr);
    void ResetPickUp();

    // Counts one pick-up of the ball and announces it with the floating text.
    void CollectPickUps(PickUp* pickUp);

    void Awake() override;

private:
    void StoreKeys();

    int _collectedCoins = 0;
    int _collectedKeys = 0;
    int _spendCoins = 0;
    int _coins = 0;
    int _bananas = 0;
    int _keys = 0;
};

}  // namespace Velmaro::Scripts::Manager
