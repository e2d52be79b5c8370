/*
 * Runs the payout screen after a level, from the offer to the hand-over to the next panel.
 * OnEnable clears the flags of the last opening, loads coins and level and starts the pivot sweep,
 * whose updates keep the current factor and product fresh. Both buttons lead through TakeChoice,
 * which freezes the sweep, to SpawnCoin, whose sequence ends in OnEndLevel and from there in
 * ShowGiftMenu. _choiceMade, _adPending and _committed guard these steps, since ad answers, timers
 * and tweens come back later. Those callbacks hold a Ref to the panel and check it before use.
 */
#include "ui/panels/EndGamePanel.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "framework/pool/SimplePool.h"
#include "gameplay/levels/PickUpType.h"
#include "gameplay/manager/GameManager.h"
#include "gameplay/manager/LevelGameManager.h"
#include "gameplay/manager/PickUpGameManager.h"
#include "platform/async/LifetimeTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/rx/MessageBroker.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "ui/panels/ActiveBackground.h"
#include "ui/panels/GiftPanel.h"
#include "ui/panels/InterstitialButton.h"
#include "ui/panels/RewardedAdRequest.h"
#include "ui/panels/TimedStep.h"
#include "ui/panels/UIManager.h"
#include "ui/widgets/LevelNodeUI.h"

namespace Velmaro::Scripts::UI {

namespace {

using Manager::GameManager;

void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

int Times(int coins, int multiplier) {
    // Widened to 64 bits before multiplying: 1,000,000,000 × 5 overflows an int, but here gives
    // 5,000,000,000 and is clamped to 2,147,483,647.
    const int64_t product = static_cast<int64_t>(coins) * multiplier;
    return static_cast<int>(std::clamp<int64_t>(product, INT_MIN, INT_MAX));
}

}  // namespace

void EndGamePanel::Reflect(engine::TypeBuilder<EndGamePanel>& t) {
    t.Field("levelText", &EndGamePanel::levelText)
        .Field("collectedCoin", &EndGamePanel::collectedCoin)
        .Field("multipliedCoin", &EndGamePanel::multipliedCoin)
        .Field("getMultipliedCoin", &EndGamePanel::getMultipliedCoin)
        .Field("noThanksButton", &EndGamePanel::noThanksButton)
        .Field("multiplierBar", &EndGamePanel::multiplierBar)
        .Field("group", &EndGamePanel::group)
        .Field("multiplierPivot", &EndGamePanel::multiplierPivot)
        .Field("levelNode", &EndGamePanel::levelNode)
        .Field("coinPrefab", &EndGamePanel::coinPrefab)
        .Field("coinPoolPoint", &EndGamePanel::coinPoolPoint)
        .Field("coinHolder", &EndGamePanel::coinHolder)
        .Field("coinContainer", &EndGamePanel::coinContainer)
        .Field("ease", &EndGamePanel::ease)
        .Field("rootEase", &EndGamePanel::rootEase)
        .Field("coinMaxCount", &EndGamePanel::coinMaxCount)
        .Field("spreadRange", &EndGamePanel::spreadRange)
        .Field("flyFromRootSpeed", &EndGamePanel::flyFromRootSpeed)
        .Field("minFlyingSpeed", &EndGamePanel::minFlyingSpeed)
        .Field("maxFlyingSpeed", &EndGamePanel::maxFlyingSpeed)
        .Field("multiplierImages", &EndGamePanel::multiplierImages)
        .Field("pivotRange", &EndGamePanel::pivotRange)
        .Field("x2Range", &EndGamePanel::x2Range)
        .Field("x3Range", &EndGamePanel::x3Range);
}

// The edges belong to the outer band. With 330, 230 and 60: x = -230 gives {0, 2}, x = -60 gives
// {1, 3}, x = 0 gives {2, 5} and x = 60 gives {3, 3}. An x past ±330 matches no band and also ends
// at {2, 5}.
EndGamePanel::Zone EndGamePanel::ZoneAt(float x, float pivotRange, float x2Range, float x3Range) {
    if (-pivotRange <= x && x <= -x2Range) return {0, 2};
    if (x2Range <= x && x <= pivotRange) return {4, 2};
    if (-x2Range < x && x <= -x3Range) return {1, 3};
    if (x3Range <= x && x < x2Range) return {3, 3};
    return {2, 5};
}

void EndGamePanel::Awake() {
    _token = engine::GetCancellationTokenOnDestroy(this);
    engine::Ref<EndGamePanel> self(this);
    if (engine::Button* b = getMultipliedCoin.get())
        b->onClick.AddListener([self] {
            if (EndGamePanel* p = self.get()) p->OnClickMultiply();
        });
    if (engine::Button* b = noThanksButton.get())
        b->onClick.AddListener([self] {
            if (EndGamePanel* p = self.get()) p->OnClickNoThanks();
        });
    // Clamped because a negative count cast to size_t would ask for an enormous reserve.
    _flyingCoins.reserve(static_cast<size_t>(std::max(coinMaxCount, 0)));
}

void EndGamePanel::Start() {
    if (coinPrefab && coinMaxCount > 0)
        SimplePool::Preload(coinPrefab.get(), coinMaxCount, coinContainer.get());
}

void EndGamePanel::OnEnable() {
    // OnDisable leaves _choiceMade true, and _committed may still be set from the last level, so
    // without this reset a reopened panel would ignore the new choice and commit.
    _choiceMade = false;
    _adPending = false;
    _committed = false;
    // A fresh token for this opening: closing the panel cancels the reveal timer below and marks a
    // pending ad answer as stale.
    _visitToken = engine::GetCancellationTokenOnDisable(this);

    GameManager* gm = GameManager::Instance();
    Manager::PickUpGameManager* wallet = gm ? gm->PickUpGameManager() : nullptr;
    Manager::LevelGameManager* chain = gm ? gm->LevelGameManager() : nullptr;
    // Must come before the CheckDistance call below, which multiplies the _gotCoins set here.
    ShowGotCoins(wallet ? wallet->CurrentCoins() : 0);
    UpdateLevel(chain ? chain->LastLevelIndex() : 0);

    multiplierPivotTween.Kill(false);
    if (engine::RectTransform* pivot = multiplierPivot.get()) {
        engine::Ref<EndGamePanel> self(this);
        // Loops back and forth until killed, with one leg per second. OnDisable parks the pivot at
        // -pivotRange, so a reopened panel sweeps from -330 to 330 with the default range.
        multiplierPivotTween = engine::UiTweens::AnchorPosX(pivot, pivotRange, SWEEP_LEG)
                                   .SetEase(engine::Ease::Linear)
                                   .SetLoops(-1, engine::LoopType::Yoyo)
                                   .OnUpdate([self] {
                                       if (EndGamePanel* p = self.get()) p->CheckDistance();
                                   });
        multiplierPivotTween.Restart();
        multiplierPivotTween.PlayForward();
        // Fills in the factor, the product and the lit image at once instead of waiting for the
        // first tween update.
        CheckDistance();
    }

    // The offer shows first; "no thanks" answers taps a moment later, on every opening.
    if (engine::Button* b = getMultipliedCoin.get()) b->interactable = true;
    if (engine::Button* b = noThanksButton.get()) b->interactable = false;
    engine::Ref<EndGamePanel> self(this);
    TimedStep::Start(NO_THANKS_REVEAL, _visitToken, [self] {
        EndGamePanel* p = self.get();
        // An ad may be pending when the timer fires; enabling the button then would undo the lock
        // set by OnClickMultiply.
        if (!p || p->_choiceMade || p->_adPending) return;
        if (engine::Button* b = p->noThanksButton.get()) b->interactable = true;
    });

    engine::MessageBroker::Default().Publish(ActiveBackground{BackgroundType::Main, true});
}

void EndGamePanel::OnDisable() {
    if (engine::RectTransform* pivot = multiplierPivot.get()) {
        engine::Vector2 at = pivot->anchoredPosition();
        at.x = -pivotRange;
        pivot->SetAnchoredPosition(at);
    }
    multiplierPivotTween.Kill(false);
    multiplierPivotTween = engine::Tween();
    if (engine::Button* b = noThanksButton.get()) b->interactable = false;
    // Undoes what TakeChoice hid, so the next opening starts with both buttons and the bar in
    // place.
    SetShown(noThanksButton.get(), true);
    SetShown(getMultipliedCoin.get(), true);
    if (engine::GameObject* bar = multiplierBar.get()) bar->SetActive(true);
    // A late answer of this opening finds the choice taken.
    _choiceMade = true;
    _adPending = false;
}

// OnDisable ends only the sweep; the coin sequence, the fade, the coin flights and the count are
// ended here.
void EndGamePanel::OnDestroy() {
    multiplierPivotTween.Kill(false);
    _flyCoinsTween.Kill(false);
    _fadeTween.Kill();
    KillCoinFlights();
    _coinCount.Dispose();
}

void EndGamePanel::FadeInOut(bool isFaded) {
    _fadeTween.Play(group.get(), isFaded, FADE_DURATION, gameObject());
}

void EndGamePanel::SwitchUIInOtherGameMode(Manager::GameplayMode) {}

void EndGamePanel::ShowGotCoins(int gotCoins) {
    _gotCoins = gotCoins;
    // Until _coinCount is bound nothing listens to this property, so the label is also written
    // directly.
    _cointReactive.SetValue(gotCoins);
    if (engine::Text* label = collectedCoin.get()) label->SetText(std::to_string(gotCoins));
}

void EndGamePanel::UpdateLevel(int level) {
    if (engine::Text* label = levelText.get()) label->SetText("Level " + std::to_string(level + 1));
    if (::LevelNodeUI* strip = levelNode.get()) strip->UpdateLevel();
}

// With 40 coins and the pivot at x = 100 the default zone is {3, 3}, so _multiply becomes 3 and
// _multipliedCoins 120. The ad payout later uses these two fields as they stand.
void EndGamePanel::CheckDistance() {
    engine::RectTransform* pivot = multiplierPivot.get();
    if (!pivot) return;
    const Zone zone = ZoneAt(pivot->anchoredPosition().x, pivotRange, x2Range, x3Range);
    const int coins = Times(_gotCoins, zone.multiplier);
    // The empty-label test further down covers 0 coins: 0 × 5 equals the initial 0, so nothing
    // counts as changed, yet an empty label still needs its "0".
    const bool changed = coins != _multipliedCoins;
    _multipliedCoins = coins;
    _multiply = zone.multiplier;
    ShowMultiplier(zone.imageIndex);
    // Written only on a change: the sweep runs every frame.
    if (engine::Text* label = multipliedCoin.get(); label && (changed || label->text().empty()))
        label->SetText(std::to_string(_multipliedCoins));
}

// Lights the image at index and turns the others off, calling SetActive only where the state
// differs, because each sweep update comes through here. An index outside the list turns them all
// off.
void EndGamePanel::ShowMultiplier(int index) {
    for (size_t i = 0; i < multiplierImages.size(); ++i)
        if (engine::GameObject* image = multiplierImages[i].get())
            if (image->activeSelf() != (static_cast<int>(i) == index))
                image->SetActive(static_cast<int>(i) == index);
}

void EndGamePanel::SetButtonsInteractable(bool interactable) {
    if (engine::Button* b = getMultipliedCoin.get()) b->interactable = interactable;
    if (engine::Button* b = noThanksButton.get()) b->interactable = interactable;
}

bool EndGamePanel::TakeChoice() {
    // Whichever path gets here first wins; callers must stop on false, or the coins would burst
    // twice.
    if (_choiceMade) return false;
    _choiceMade = true;
    SetShown(noThanksButton.get(), false);
    SetShown(getMultipliedCoin.get(), false);
    if (engine::GameObject* bar = multiplierBar.get()) bar->SetActive(false);
    // With the sweep dead, CheckDistance no longer runs, so _multiply and _multipliedCoins keep
    // the values the payout needs.
    multiplierPivotTween.Kill(false);
    multiplierPivotTween = engine::Tween();
    return true;
}

void EndGamePanel::OnClickMultiply() {
    if (_choiceMade || _adPending) return;
    // Set before Ask, so that even an answer given inside the call finds the flag up and can clear
    // it.
    _adPending = true;
    SetButtonsInteractable(false);
    engine::Ref<EndGamePanel> self(this);
    // Copied by value: by the time the ad answers, _visitToken may already belong to a newer
    // opening.
    const engine::CancellationToken visit = _visitToken;
    const bool answers = RewardedAdRequest::Ask(
        this, "GetMultipledCoinsReward", [self, visit](RewardedAdRequest::ShowResult result) {
            EndGamePanel* p = self.get();
            // An answer for an opening that is over, or after the choice, changes nothing.
            if (!p || visit.IsCancellationRequested() || p->_choiceMade) return;
            p->_adPending = false;
            if (result == RewardedAdRequest::ShowResult::Finished)
                p->OnClickGetMultipleCoinReward();
            else
                p->SetButtonsInteractable(true);
        });
    // Ads switched off: nothing will answer, so both ways stay open.
    if (!answers && !_choiceMade) {
        _adPending = false;
        SetButtonsInteractable(true);
    }
}

void EndGamePanel::OnClickGetMultipleCoinReward() {
    if (!TakeChoice()) return;
    // Bound while the property still holds the plain coins, so the SetValue below starts a count,
    // for example from 40 to 120 in 0.3 s. Binding after it would show 120 at once.
    if (!_coinCount.IsBound())
        _coinCount.Bind(collectedCoin.get(), _cointReactive, COUNT_UP_DURATION,
                        engine::Ease::Linear);
    _cointReactive.SetValue(_multipliedCoins);
    SpawnCoin();
}

void EndGamePanel::OnClickNoThanks() {
    if (_choiceMade || _adPending) return;
    engine::Ref<EndGamePanel> self(this);
    InterstitialButton::Click("EndLevel", [self] {
        EndGamePanel* p = self.get();
        if (!p || !p->TakeChoice()) return;
        // Overwrites the factor left by the sweep and must follow TakeChoice, since a running
        // sweep would set it again.
        p->_multiply = 1;
        p->SpawnCoin();
    });
}

void EndGamePanel::KillCoinFlights() {
    // Finds the flights by their target transform, because the second leg of a flight is a
    // separate tween that _flyCoinsTween does not hold.
    for (engine::Ref<engine::GameObject>& coin : _flyingCoins)
        if (engine::GameObject* c = coin.get()) engine::Tweens::Kill(c->transform());
    _flyingCoins.clear();
}

void EndGamePanel::SpawnCoin() {
    _flyCoinsTween.Kill(false);
    KillCoinFlights();
    _flyCoinsTween = engine::Tweens::NewSequence();
    engine::Transform* root = coinPoolPoint.get();
    engine::GameObject* prefab = coinPrefab.get();
    for (int i = 0; root && prefab && i < coinMaxCount; ++i) {
        const float dx = engine::Random::Range(-spreadRange, spreadRange);
        const float dy = engine::Random::Range(0.f, spreadRange);
        const float flight = engine::Random::Range(minFlyingSpeed, maxFlyingSpeed);
        const engine::Vector3 from = root->position();
        engine::GameObject* coin = SimplePool::Spawn(prefab, from, engine::Quat::identity);
        if (!coin) continue;
        coin->transform()->SetLocalScale(engine::Vector3(1.f));
        coin->transform()->SetParent(coinContainer.get(), false);
        _flyingCoins.emplace_back(coin);
        engine::Ref<engine::GameObject> ref(coin);
        engine::Ref<EndGamePanel> self(this);
        const engine::Vector3 hopTo{from.x + dx, from.y + dy, from.z};
        engine::Tween hop = engine::Tweens::Move(coin->transform(), hopTo, flyFromRootSpeed)
                                .SetEase(rootEase)
                                .SetDelay(HOP_DELAY)
                                .OnComplete([self, ref, flight] {
                                    EndGamePanel* p = self.get();
                                    engine::GameObject* c = ref.get();
                                    if (!p || !c) return;
                                    engine::Transform* holder = p->coinHolder.get();
                                    if (!holder) {
                                        SimplePool::Despawn(c);
                                        return;
                                    }
                                    // This leg is started on its own and not added to the
                                    // sequence, so the sequence ends after the hops, about 0.6 s
                                    // with the defaults, while coins may fly for up to 3 s more.
                                    engine::Tweens::Move(c->transform(), holder->position(), flight)
                                        .SetEase(p->ease)
                                        .OnComplete([ref] {
                                            if (engine::GameObject* done = ref.get())
                                                SimplePool::Despawn(done);
                                        });
                                });
        // Inserted at time 0, so the hops run side by side and the sequence lasts as long as one
        // hop, not their sum.
        _flyCoinsTween.Insert(0.f, hop);
    }
    engine::Ref<EndGamePanel> self(this);
    _flyCoinsTween.OnComplete([self] {
        if (EndGamePanel* p = self.get()) p->OnEndLevel(Manager::GameplayMode::Standard);
    });
    // A burst with nothing to throw still takes its time, then commits.
    if (_flyingCoins.empty()) _flyCoinsTween.AppendInterval(HOP_DELAY + flyFromRootSpeed);
    _flyCoinsTween.PlayForward();
}

void EndGamePanel::OnEndLevel(Manager::GameplayMode) {
    // One commit per opening, whatever answers arrive late.
    if (_committed) return;
    _committed = true;
    GameManager* gm = GameManager::Instance();
    if (gm) {
        if (Manager::LevelGameManager* chain = gm->LevelGameManager())
            chain->LoadNextLevelInNormalMode();
        // The plain coins and the factor go in separately, as (40, 3), not as the product shown on
        // the label.
        gm->SaveLevel(_gotCoins, _multiply);
    }
    engine::MessageBroker::Default().Publish(PickUpType::Coin);
    ShowGiftMenu();
}

void EndGamePanel::ShowGiftMenu() {
    engine::Ref<EndGamePanel> self(this);
    // Runs on _token, not _visitToken, so closing the panel in the meantime does not cancel the
    // hand-over.
    TimedStep::Start(GIFT_MENU_DELAY, _token, [self] {
        EndGamePanel* p = self.get();
        if (!p) return;
        p->gameObject()->SetActive(false);
        GameManager* gm = GameManager::Instance();
        UIManager* ui = gm ? gm->UIManager() : nullptr;
        if (UI::GiftPanel* gift = ui ? ui->GiftMenu() : nullptr) {
            gift->gameObject()->SetActive(true);
            gift->FadeInOut(false);
        } else if (gm) {
            // Without a gift box the road still ends on the start menu.
            gm->ShowStartMenu();
            engine::MessageBroker::Default().Publish(ActiveBackground{BackgroundType::Main, false});
        }
    });
}

}  // namespace Velmaro::Scripts::UI
