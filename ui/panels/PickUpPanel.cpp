/*
 * Runs the coin and key bar and, on the same component, a shop that browses, sells, unlocks and
 * selects skies and ball skins. Pick-up messages make the bar read fresh totals from the game
 * manager's wallet. In the shop the arrows move a browsed index, apply that item to the running
 * game and redraw its buttons and price. The worn index is kept beside the browsed one: Back
 * returns to it, Select replaces it. Preview balls come from a pool and slide past a fixed point,
 * so their tweens have to be stopped before the balls are handed back.
 */
#include "ui/panels/PickUpPanel.h"

#include <cstdlib>
#include <string>

#include "framework/audio/MusicController.h"
#include "framework/pool/SimplePool.h"
#include "gameplay/entities/BallController.h"
#include "gameplay/levels/ChangePreviewBall.h"
#include "gameplay/levels/PickUpType.h"
#include "gameplay/manager/BallSpawnerGameManager.h"
#include "gameplay/manager/CameraPurpose.h"
#include "gameplay/manager/GameManager.h"
#include "gameplay/manager/PickUpGameManager.h"
#include "platform/async/LifetimeTrigger.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/rx/MessageBroker.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "ui/panels/Inventory.h"
#include "ui/panels/RewardedAdButton.h"
#include "ui/panels/StartMenu.h"
#include "ui/panels/TimedStep.h"
#include "ui/panels/UIManager.h"

namespace Velmaro::Scripts::UI {

namespace {

using Manager::CameraPurpose;
using Manager::GameManager;

// Looked up afresh on each call and null without a game manager, so every caller tests the result
// before using it.
Manager::PickUpGameManager* Wallet() {
    Manager::GameManager* gm = Manager::GameManager::Instance();
    return gm ? gm->PickUpGameManager() : nullptr;
}

StartMenu* Menu() {
    GameManager* gm = GameManager::Instance();
    UIManager* ui = gm ? gm->UIManager() : nullptr;
    return ui ? ui->StartMenu() : nullptr;
}

void SetShown(engine::Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

// The listener holds a Ref instead of a raw pointer, so a click that arrives after the panel is
// destroyed does nothing. A button not set in the scene is skipped.
void Wire(engine::Button* button, engine::Ref<PickUpPanel> panel, void (PickUpPanel::*handler)()) {
    if (!button) return;
    button->onClick.AddListener([panel, handler] {
        if (PickUpPanel* p = panel.get()) (p->*handler)();
    });
}

// The authored price of a skin, also for an entry the database refuses to draw.
int SkinPrice(const GameEntities::Database::BallGraphicDatabase* db, int index) {
    // -1 stands for "no price". With 5 entries, index 5 or -1 gives -1, and ShowPriceState then
    // keeps Buy unusable.
    if (!db || index < 0 || index >= db->Size()) return -1;
    return db->graphicProperties[static_cast<size_t>(index)].Price();
}

// Same convention as SkinPrice: without a database or an entry the price is -1, which Purchase
// refuses.
int SkyPrice(const GameEntities::Database::SkyboxDatabase* db, int index) {
    const auto* sky = db ? db->GetSkybox(index) : nullptr;
    return sky ? sky->Price : -1;
}

}  // namespace

// Registers the authored fields by name. State that changes while playing, such as IsWorldChoose
// and the browsed and kept indices, is left out.
void PickUpPanel::Reflect(engine::TypeBuilder<PickUpPanel>& t) {
    t.Field("keyHolder", &PickUpPanel::keyHolder)
        .Field("coinHolder", &PickUpPanel::coinHolder)
        .Field("coinText", &PickUpPanel::coinText)
        .Field("keyIcons", &PickUpPanel::keyIcons)
        .Field("coinSoundClip", &PickUpPanel::coinSoundClip)
        .Field("duration", &PickUpPanel::duration)
        .Field("coinUpdateDuration", &PickUpPanel::coinUpdateDuration)
        .Field("height", &PickUpPanel::height)
        .Field("flyEase", &PickUpPanel::flyEase)
        .Field("coinUpdateEase", &PickUpPanel::coinUpdateEase)
        .Field("backButtonRect", &PickUpPanel::backButtonRect)
        .Field("priceText", &PickUpPanel::priceText)
        .Field("backButton", &PickUpPanel::backButton)
        .Field("purchaseButton", &PickUpPanel::purchaseButton)
        .Field("unlockButton", &PickUpPanel::unlockButton)
        .Field("selectButton", &PickUpPanel::selectButton)
        .Field("leftButton", &PickUpPanel::leftButton)
        .Field("rightButton", &PickUpPanel::rightButton)
        .Field("checkSwipeButton", &PickUpPanel::checkSwipeButton)
        .Field("inventoryGroup", &PickUpPanel::inventoryGroup)
        .Field("gameSelector", &PickUpPanel::gameSelector)
        .Field("ballControllerContainer", &PickUpPanel::ballControllerContainer)
        .Field("varietyBallContainer", &PickUpPanel::varietyBallContainer)
        .Field("skyboxDatabase", &PickUpPanel::skyboxDatabase)
        .Field("ballGraphicDatabase", &PickUpPanel::ballGraphicDatabase)
        .Field("inventory", &PickUpPanel::inventory)
        .Field("switchDuration", &PickUpPanel::switchDuration)
        .Field("ballEase", &PickUpPanel::ballEase);
}

void PickUpPanel::Awake() {
    // Taken before Start, whose first UpdateCoins already hands this token to the coin sound.
    _destroyToken = engine::GetCancellationTokenOnDestroy(this);
    // The handler captures a raw `this`; AddTo ties the subscription to the component so that it
    // ends with it.
    engine::MessageBroker::Default()
        .Receive<PickUpType>()
        .Subscribe([this](const PickUpType& type) {
            // Every type other than Coin refreshes the keys, so a new pick-up type would land
            // there too.
            if (type == PickUpType::Coin)
                UpdateCoins();
            else
                UpdateKeys();
        })
        .AddTo(this);
    WireShopButtons();
    // Warns only where a selector is set; a panel used purely as the coin and key bar needs no
    // inventory.
    if (gameSelector && !inventory)
        engine::Debug::LogWarning(
            "PickUpPanel: the shop has no inventory set; nothing can be bought or selected");
}

void PickUpPanel::OnEnable() {
    // A cancelled source stays cancelled, so each enable needs a new one; PauseButton starts its
    // timed step with this token.
    _cts = engine::CancellationTokenSource();
    _token = _cts.Token();
}

void PickUpPanel::OnDisable() {
    // Reaches only work started with _token. The coin sound runs on _destroyToken and is not
    // stopped by a disable.
    _cts.Cancel();
}

void PickUpPanel::Start() {
    if (GameManager* gm = GameManager::Instance()) {
        _currentSkybox = _primitiveSkybox = gm->SkyboxIndex();
        _currentBallGraphics = _primitiveBallGraphics = gm->BallGraphicIndex();
        // The spawner's database is what the previews use from now on; see PreviewDatabase for the
        // fallback.
        if (Manager::BallSpawnerGameManager* spawner = gm->BallSpawnerGameManager())
            _ballGraphicDatabase = spawner->BallGraphicDatabase();
    }
    // Fills the bar without waiting for a first message. UpdateCoins also starts the coin sound,
    // so it plays here as well.
    UpdateCoins();
    UpdateKeys();
}

void PickUpPanel::OnDestroy() {
    _coinLabel.Dispose();
}

void PickUpPanel::WireShopButtons() {
    engine::Ref<PickUpPanel> self(this);
    Wire(backButton.get(), self, &PickUpPanel::Back);
    Wire(purchaseButton.get(), self, &PickUpPanel::Purchase);
    Wire(unlockButton.get(), self, &PickUpPanel::Unlock);
    Wire(selectButton.get(), self, &PickUpPanel::Select);
    Wire(leftButton.get(), self, &PickUpPanel::Left);
    Wire(rightButton.get(), self, &PickUpPanel::Right);
}

void PickUpPanel::ShowOnSelector() {
    // The sky may have changed through a portal since the last opening: what the player wears
    // now is what the shop keeps and shows first.
    if (GameManager* gm = GameManager::Instance()) {
        _currentSkybox = _primitiveSkybox = gm->SkyboxIndex();
        _currentBallGraphics = _primitiveBallGraphics = gm->BallGraphicIndex();
    }
    // A close fade still running would put the selector away under the player's fingers, and
    // a finished one left it transparent.
    _closeFade.Kill(false);
    if (engine::CanvasGroup* group = inventoryGroup.get()) group->alpha = 1.f;
    if (engine::GameObject* selector = gameSelector.get()) selector->SetActive(true);
    if (StartMenu* menu = Menu()) menu->FadeInOut(true);
    Slide(_backButtonSlide, backButtonRect.get(), BACK_BUTTON_SHOWN_Y, SELECTOR_SLIDE,
          engine::Ease::Linear);
    // Only the key row leaves; the coin row stays in view while the player shops. ShowOffSelector
    // brings the keys back.
    Slide(_keySlide, keyHolder.get(), KEY_ROW_AWAY_Y, SELECTOR_SLIDE, engine::Ease::Linear);
}

void PickUpPanel::ShowOffSelector() {
    if (StartMenu* menu = Menu()) {
        // The menu object is made active before its fade in is requested, because a faded out menu
        // may be inactive.
        menu->gameObject()->SetActive(true);
        menu->FadeInOut(false);
    }
    _closeFade.Kill(false);
    if (engine::CanvasGroup* group = inventoryGroup.get()) {
        // The completion needs only the selector, so it captures that and not the panel.
        // ShowOnSelector kills this tween without completing it, which is what keeps a quick
        // reopening from being deactivated.
        engine::Ref<engine::GameObject> selector = gameSelector;
        _closeFade = engine::UiTweens::Fade(group, 0.f, SELECTOR_SLIDE)
                         .SetEase(engine::Ease::Linear)
                         .OnComplete([selector] {
                             if (engine::GameObject* s = selector.get()) s->SetActive(false);
                         });
    } else if (engine::GameObject* selector = gameSelector.get()) {
        selector->SetActive(false);
    }
    Slide(_backButtonSlide, backButtonRect.get(), BACK_BUTTON_HIDDEN_Y, SELECTOR_SLIDE,
          engine::Ease::Linear);
    // Back where the bar shows its keys, so the row lines up with the coins again.
    Slide(_keySlide, keyHolder.get(), KEY_ROW_SHOWN_Y, SELECTOR_SLIDE, engine::Ease::Linear);
}

// With a count of 4, forward from 3 gives 0 and back from 0 gives 3. An empty list gives 0, so the
// caller still holds a non-negative index.
int PickUpPanel::Browse(int index, int count, bool isForward) {
    if (count <= 0) return 0;
    if (isForward) return index + 1 >= count ? 0 : index + 1;
    return index - 1 < 0 ? count - 1 : index - 1;
}

void PickUpPanel::Left() {
    BrowseStep(false);
}

void PickUpPanel::Right() {
    BrowseStep(true);
}

void PickUpPanel::BrowseStep(bool isForward) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // World mode ends in this branch: the sky switched in the game is its own preview, so there is
    // no ball to slide and no pause for the arrows.
    if (IsWorldChoose) {
        _currentSkybox = Browse(_currentSkybox, gm->SkyboxCount(), isForward);
        gm->SwitchSkybox(_currentSkybox);
        UpdateSkyboxPrice();
        return;
    }
    // The index has to move first: the price and the preview spawned at the end both read
    // _currentBallGraphics.
    _currentBallGraphics = Browse(_currentBallGraphics, gm->BallGraphicCount(), isForward);
    gm->SwitchBallGraphic(_currentBallGraphics);
    UpdateBallPrice();
    PauseButton();
    if (engine::GameObject* leaving = _currentBall.get()) {
        // One slide out at a time: an earlier one ends now and parks its ball.
        _previewOut.Kill(true);
        // Stops the arriving ball where it is, without a jump to its goal; the slide out then
        // starts from that spot. Left running, the two tweens would pull the same ball in
        // different directions.
        _previewIn.Kill(false);
        // Set after the earlier slide was completed, since that completion clears _previousBall
        // when it still names its own ball.
        _previousBall = leaving;
        const float step = isForward ? PREVIEW_STEP : -PREVIEW_STEP;
        // The goal is relative to where the ball stands now. Going forward from (0, 1, 0) it
        // leaves to (3, 1, 3), going back to (-3, 1, -3).
        const engine::Vector3 to =
            leaving->transform()->position() + engine::Vector3{step, 0, step};
        engine::Ref<PickUpPanel> self(this);
        engine::Ref<engine::GameObject> captured(leaving);
        _previewOut = engine::Tweens::Move(leaving->transform(), to, switchDuration)
                          .SetEase(ballEase)
                          .OnComplete([self, captured] {
                              PickUpPanel* p = self.get();
                              engine::GameObject* ball = captured.get();
                              // The ball this slide moved, unless the pool has already given it
                              // back out as the shown preview.
                              if (!ball || (p && p->_currentBall.get() == ball)) return;
                              SimplePool::Despawn(ball);
                              if (p && p->_previousBall.get() == ball) p->_previousBall.Reset();
                          });
        // Cleared before the next spawn, which may find no preview for the new skin. The leaving
        // ball would otherwise still count as the shown one, and its completion would refuse to
        // park it.
        _currentBall.Reset();
    }
    SwitchPreviewBall(isForward);
}

engine::Button* PickUpPanel::TapButton() const {
    if (checkSwipeButton) return checkSwipeButton.get();
    StartMenu* menu = Menu();
    return menu ? menu->CheckSwipeButton() : nullptr;
}

// Blocks both arrows for switchDuration, the same time the two preview slides take, so steps don't
// pile up under fast taps.
void PickUpPanel::PauseButton() {
    SetArrowsInteractable(false);
    engine::Ref<PickUpPanel> self(this);
    TimedStep::Start(switchDuration, _token, [self] {
        if (PickUpPanel* p = self.get()) p->SetArrowsInteractable(true);
    });
}

void PickUpPanel::SetArrowsInteractable(bool on) {
    if (engine::Button* b = leftButton.get()) b->interactable = on;
    if (engine::Button* b = rightButton.get()) b->interactable = on;
}

// Serves the previews only. Prices are read from the authored ballGraphicDatabase, whichever
// database is chosen here.
const PickUpPanel::BallGraphicDatabase* PickUpPanel::PreviewDatabase() const {
    return _ballGraphicDatabase ? _ballGraphicDatabase.get() : ballGraphicDatabase.get();
}

// Writes `out` only when it returns true, so callers must not use the point after a false.
bool PickUpPanel::PreviewPoint(engine::Vector3& out) const {
    GameManager* gm = GameManager::Instance();
    Manager::BallSpawnerGameManager* spawner = gm ? gm->BallSpawnerGameManager() : nullptr;
    auto* ball = spawner ? spawner->CurrentBall() : nullptr;
    // A ball that has no camera point falls through to the container, just as a missing ball does.
    if (engine::Transform* point = ball ? ball->GetInventoryCameraPoint() : nullptr) {
        out = point->position();
        return true;
    }
    // No ball in the world (yet): the previews stand at their container.
    if (engine::GameObject* container = varietyBallContainer.get()) {
        out = container->transform()->position();
        return true;
    }
    return false;
}

engine::GameObject* PickUpPanel::CurrentPreview(engine::Vector3& at) const {
    const BallGraphicDatabase* db = PreviewDatabase();
    const auto* skin = db ? db->GetBallGraphic(_currentBallGraphics) : nullptr;
    engine::GameObject* preview = skin ? skin->Preview() : nullptr;
    // The point is asked for only once a template exists. Either one missing leads to the same
    // warning and to null, and `at` is then not to be used.
    if (preview && PreviewPoint(at)) return preview;
    engine::Debug::LogWarning("PickUpPanel: skin " + std::to_string(_currentBallGraphics) +
                              " has no preview ball or nowhere to stand; none shown");
    return nullptr;
}

void PickUpPanel::SpawnCurrentPreviewBall() {
    // A preview already up is kept, so repeated calls don't stack balls on the same point.
    if (_currentBall) return;
    engine::Vector3 at;
    engine::GameObject* preview = CurrentPreview(at);
    if (!preview) return;
    // Being a child of the container is how ClearAllBall later finds the ball.
    engine::Transform* parent = varietyBallContainer ? varietyBallContainer->transform() : nullptr;
    _currentBall = SimplePool::Spawn(preview, parent, at, engine::Quat::identity);
}

void PickUpPanel::SwitchPreviewBall(bool isForward) {
    engine::Vector3 at;
    engine::GameObject* preview = CurrentPreview(at);
    if (!preview) return;
    // The sign is the reverse of the leaving ball's, so both travel the same way. Going forward to
    // a point at (0, 1, 0), the new ball starts at (-3, 1, -3) and stops where the old one stood.
    const float step = isForward ? -PREVIEW_STEP : PREVIEW_STEP;
    engine::Transform* parent = varietyBallContainer ? varietyBallContainer->transform() : nullptr;
    engine::GameObject* ball = SimplePool::Spawn(
        preview, parent, at + engine::Vector3{step, 0, step}, engine::Quat::identity);
    // Stored before the slide starts; a spawn that gives nothing leaves no current ball and no
    // tween.
    _currentBall = ball;
    if (ball)
        _previewIn = engine::Tweens::Move(ball->transform(), at, switchDuration).SetEase(ballEase);
}

void PickUpPanel::FreePreviewBall() {
    // Their completions would park balls that the pool may hand out again as new previews.
    _previewIn.Kill(false);
    _previewOut.Kill(false);
    if (engine::GameObject* ball = _currentBall.get()) SimplePool::Despawn(ball);
    _currentBall.Reset();
    // The ball on its way out is only forgotten here. As a child of the container it is parked by
    // the sweep that follows.
    _previousBall.Reset();
    ClearAllBall();
}

void PickUpPanel::ClearAllBall() {
    engine::GameObject* container = varietyBallContainer.get();
    if (!container) return;
    engine::Transform* t = container->transform();
    // Runs from the last child to the first because a despawn may take the child out of the
    // container. Counting up with three children, removing child 0 would move the next into its
    // place and skip it.
    for (int i = t->childCount() - 1; i >= 0; --i)
        SimplePool::Despawn(t->GetChild(i)->gameObject());
}

// Both callers count an unlocked item as owned, so past the first branch `unlocked` is false and
// Unlock appears together with Buy.
void PickUpPanel::ShowPriceState(bool owned, bool unlocked, int price) {
    if (owned) {
        SetShown(purchaseButton.get(), false);
        SetShown(unlockButton.get(), false);
        SetShown(selectButton.get(), true);
        return;
    }
    SetShown(purchaseButton.get(), true);
    SetShown(selectButton.get(), false);
    SetShown(unlockButton.get(), !unlocked);
    Manager::PickUpGameManager* wallet = Wallet();
    // At a price of 50, 50 coins are enough and 49 are not. A price of 0 can be bought with an
    // empty wallet, while -1 can't be bought at all although the label below shows 0.
    if (engine::Button* buy = purchaseButton.get())
        buy->interactable = wallet && price >= 0 && wallet->CollectedCoins() >= price;
    if (engine::Text* label = priceText.get())
        label->SetText(std::to_string(price < 0 ? 0 : price));
}

// Without an inventory nothing counts as owned, so the item shows Buy and Unlock and no Select.
void PickUpPanel::UpdateSkyboxPrice() {
    const int i = _currentSkybox;
    const Inventory* inv = inventory.get();
    const bool unlocked = inv && inv->IsSkybosUnlock(i);
    // An item unlocked by the ad is the player's: the ad was its price.
    const bool owned = inv && (inv->IsSkyboxPurchased(i) || unlocked);
    ShowPriceState(owned, unlocked, SkyPrice(skyboxDatabase.get(), i));
}

// The ball side of the same rule: an unlocked skin is owned without being purchased.
void PickUpPanel::UpdateBallPrice() {
    const int i = _currentBallGraphics;
    const Inventory* inv = inventory.get();
    const bool unlocked = inv && inv->IsBallUnlocked(i);
    const bool owned = inv && (inv->IsBallPurchased(i) || unlocked);
    ShowPriceState(owned, unlocked, SkinPrice(ballGraphicDatabase.get(), i));
}

// Follows IsWorldChoose and the browsed index, so Purchase charges for the item on display.
int PickUpPanel::ShownPrice() const {
    return IsWorldChoose ? SkyPrice(skyboxDatabase.get(), _currentSkybox)
                         : SkinPrice(ballGraphicDatabase.get(), _currentBallGraphics);
}

void PickUpPanel::Purchase() {
    Inventory* inv = inventory.get();
    Manager::PickUpGameManager* wallet = Wallet();
    if (!inv || !wallet) {
        engine::Debug::LogWarning("PickUpPanel: no inventory or wallet; nothing bought");
        return;
    }
    const bool world = IsWorldChoose;
    const int i = world ? _currentSkybox : _currentBallGraphics;
    const bool owned = world ? inv->IsSkyboxPurchased(i) || inv->IsSkybosUnlock(i)
                             : inv->IsBallPurchased(i) || inv->IsBallUnlocked(i);
    const int price = ShownPrice();
    // Checked again although the button was greyed by the same rule: its state dates from the last
    // redraw, and coins or ownership may have changed since.
    if (!owned && price >= 0 && wallet->CollectedCoins() >= price) {
        // What was bought and what it cost reach the disk in one commit.
        engine::PrefsBatch batch;
        if (world)
            inv->PurchaseSkybox(i, &batch);
        else
            inv->PurchaseBall(i, &batch);
        wallet->Purchase(price, &batch);
        if (!batch.Commit())
            engine::Debug::LogWarning("PickUpPanel: the purchase could not be saved");
    }
    // Redraws after a refusal too, so a button that had gone stale is corrected by the tap.
    world ? UpdateSkyboxPrice() : UpdateBallPrice();
}

void PickUpPanel::Unlock() {
    // Mode and index are fixed at the tap, because the ad answers later and the player may have
    // browsed on by then.
    const bool world = IsWorldChoose;
    const int i = world ? _currentSkybox : _currentBallGraphics;
    engine::Ref<PickUpPanel> self(this);
    RewardedAdButton::Show(this, UNLOCK_PLACEMENT, [self, world, i] {
        PickUpPanel* p = self.get();
        if (!p) return;
        if (Inventory* inv = p->inventory.get()) {
            // The reward goes to the item the ad was asked for. If it was skin 2 and skin 3 is now
            // on display, skin 2 is unlocked.
            if (world)
                inv->UnlockSkybox(i);
            else
                inv->UnlockBall(i);
        }
        SetShown(p->unlockButton.get(), false);
        // Redraws the price state only if that same item is still on display; the state of another
        // item isn't changed by this unlock.
        const bool stillShown =
            p->IsWorldChoose == world && (world ? p->_currentSkybox : p->_currentBallGraphics) == i;
        if (stillShown) world ? p->UpdateSkyboxPrice() : p->UpdateBallPrice();
    });
}

void PickUpPanel::Back() {
    GameManager* gm = GameManager::Instance();
    ShowOffSelector();
    if (gm) gm->SwitchCamera(CameraPurpose::Standby);
    SetShown(TapButton(), true);
    if (gm) {
        // Browsing applied each item to the running game, so leaving without a choice has to put
        // the worn sky and skin back. Both are restored whatever the mode; the one not browsed
        // just gets its own value again.
        gm->SwitchSkybox(_primitiveSkybox);
        gm->SwitchBallGraphic(_primitiveBallGraphics);
        gm->IsWorldChoosen = false;
    }
    _currentSkybox = _primitiveSkybox;
    _currentBallGraphics = _primitiveBallGraphics;
    if (engine::GameObject* balls = ballControllerContainer.get()) balls->SetActive(true);
    if (engine::GameObject* previews = varietyBallContainer.get()) previews->SetActive(false);
    FreePreviewBall();
}

void PickUpPanel::Select() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The mode comes from the game manager's IsWorldChoosen here, whereas Purchase and Unlock read
    // the panel's IsWorldChoose. Whoever opens the shop has to keep the two in step.
    const bool world = gm->IsWorldChoosen;
    const Inventory* inv = inventory.get();
    const int i = world ? std::abs(_currentSkybox) : _currentBallGraphics;
    const bool owned = inv && (world ? inv->IsSkyboxPurchased(i) || inv->IsSkybosUnlock(i)
                                     : inv->IsBallPurchased(i) || inv->IsBallUnlocked(i));
    // Decided before anything closes, so a refused selection leaves the shop open on the same
    // item.
    if (!owned) {
        engine::Debug::LogWarning("PickUpPanel: " + std::string(world ? "skybox " : "skin ") +
                                  std::to_string(i) + " is not owned; not selected");
        return;
    }
    ShowOffSelector();
    gm->SwitchCamera(CameraPurpose::Standby);
    SetShown(TapButton(), true);
    if (world) {
        gm->SetSkyboxIndex(i);
        // The chosen item becomes the kept one, the value Back would return to.
        _primitiveSkybox = i;
    } else {
        gm->SetBallGraphicIndex(i);
        _primitiveBallGraphics = i;
        if (engine::GameObject* balls = ballControllerContainer.get()) balls->SetActive(true);
        if (engine::GameObject* previews = varietyBallContainer.get()) previews->SetActive(false);
        // Sent after the new skin index is set, so a receiver that asks the game manager for it
        // gets the chosen skin.
        engine::MessageBroker::Default().Publish(GameEntities::Levels::ChangePreviewBall{});
        FreePreviewBall();
    }
    gm->IsWorldChoosen = false;
}

// With the default height, hiding takes the keys from -62 and the coins from -20 up to 120, and
// showing brings each row back to its own position.
void PickUpPanel::FadeInOut(bool isFaded) {
    Slide(_keySlide, keyHolder.get(), isFaded ? height : KEY_ROW_SHOWN_Y, duration, flyEase);
    Slide(_coinSlide, coinHolder.get(), isFaded ? height : COIN_ROW_SHOWN_Y, duration, flyEase);
}

void PickUpPanel::Slide(engine::Tween& kept, engine::RectTransform* row, float y, float seconds,
                        engine::Ease ease) {
    // Leaves the row where it is, so a reversed request continues from mid-way without a jump.
    // FadeInOut and the shop share _keySlide, which is why the later of them wins.
    kept.Kill(false);
    kept = row ? engine::UiTweens::AnchorPosY(row, y, seconds).SetEase(ease) : engine::Tween();
}

void PickUpPanel::SwitchUIInOtherGameMode(Manager::GameplayMode) {}

void PickUpPanel::UpdateCoins() {
    // Bound before the value is set, so the label is already attached when the number changes.
    _coinLabel.Bind(coinText.get(), _coinReactive, coinUpdateDuration, coinUpdateEase);
    if (Manager::PickUpGameManager* wallet = Wallet())
        _coinReactive.SetValue(wallet->CollectedCoins());
    else
        engine::Debug::LogWarning(
            "PickUpPanel: no wallet (GameManager's pickUpGameManager); the "
            "coins stay as shown");
    // Runs on its own after this returns, and also when no wallet was found.
    PlayCoinSound(_destroyToken).Forget();
}

void PickUpPanel::UpdateKeys() {
    Manager::PickUpGameManager* wallet = Wallet();
    if (!wallet)
        engine::Debug::LogWarning(
            "PickUpPanel: no wallet (GameManager's pickUpGameManager); no "
            "key shown");
    const int keys = wallet ? wallet->CollectedKeys() : 0;
    for (size_t i = 0; i < keyIcons.size(); ++i)
        if (engine::Image* icon = keyIcons[i].get())
            icon->gameObject()->SetActive(static_cast<int>(i) < keys);
}

// Seven plays 0.1 s apart: the first at once, the last after about 0.6 s. Each call runs its own
// series, so quick pick-ups overlap.
engine::Task PickUpPanel::PlayCoinSound(engine::CancellationToken token) {
    for (int i = 0; i < COIN_SOUND_PLAYS; ++i) {
        if (i > 0) co_await engine::Task::Delay(COIN_SOUND_INTERVAL, token);
        // Tested after the wait, so a panel destroyed in between ends the series before
        // coinSoundClip is read.
        if (token.IsCancellationRequested()) co_return;
        if (MusicController* music = MusicController::Instance())
            music->PlayOneShot(coinSoundClip.get(), SourceAudio::SFX, 1.f);
    }
}

}  // namespace Velmaro::Scripts::UI
