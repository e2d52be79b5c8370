/*
 * Takes the player through one visit to the gift box, from the fill for the level to the way out.
 * OnEnable adds the level's share, stores it and calls SetPercentage, which counts the label up
 * and then offers the buttons, opens the full box or leaves. A finished boost ad feeds a larger
 * fill back through SetPercentage; a finished open ad starts the payout. Delayed steps carry the
 * visit's cancellation token, and the flags _adPending, _opened and _leaving keep clicks and late
 * answers from acting twice. The visit ends in ShowNextPanel.
 */
#include "ui/panels/GiftPanel.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "gameplay/manager/GameManager.h"
#include "gameplay/manager/LevelGameManager.h"
#include "gameplay/manager/PickUpGameManager.h"
#include "platform/async/LifetimeTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "ui/panels/ActiveBackground.h"
#include "ui/panels/InterstitialButton.h"
#include "ui/panels/RewardedAdRequest.h"
#include "ui/panels/TimedStep.h"
#include "ui/widgets/SpineAnimation.h"

namespace Velmaro::Scripts::UI {

namespace {

using Manager::GameManager;

// The box's states in the panel's list: full (looping) and opening.
constexpr int FULL_STATE = 1;
constexpr int OPEN_STATE = 3;

}  // namespace

void GiftPanel::Reflect(engine::TypeBuilder<GiftPanel>& t) {
    t.Field("giftRewardText", &GiftPanel::giftRewardText)
        .Field("giftBoxReward", &GiftPanel::giftBoxReward)
        .Field("accelerateButton", &GiftPanel::accelerateButton)
        .Field("noThanksButton", &GiftPanel::noThanksButton)
        .Field("openGift", &GiftPanel::openGift)
        .Field("giftPercent", &GiftPanel::giftPercent)
        .Field("nextButtonName", &GiftPanel::nextButtonName)
        .Field("percentage", &GiftPanel::percentage)
        .Field("group", &GiftPanel::group)
        .Field("noThanksImage", &GiftPanel::noThanksImage)
        .Field("lostGiftImage", &GiftPanel::lostGiftImage)
        .Field("giftAnimation", &GiftPanel::giftAnimation)
        .Field("fillingGiftbox", &GiftPanel::fillingGiftbox);
}

// Out-of-range values are mended for the caller only: -5 reads as 0 and 130 as 100, with a
// warning, and the stored number is left alone until SetStored is next called.
int GiftPanel::StoredPercentage() {
    const int stored = engine::PlayerPrefs::GetInt(GIFT_PERCENTAGE_KEY, 0);
    if (stored >= 0 && stored <= FULL) return stored;
    const int mended = std::clamp(stored, 0, FULL);
    engine::Debug::LogWarning(std::string("GiftPanel: stored \"") + GIFT_PERCENTAGE_KEY + "\" is " +
                              std::to_string(stored) + "; read as " + std::to_string(mended));
    return mended;
}

void GiftPanel::Show(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

void GiftPanel::Awake() {
    _token = engine::GetCancellationTokenOnDestroy(this);
    engine::Ref<GiftPanel> self(this);
    auto wire = [&self](engine::Button* button, void (GiftPanel::*handler)()) {
        if (!button) return;
        button->onClick.AddListener([self, handler] {
            if (GiftPanel* p = self.get()) (p->*handler)();
        });
    };
    wire(accelerateButton.get(), &GiftPanel::OnClickBoost);
    wire(noThanksButton.get(), &GiftPanel::OnClickNoThanks);
    wire(openGift.get(), &GiftPanel::OnClickOpen);
}

void GiftPanel::OnEnable() {
    // The token must be renewed before SetPercentage below, which starts its delayed step with it.
    _visitToken = engine::GetCancellationTokenOnDisable(this);
    _opened = false;
    _leaving = false;
    _adPending = false;
    GameManager* gm = GameManager::Instance();
    Manager::LevelGameManager* chain = gm ? gm->LevelGameManager() : nullptr;
    _currentLevelIndex = chain ? chain->LastLevelIndex() : 0;
    const int stored = StoredPercentage();
    _giftPercentage = stored;
    // The old fill goes into the reactive value first, so that the count-up starts from it. With
    // 40 stored, the label runs from 40 to 60; with 90 stored, the sum of 110 is capped and it
    // runs to 100. The new fill is stored before the count begins, so leaving the panel early does
    // not lose it.
    _giftReactive.SetValue(stored);
    _giftPercentage = std::min(stored + LEVEL_FILL, FULL);
    SetStored(_giftPercentage);
    SetPercentage(_giftPercentage);
}

// Puts the widgets back to their starting look, because OnEnable resets flags and fill but hides
// nothing. _isIncreased is cleared only here, which gives the next visit its boost back.
void GiftPanel::OnDisable() {
    Show(percentage.get(), true);
    if (engine::GameObject* reward = giftBoxReward.get()) reward->SetActive(false);
    Show(accelerateButton.get(), false);
    Show(openGift.get(), false);
    Show(noThanksButton.get(), false);
    if (engine::Button* b = noThanksButton.get()) b->interactable = false;
    if (engine::GameObject* box = fillingGiftbox.get()) box->SetActive(true);
    Show(giftAnimation.get(), false);
    _isIncreased = false;
    _adPending = false;
    _fadeTween.Kill();
}

void GiftPanel::OnDestroy() {
    // The binding goes first, so a late change of the value cannot start a new count-up after the
    // tween has been killed.
    _fillBinding.Dispose();
    _fillTween.Kill(false);
    _fadeTween.Kill();
}

void GiftPanel::FadeInOut(bool isFaded) {
    _fadeTween.Play(group.get(), isFaded, FADE_DURATION, gameObject());
}

void GiftPanel::SwitchUIInOtherGameMode(Manager::GameplayMode) {}

// Writes the stored copy only. The fill also lives in _giftPercentage, which the click guards
// test, and in _giftReactive, which drives the label; a caller that changes the fill has to keep
// all three in step.
void GiftPanel::SetStored(int percent) {
    engine::PlayerPrefs::SetInt(GIFT_PERCENTAGE_KEY, percent);
}

// Empties a full box and leaves any other fill in place. A stored 80 is only read back into
// _giftPercentage, while 100, or 130 read as 100, becomes 0 in all three copies.
void GiftPanel::RemoveExceedGiftPercentage() {
    _giftPercentage = StoredPercentage();
    if (_giftPercentage != FULL) return;
    _giftPercentage = 0;
    _giftReactive.SetValue(0);
    SetStored(0);
}

void GiftPanel::WriteFill(int percent) {
    // The tween can report the same whole number many times in a row, and repeats are dropped
    // here. _fillShown starts at -1, so a first 0 is still written.
    if (percent == _fillShown) return;
    _fillShown = percent;
    if (engine::Text* label = percentage.get()) label->SetText(std::to_string(percent) + " %");
    if (engine::Image* fill = giftPercent.get()) fill->SetFillAmount(percent / 100.f);
}

// Counts from the previous target, not from the number on screen: after a change to 40, a change
// to 90 runs from 40 to 90. The old tween is killed first so that two cannot write the label in
// turn, and completion writes the exact end value.
void GiftPanel::OnFillChanged(int percent) {
    _fillTween.Kill(false);
    const int from = _fillLast;
    _fillLast = percent;
    engine::Ref<GiftPanel> self(this);
    _fillTween = engine::Tweens::Virtual<int>(from, percent, COUNT_UP_DURATION,
                                              [self](const int& v) {
                                                  if (GiftPanel* p = self.get()) p->WriteFill(v);
                                              })
                     .SetEase(engine::Ease::OutQuad)
                     .SetTarget(this)
                     .OnComplete([self, percent] {
                         if (GiftPanel* p = self.get()) p->WriteFill(percent);
                     });
}

void GiftPanel::SetPercentage(int percent) {
    if (engine::Image* caption = nextButtonName.get())
        caption->sprite = percent == FULL ? lostGiftImage : noThanksImage;
    // Binds once in the panel's life, as _fillBound is never cleared. The current value is written
    // directly, and the subscription's first call is skipped as a replay of it, which would
    // otherwise start a count from a number to itself.
    if (!_fillBound) {
        _fillBound = true;
        _fillLast = _giftReactive.Value();
        WriteFill(_fillLast);
        bool first = true;
        engine::Ref<GiftPanel> self(this);
        _fillBinding = _giftReactive.Subscribe([self, first](const int& v) mutable {
            if (first) {
                first = false;
                return;
            }
            if (GiftPanel* p = self.get()) p->OnFillChanged(v);
        });
    }
    // Comes after the binding, since this change is what starts the count-up.
    _giftReactive.SetValue(percent);
    engine::Ref<GiftPanel> self(this);
    // The wait of 1.6 s outlasts the 1.5 s count-up, so nothing is offered while the number still
    // moves. A fill of 40 offers both buttons; boosted to 90, it is not full and the boost is
    // spent, so the panel leaves; 60 boosted to 100 goes on to the opening.
    TimedStep::Start(AFTER_COUNT_UP, _visitToken, [self, percent] {
        GiftPanel* p = self.get();
        if (!p || p->_leaving) return;
        if (percent == FULL) {
            p->StartingOpenGift();
        } else if (p->_isIncreased) {
            p->ShowNextPanel();
        } else {
            p->Show(p->accelerateButton.get(), true);
            p->Show(p->noThanksButton.get(), true);
            p->SetButtonsInteractable(true);
        }
    });
}

// Adds a second wait, so the open button appears about 1.6 + 1.5 = 3.1 s after the fill changed.
// The state is tested again when the wait ends, because the panel may have been left or the box
// opened meanwhile.
void GiftPanel::StartingOpenGift() {
    engine::Ref<GiftPanel> self(this);
    TimedStep::Start(FULL_BOX_DELAY, _visitToken, [self] {
        GiftPanel* p = self.get();
        if (!p || p->_leaving || p->_opened) return;
        p->Show(p->accelerateButton.get(), false);
        p->Show(p->openGift.get(), true);
        p->Show(p->noThanksButton.get(), true);
        p->SetButtonsInteractable(true);
        if (engine::GameObject* box = p->fillingGiftbox.get()) box->SetActive(false);
        if (SpineAnimation* anim = p->giftAnimation.get()) {
            anim->gameObject()->SetActive(true);
            anim->PlayUI(FULL_STATE);
        }
    });
}

void GiftPanel::SetButtonsInteractable(bool interactable) {
    for (engine::Button* b : {accelerateButton.get(), openGift.get(), noThanksButton.get()})
        if (b) b->interactable = interactable;
}

// Asks for the boost ad with the buttons locked, one request at a time. An ad that does not finish
// unlocks them, so the player can try again.
void GiftPanel::OnClickBoost() {
    if (_adPending || _leaving || _isIncreased || _giftPercentage >= FULL) return;
    _adPending = true;
    SetButtonsInteractable(false);
    engine::Ref<GiftPanel> self(this);
    // A copy, because OnEnable replaces _visitToken: an answer to an earlier visit's request must
    // test the token of that visit, not the current one.
    const engine::CancellationToken visit = _visitToken;
    const bool answers = RewardedAdRequest::Ask(
        this, "Add50PercentGift", [self, visit](RewardedAdRequest::ShowResult result) {
            GiftPanel* p = self.get();
            if (!p || visit.IsCancellationRequested() || !p->_adPending) return;
            p->_adPending = false;
            if (result == RewardedAdRequest::ShowResult::Finished)
                p->OnClickAccellerate();
            else
                p->SetButtonsInteractable(true);
        });
    // With no answer to come, the lock is lifted here. If the callback has already run inside Ask,
    // _adPending is false and its result stands.
    if (!answers && _adPending) {
        _adPending = false;
        SetButtonsInteractable(true);
    }
}

void GiftPanel::OnClickAccellerate() {
    // Once a visit, and only while the box has room.
    if (_isIncreased || _leaving || _giftPercentage >= FULL) return;
    // Set before SetPercentage, whose delayed step reads it to decide between leaving and offering
    // the buttons again. 40 + 50 gives 90, while 60 + 50 is capped at 100.
    _isIncreased = true;
    _giftPercentage = std::min(_giftPercentage + BOOST_FILL, FULL);
    SetStored(_giftPercentage);
    Show(noThanksButton.get(), false);
    SetPercentage(_giftPercentage);
    Show(accelerateButton.get(), false);
}

// Follows the same request pattern as OnClickBoost, but needs a box at exactly FULL that has not
// been opened this visit.
void GiftPanel::OnClickOpen() {
    if (_adPending || _leaving || _opened || _giftPercentage != FULL) return;
    _adPending = true;
    SetButtonsInteractable(false);
    engine::Ref<GiftPanel> self(this);
    const engine::CancellationToken visit = _visitToken;
    const bool answers = RewardedAdRequest::Ask(
        this, "OpenGift", [self, visit](RewardedAdRequest::ShowResult result) {
            GiftPanel* p = self.get();
            if (!p || visit.IsCancellationRequested() || !p->_adPending) return;
            p->_adPending = false;
            if (result == RewardedAdRequest::ShowResult::Finished)
                p->OnClickOpenGift();
            else
                p->SetButtonsInteractable(true);
        });
    if (!answers && _adPending) {
        _adPending = false;
        SetButtonsInteractable(true);
    }
}

void GiftPanel::OnClickOpenGift() {
    // Pays once, and only a full box.
    if (_opened || _leaving || _giftPercentage != FULL) return;
    // Marked before the payout steps are started, so a second call is turned away and
    // OnClickNoThanks no longer responds while they run.
    _opened = true;
    ShowOpenGiftAnimation();
    Show(openGift.get(), false);
    Show(accelerateButton.get(), false);
}

// Level index 12 pays 1200, and 0 or a negative index pays nothing. The product is formed in 64
// bits because from index 21474837 on it no longer fits an int; the clamp then gives INT_MAX.
int GiftPanel::CalculateGiftReward() const {
    const int64_t reward = static_cast<int64_t>(_currentLevelIndex) * REWARD_PER_LEVEL;
    return static_cast<int>(std::clamp<int64_t>(reward, 0, INT_MAX));
}

void GiftPanel::ShowOpenGiftAnimation() {
    Show(percentage.get(), false);
    // Worked out once and kept, so the sum on the label is the sum paid a second later.
    _giftReward = CalculateGiftReward();
    if (engine::Text* label = giftRewardText.get()) label->SetText(std::to_string(_giftReward));
    if (SpineAnimation* anim = giftAnimation.get()) anim->PlayUI(OPEN_STATE);
    Show(openGift.get(), false);
    Show(noThanksButton.get(), false);
    engine::Ref<GiftPanel> self(this);
    const engine::CancellationToken visit = _visitToken;
    TimedStep::Start(OPEN_REWARD_DELAY, visit, [self, visit] {
        GiftPanel* p = self.get();
        if (!p) return;
        if (engine::GameObject* reward = p->giftBoxReward.get()) reward->SetActive(true);
        GameManager* gm = GameManager::Instance();
        if (Manager::PickUpGameManager* wallet = gm ? gm->PickUpGameManager() : nullptr)
            wallet->OpenGift(p->_giftReward);
        // Started from inside the first step, so the panel cannot leave by this route before the
        // payout step has run. In all it leaves 1 + 2.5 = 3.5 s after the opening starts, and the
        // box is then emptied for the next level.
        TimedStep::Start(OPEN_LEAVE_DELAY, visit, [self] {
            GiftPanel* q = self.get();
            if (!q) return;
            q->ShowNextPanel();
            q->_giftPercentage = 0;
            q->_giftReactive.SetValue(0);
            q->SetStored(0);
        });
    });
}

// Declining a full box forfeits it, while a partial fill is kept: 60 left now becomes 80 on the
// next visit. _leaving is tested again in the callback because the panel may have been left
// between the click and the answer.
void GiftPanel::OnClickNoThanks() {
    if (_leaving || _opened) return;
    engine::Ref<GiftPanel> self(this);
    InterstitialButton::Click("IgnoreGift", [self] {
        GiftPanel* p = self.get();
        if (!p || p->_leaving) return;
        if (p->_giftPercentage == FULL) {
            p->_giftPercentage = 0;
            p->_giftReactive.SetValue(0);
            p->SetStored(0);
        }
        p->ShowNextPanel();
    });
}

// The common way out, and it runs once a visit: _leaving is set before anything else happens and
// only OnEnable clears it, so later callers return at once.
void GiftPanel::ShowNextPanel() {
    if (_leaving) return;
    _leaving = true;
    SetButtonsInteractable(false);
    FadeInOut(true);
    if (GameManager* gm = GameManager::Instance()) gm->ShowStartMenu();
    engine::MessageBroker::Default().Publish(ActiveBackground{BackgroundType::Main, false});
}

}  // namespace Velmaro::Scripts::UI
