/*
 * Runs one visit to the chests, from OnEnable to OnDisable. A cell's click reaches OnChestOpen,
 * which takes a key, pays the reward and lets UpdateKey decide what comes next: more chests, the
 * offer of an ad, or the end panel. A finished ad adds keys, raises _turn and draws new rewards.
 * Cells, labels, rewards and opened flags share one index per chest. Delayed steps and ad answers
 * are tied to the visit's token and check the panel's state again, since it may have moved on by
 * then.
 */
#include "ui/panels/LuckyChests.h"

#include <string>

#include "gameplay/levels/PickUpType.h"
#include "gameplay/manager/GameManager.h"
#include "gameplay/manager/PickUpGameManager.h"
#include "platform/async/LifetimeTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "ui/panels/ActiveBackground.h"
#include "ui/panels/EndGamePanel.h"
#include "ui/panels/InterstitialButton.h"
#include "ui/panels/LuckyChestCell.h"
#include "ui/panels/PickUpPanel.h"
#include "ui/panels/RewardedAdRequest.h"
#include "ui/panels/TimedStep.h"
#include "ui/panels/UIManager.h"
#include "ui/widgets/ChestReward.h"

namespace Velmaro::Scripts::UI {

namespace {

using Manager::GameManager;

Manager::PickUpGameManager* Wallet() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->PickUpGameManager() : nullptr;
}

void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

// Repeated values in a table act as weights: with an even draw, _epicReward gives 1000 in 4 of 10
// cases, 1500 in 3, 2000 in 2 and 3000 in 1.
template <class Array>
int Draw(const Array& table) {
    return table[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(table.size())))];
}

}  // namespace

void LuckyChests::Reflect(engine::TypeBuilder<LuckyChests>& t) {
    t.Field("luckyChestCells", &LuckyChests::luckyChestCells)
        .Field("chestRewards", &LuckyChests::chestRewards)
        .Field("getMoreKeysButton", &LuckyChests::getMoreKeysButton)
        .Field("noThanksButton", &LuckyChests::noThanksButton)
        .Field("keyImages", &LuckyChests::keyImages)
        .Field("bestPrice", &LuckyChests::bestPrice)
        .Field("group", &LuckyChests::group)
        .Field("chestGroup", &LuckyChests::chestGroup)
        .Field("keysHolder", &LuckyChests::keysHolder);
}

// The listeners are added here and not in OnEnable, so a second visit does not make one click
// count twice.
void LuckyChests::Awake() {
    _token = engine::GetCancellationTokenOnDestroy(this);
    _lockedChests.reserve(CHEST_COUNT);
    engine::Ref<LuckyChests> self(this);
    for (int i = 0; i < CHEST_COUNT && i < static_cast<int>(luckyChestCells.size()); ++i) {
        LuckyChestCell* cell = luckyChestCells[static_cast<size_t>(i)].get();
        if (!cell) continue;
        cell->OnChestButtonClicked.Add([self, i] {
            LuckyChests* p = self.get();
            if (!p) return;
            p->OnChestOpen(i);
            // Sent after OnChestOpen, so a listener that reads the key count finds it already
            // changed.
            engine::MessageBroker::Default().Publish(PickUpType::Key);
        });
    }
    if (engine::Button* b = getMoreKeysButton.get())
        b->onClick.AddListener([self] {
            if (LuckyChests* p = self.get()) p->OnClickGetMoreKeys();
        });
    if (engine::Button* b = noThanksButton.get())
        b->onClick.AddListener([self] {
            if (LuckyChests* p = self.get()) p->OnClickNoThanks();
        });
}

void LuckyChests::OnEnable() {
    _visitToken = engine::GetCancellationTokenOnDisable(this);
    _leaving = false;
    _adPending = false;
    _opened.fill(false);
    if (engine::RectTransform* row = keysHolder.get()) {
        row->gameObject()->SetActive(false);
        row->SetAnchoredPosition({row->anchoredPosition().x, KEYS_HOLDER_HIDDEN_Y});
    }
    UpdateKey();
    SetShown(getMoreKeysButton.get(), false);
    SetShown(noThanksButton.get(), false);
    if (engine::Button* b = noThanksButton.get()) b->interactable = false;
    if (engine::Button* b = getMoreKeysButton.get()) b->interactable = true;
    // Drawn once per visit and kept until the last turn, when GenerateRewards puts this same
    // amount behind a chest; drawing it again later would break what the label promised.
    _highestPrice = Draw(_epicReward);
    if (engine::Text* label = bestPrice.get()) label->SetText(std::to_string(_highestPrice));
    GenerateRewards();
    engine::MessageBroker::Default().Publish(ActiveBackground{BackgroundType::Main, true});
}

void LuckyChests::OnDisable() {
    if (engine::Button* b = getMoreKeysButton.get()) b->interactable = true;
    if (engine::RectTransform* row = keysHolder.get()) {
        row->gameObject()->SetActive(true);
        // Back to where the coin bar shows its key row.
        engine::UiTweens::AnchorPosY(row, PickUpPanel::KEY_ROW_SHOWN_Y, KEYS_HOLDER_SLIDE)
            .SetEase(engine::Ease::Linear);
    }
    _fadeTween.Kill();
    // Reset here, so the next OnEnable draws common rewards for all nine chests and the ads can be
    // offered again.
    _turn = 0;
    for (auto& cell : luckyChestCells)
        if (LuckyChestCell* c = cell.get()) c->gameObject()->SetActive(true);
    for (auto& reward : chestRewards)
        if (::ChestReward* r = reward.get()) r->gameObject()->SetActive(false);
    if (engine::Button* b = noThanksButton.get()) b->interactable = false;
    _opened.fill(false);
    _adPending = false;
}

void LuckyChests::FadeInOut(bool isFaded) {
    _fadeTween.Play(group.get(), isFaded, FADE_DURATION, gameObject());
}

void LuckyChests::SwitchUIInOtherGameMode(Manager::GameplayMode) {}

void LuckyChests::RemoveExceedKeys() {
    if (Manager::PickUpGameManager* wallet = Wallet(); wallet && wallet->CollectedKeys() > 2)
        wallet->RemoveKey();
}

int LuckyChests::Keys() const {
    Manager::PickUpGameManager* wallet = Wallet();
    return wallet ? wallet->CollectedKeys() : 0;
}

bool LuckyChests::CheckAnyMoreKeys() const {
    return Keys() > 0;
}

int LuckyChests::ChestRewardAt(int index) const {
    return index >= 0 && index < CHEST_COUNT ? _chestRewards[static_cast<size_t>(index)] : 0;
}

bool LuckyChests::IsOpened(int index) const {
    return index >= 0 && index < CHEST_COUNT && _opened[static_cast<size_t>(index)];
}

// On turns 0 and 1 every chest gets a common reward, opened ones included, so after the second
// draw ChestRewardAt no longer tells what an earlier chest paid. On turn 2 only the locked chests
// are drawn again. With three keys a round, six are open by then: if _lockedChests is {1, 4, 7}
// and best is 2, chest 7 gets _highestPrice and the others a common reward. The last three keys
// open all of them, so the best price is reached.
void LuckyChests::GenerateRewards() {
    if (_turn < MAX_TURN) {
        for (int& reward : _chestRewards)
            reward = Draw(_commonRewards);
        return;
    }
    if (_lockedChests.empty()) return;
    const int best = engine::Random::Range(0, static_cast<int>(_lockedChests.size()));
    for (int j = 0; j < static_cast<int>(_lockedChests.size()); ++j) {
        const int chest = _lockedChests[static_cast<size_t>(j)];
        _chestRewards[static_cast<size_t>(chest)] =
            j == best ? _highestPrice : Draw(_commonRewards);
    }
}

// Shows one icon per key, so 2 keys light icons 0 and 1. While keys remain the chests take clicks;
// with none left and _turn below MAX_TURN both buttons appear; with none left on the last turn the
// panel moves on by itself.
void LuckyChests::UpdateKey() {
    const int keys = Keys();
    for (size_t i = 0; i < keyImages.size(); ++i)
        if (engine::Image* icon = keyImages[i].get())
            icon->gameObject()->SetActive(static_cast<int>(i) < keys);
    const bool any = keys > 0;
    if (any || _turn < MAX_TURN) {
        if (engine::CanvasGroup* chests = chestGroup.get()) chests->interactable = any;
        SetShown(noThanksButton.get(), !any);
        SetShown(getMoreKeysButton.get(), !any);
        if (!any) RevealNoThanks();
        return;
    }
    ShowNextMenu();
}

// Unlocks the button after a delay, provided nothing has changed meanwhile. If the player asks for
// an ad after 0.4 seconds, _adPending is still set when the second is up, and the button stays
// locked until the ad is answered.
void LuckyChests::RevealNoThanks() {
    engine::Ref<LuckyChests> self(this);
    TimedStep::Start(NO_THANKS_REVEAL, _visitToken, [self] {
        LuckyChests* p = self.get();
        if (!p || p->_leaving || p->_adPending || p->CheckAnyMoreKeys()) return;
        if (engine::Button* b = p->noThanksButton.get()) b->interactable = true;
    });
}

void LuckyChests::ShowNextMenu() {
    engine::Ref<LuckyChests> self(this);
    TimedStep::Start(NEXT_MENU_DELAY, _visitToken, [self] {
        LuckyChests* p = self.get();
        if (!p || p->_leaving) return;
        // Goes through the button's event, so its other listeners hear this automatic exit just as
        // they would a click.
        if (engine::Button* b = p->noThanksButton.get())
            b->onClick.Invoke();
        else
            p->OnClickNoThanks();
    });
}

void LuckyChests::OnChestOpen(int index) {
    Manager::PickUpGameManager* wallet = Wallet();
    // Worked out before the wallet is asked: OpenChest stands last in the condition below, so a
    // second click on an opened chest cannot cost a key.
    const bool valid = index >= 0 && index < CHEST_COUNT && !_opened[static_cast<size_t>(index)];
    // A chest opens only with a key; a refused one closes again.
    if (!valid || _leaving || !wallet || !wallet->OpenChest()) {
        if (index >= 0 && index < static_cast<int>(luckyChestCells.size()))
            if (LuckyChestCell* cell = luckyChestCells[static_cast<size_t>(index)].get();
                cell && !IsOpened(index)) {
                if (engine::Button* b = cell->chestButton.get()) b->interactable = true;
                if (engine::Animator* anim = cell->chestAnimator.get())
                    anim->SetBool(LuckyChestCell::OPEN_KEY, false);
            }
        return;
    }
    _opened[static_cast<size_t>(index)] = true;
    SpawnReward(index);
    UpdateKey();
    // On the last turn UpdateKey goes straight to ShowNextMenu and leaves the chests and the
    // button as they were, so both are set here.
    if (!CheckAnyMoreKeys()) {
        if (engine::CanvasGroup* chests = chestGroup.get()) chests->interactable = false;
        SetShown(noThanksButton.get(), true);
        // Unlocked by the reveal that UpdateKey started, before the last turn.
        if (engine::Button* b = noThanksButton.get()) b->interactable = false;
    }
}

void LuckyChests::SpawnReward(int chestIndex) {
    const int reward = _chestRewards[static_cast<size_t>(chestIndex)];
    if (Manager::PickUpGameManager* wallet = Wallet()) wallet->AddCoins(reward);
    if (chestIndex < static_cast<int>(chestRewards.size()))
        if (::ChestReward* label = chestRewards[static_cast<size_t>(chestIndex)].get()) {
            label->SetCoinValue(reward);
            label->gameObject()->SetActive(true);
        }
}

void LuckyChests::OnClickGetMoreKeys() {
    if (_adPending || _leaving || CheckAnyMoreKeys() || _turn >= MAX_TURN) return;
    // Set before Ask, because the answer may arrive during that call.
    _adPending = true;
    if (engine::Button* b = getMoreKeysButton.get()) b->interactable = false;
    if (engine::Button* b = noThanksButton.get()) b->interactable = false;
    engine::Ref<LuckyChests> self(this);
    // Copied, because OnEnable replaces _visitToken: the answer to an ad from an earlier visit
    // finds its own token cancelled and grants nothing in the present one.
    const engine::CancellationToken visit = _visitToken;
    auto unlock = [](LuckyChests* p) {
        if (engine::Button* b = p->getMoreKeysButton.get()) b->interactable = true;
        if (engine::Button* b = p->noThanksButton.get()) b->interactable = true;
    };
    const bool answers = RewardedAdRequest::Ask(
        this, "GetMoreKeys", [self, visit, unlock](RewardedAdRequest::ShowResult result) {
            LuckyChests* p = self.get();
            if (!p || visit.IsCancellationRequested() || !p->_adPending) return;
            p->_adPending = false;
            unlock(p);
            if (result == RewardedAdRequest::ShowResult::Finished) p->OnClickGetMoreKey();
        });
    // When Ask returns false the buttons are freed here. _adPending is tested as well, in case the
    // callback has already run and cleared it.
    if (!answers && _adPending) {
        _adPending = false;
        unlock(this);
    }
}

void LuckyChests::OnClickGetMoreKey() {
    // Only with the keys spent and a turn left: a late second answer grants nothing.
    if (_leaving || CheckAnyMoreKeys() || _turn >= MAX_TURN) return;
    SetShown(noThanksButton.get(), false);
    if (Manager::PickUpGameManager* wallet = Wallet()) wallet->GetMoreKeys();
    engine::MessageBroker::Default().Publish(PickUpType::Key);
    UpdateKey();
    ++_turn;
    // GenerateRewards reads both _turn and _lockedChests, so the turn is raised and the list
    // rebuilt before it is called.
    _lockedChests.clear();
    for (int i = 0; i < CHEST_COUNT && i < static_cast<int>(luckyChestCells.size()); ++i) {
        LuckyChestCell* cell = luckyChestCells[static_cast<size_t>(i)].get();
        // Closed means never opened in this visit, whatever the cell's own state.
        if (cell && cell->isActiveAndEnabled() && !_opened[static_cast<size_t>(i)])
            _lockedChests.push_back(i);
    }
    GenerateRewards();
}

void LuckyChests::OnClickNoThanks() {
    if (_leaving) return;
    engine::Ref<LuckyChests> self(this);
    InterstitialButton::Click("IgnoreKeys", [self] {
        LuckyChests* p = self.get();
        if (!p || p->_leaving) return;
        // From here on chest clicks, delayed steps and ad grants are refused while the panel fades
        // out.
        p->_leaving = true;
        if (engine::Button* b = p->getMoreKeysButton.get()) b->interactable = false;
        if (engine::Button* b = p->noThanksButton.get()) b->interactable = false;
        p->FadeInOut(true);
        GameManager* gm = GameManager::Instance();
        UIManager* ui = gm ? gm->UIManager() : nullptr;
        if (UI::EndGamePanel* end = ui ? ui->EndgameMenu() : nullptr) {
            // Activated before its fade, which would not switch the object on itself.
            end->gameObject()->SetActive(true);
            end->FadeInOut(false);
        }
    });
}

}  // namespace Velmaro::Scripts::UI
