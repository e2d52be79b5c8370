/*
 * Keeps two separate sets of counts: what the ball picks up, raised by CollectPickUps from the
 * ball's event, and the saved totals, loaded in Awake. Nothing here moves the first into the
 * second; other code reads the counts and calls AddCoins or AddKey. A change of a total goes to
 * memory first, then to storage or a batch, and then out as a message.
 */
#include "gameplay/manager/PickUpGameManager.h"

#include <climits>
#include <string>

#include "framework/userlog/Analytics.h"
#include "gameplay/entities/BallController.h"
#include "gameplay/levels/PickUp.h"
#include "gameplay/levels/PickUpType.h"
#include "gameplay/manager/GameManager.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/effects/FlyingText.h"
#include "ui/panels/UIManager.h"

namespace Velmaro::Scripts::Manager {

namespace {

// A negative stored total is a damaged save: it reads as 0, once reported.
int LoadTotal(const char* key) {
    const int stored = engine::PlayerPrefs::GetInt(key, 0);
    if (stored >= 0) return stored;
    engine::Debug::LogWarning(std::string("PickUpGameManager: stored \"") + key + "\" is " +
                              std::to_string(stored) + "; read as 0");
    // Only the value in memory is mended; the stored one stays until that key is next written.
    return 0;
}

void Publish(PickUpType type) {
    engine::MessageBroker::Default().Publish(type);
}

// Into the batch when one is given, else to disk at once.
void StoreInt(engine::PrefsBatch* batch, const char* key, int value) {
    if (batch)
        batch->SetInt(key, value);
    else
        engine::PlayerPrefs::SetInt(key, value);
}

}  // namespace

void PickUpGameManager::Awake() {
    _collectedCoins = LoadTotal(COLLECTED_COINS_KEY);
    _collectedKeys = LoadTotal(COLLECTED_KEYS_KEY);
    _spendCoins = LoadTotal(SPEND_TOKEN);
    // The subscription is bound to this component, so the captured pointer is not called after the
    // component is gone.
    GameEntities::Player::BallController::OnPickUpCollected()
        .Subscribe([this](PickUp* const& pickUp) { CollectPickUps(pickUp); })
        .AddTo(this);
}

// Adds the pick-up's price to its own counter and leaves the saved totals alone. The text is
// optional: without a game manager or UI the pick-up still counts.
void PickUpGameManager::CollectPickUps(PickUp* pickUp) {
    if (!pickUp) return;
    GameManager* gm = GameManager::Instance();
    UI::UIManager* ui = gm ? gm->UIManager() : nullptr;
    ::FlyingText* text = ui ? ui->FlyingText() : nullptr;
    switch (pickUp->PickUpType) {
        case PickUpType::Key:
            _keys += pickUp->Price;
            if (text) {
                text->SetSize(80.f);
                text->SetText("GET KEY!");
            }
            break;
        case PickUpType::Banana:
            _bananas += pickUp->Price;
            break;
        case PickUpType::Coin:
            _coins += pickUp->Price;
            if (text) {
                text->SetSize(120.f);
                text->SetText("+" + std::to_string(pickUp->Price));
            }
            break;
    }
    if (text) text->ShowInEffect();
}

// Also takes negative amounts, which is how Purchase charges. The sum is made in 64 bits so it
// cannot overflow: 2147483640 plus 20 is held at 2147483647, while a balance of 50 with -80 is
// refused.
bool PickUpGameManager::AddCoins(int coins, engine::PrefsBatch* batch) {
    const long long total = static_cast<long long>(_collectedCoins) + coins;
    if (total < 0) {
        engine::Debug::LogWarning("PickUpGameManager: " + std::to_string(coins) +
                                  " coins refused; the balance is " +
                                  std::to_string(_collectedCoins));
        return false;
    }
    _collectedCoins = total > INT_MAX ? INT_MAX : static_cast<int>(total);
    StoreInt(batch, COLLECTED_COINS_KEY, _collectedCoins);
    // With a batch this goes out before the commit, so a listener finds the new balance in
    // CollectedCoins, not yet on disk.
    Publish(PickUpType::Coin);
    return true;
}

// The shared last step of each key change. It takes no batch, so keys are written at once.
void PickUpGameManager::StoreKeys() {
    engine::PlayerPrefs::SetInt(COLLECTED_KEYS_KEY, _collectedKeys);
    Publish(PickUpType::Key);
}

void PickUpGameManager::AddKey() {
    // At the ceiling the total stays put, but it is still stored and announced.
    if (_collectedKeys < INT_MAX) ++_collectedKeys;
    StoreKeys();
}

void PickUpGameManager::GetMoreKeys() {
    _collectedKeys = 3;
    StoreKeys();
}

void PickUpGameManager::RemoveKey() {
    _collectedKeys = 2;
    StoreKeys();
}

bool PickUpGameManager::OpenChest() {
    if (_collectedKeys <= 0) {
        engine::Debug::LogWarning("PickUpGameManager: a chest refused; no key is left");
        return false;
    }
    --_collectedKeys;
    StoreKeys();
    return true;
}

// The price is checked first, so the AddCoins call below cannot be refused and its result needs no
// test. With a balance of 100, 50 already spent and a price of 30, the balance becomes 70 and the
// spent total 80. A price of 0 passes.
bool PickUpGameManager::Purchase(int price, engine::PrefsBatch* batch) {
    if (price < 0 || price > _collectedCoins) {
        engine::Debug::LogWarning("PickUpGameManager: a purchase of " + std::to_string(price) +
                                  " refused; the balance is " + std::to_string(_collectedCoins));
        return false;
    }
    const long long spent = static_cast<long long>(_spendCoins) + price;
    _spendCoins = spent > INT_MAX ? INT_MAX : static_cast<int>(spent);
    StoreInt(batch, SPEND_TOKEN, _spendCoins);
    AddCoins(-price, batch);
    Analytics::LogTotalSpent(std::to_string(_spendCoins));
    return true;
}

// Written at once, without a batch; a refusal shows only in the log.
void PickUpGameManager::OpenGift(int reward) {
    AddCoins(reward);
}

// Leaves out the spent total, which Purchase stores itself, and publishes nothing because no total
// changes.
void PickUpGameManager::SaveCurrency(engine::PrefsBatch* batch) {
    StoreInt(batch, COLLECTED_COINS_KEY, _collectedCoins);
    StoreInt(batch, COLLECTED_KEYS_KEY, _collectedKeys);
    Analytics::LogTotalEarned(std::to_string(_collectedCoins));
}

// Called on the advance to the next level; the saved totals are not affected.
void PickUpGameManager::ResetPickUp() {
    _coins = 0;
    _keys = 0;
}

}  // namespace Velmaro::Scripts::Manager
