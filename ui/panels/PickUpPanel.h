#pragma once
#include <vector>

#include "gameplay/database/BallGraphicDatabase.h"
#include "gameplay/database/SkyboxDatabase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/CancellationTokenSource.h"
#include "platform/async/Task.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "ui/panels/CountUpLabel.h"
#include "ui/panels/IPanel.h"

namespace engine {
class AudioClip;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class Inventory;

namespace Velmaro::Scripts::UI {

// The coin and key bar at the top of the screen: the wallet's coins on a counting label with a
// coin sound, one icon per key held. Refreshes on PickUpType messages; slides in and out
// instead of fading. The same component is the shop selector of ball skins (ball mode) and
// skyboxes (world mode): browsed live with the arrows, bought with coins, unlocked through a
// rewarded ad, selected when owned.
class PickUpPanel : public engine::Component, public IPanel {
public:
    static void Reflect(engine::TypeBuilder<PickUpPanel>& t);

    static constexpr float KEY_ROW_SHOWN_Y = -62.f;
    static constexpr float COIN_ROW_SHOWN_Y = -20.f;
    static constexpr int COIN_SOUND_PLAYS = 7;
    static constexpr float COIN_SOUND_INTERVAL = 0.1f;

    engine::Ref<engine::RectTransform> keyHolder;
    engine::Ref<engine::RectTransform> coinHolder;
    engine::Ref<engine::Text> coinText;
    std::vector<engine::Ref<engine::Image>> keyIcons;
    engine::Ref<engine::AudioClip> coinSoundClip;
    float duration = 0.25f;
    float coinUpdateDuration = 0.3f;
    float height = 120.f;
    engine::Ease flyEase = engine::Ease::Linear;
    engine::Ease coinUpdateEase = engine::Ease::OutQuad;

    // The shop selector.
    using SkyboxDatabase = GameEntities::Database::SkyboxDatabase;
    using BallGraphicDatabase = GameEntities::Database::BallGraphicDatabase;
    engine::Ref<engine::RectTransform> backButtonRect;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> purchaseButton;
    engine::Ref<engine::Button> unlockButton;
    engine::Ref<engine::Button> selectButton;
    engine::Ref<engine::Button> leftButton;
    engine::Ref<engine::Button> rightButton;
    // The start menu's tap to play.
    engine::Ref<engine::Button> checkSwipeButton;
    engine::Ref<engine::CanvasGroup> inventoryGroup;
    engine::Ref<engine::GameObject> gameSelector;
    engine::Ref<engine::GameObject> ballControllerContainer;
    engine::Ref<engine::GameObject> varietyBallContainer;
    engine::Ref<SkyboxDatabase> skyboxDatabase;
    engine::Ref<BallGraphicDatabase> ballGraphicDatabase;
    engine::Ref<::Inventory> inventory;
    float switchDuration = 0.2f;
    engine::Ease ballEase = engine::Ease::Linear;

    // true: world (skybox) mode; false: ball mode. Set by the start menu before it opens the shop.
    bool IsWorldChoose = false;

    static constexpr float SELECTOR_SLIDE = 0.15f;
    static constexpr float BACK_BUTTON_SHOWN_Y = -65.f;
    static constexpr float BACK_BUTTON_HIDDEN_Y = 100.f;
    static constexpr float KEY_ROW_AWAY_Y = 200.f;
    static constexpr float PREVIEW_STEP = 3.f;
    static constexpr const char* UNLOCK_PLACEMENT = "UnlockItems";

    // Slides both rows in (false) or up out of sight (true); the last request wins per row.
    void FadeInOut(bool isFaded) override;
    void SwitchUIInOtherGameMode(Manager::GameplayMode mode) override;
    void UpdateCoins();
    void UpdateKeys();

    const engine::IntReactiveProperty& CoinNumber() const { return _coinReactive; }

    // Opens the shop over the start menu. The shown and kept items are the game manager's sky
    // and skin at this moment (a portal may have changed the sky since the last opening).
    void ShowOnSelector();
    void UpdateSkyboxPrice();
    void UpdateBallPrice();
    // The shown skin's preview ball at the player's ball's inventory camera point.
    void SpawnCurrentPreviewBall();

    // The shop's buttons, public for the scene's tests.
    void Back();
    void Select();
    void Purchase();
    void Unlock();
    void Left();
    void Right();

    // Browsing: one step back or on, wrapping at both ends of a list of `count`.
    static int Browse(int index, int count, bool isForward);

    int CurrentSkybox() const { return _currentSkybox; }
    int CurrentBallGraphics() const { return _currentBallGraphics; }
    int PrimitiveSkybox() const { return _primitiveSkybox; }
    int PrimitiveBallGraphics() const { return _primitiveBallGraphics; }
    engine::GameObject* CurrentPreviewBall() const { return _currentBall.get(); }
    engine::GameObject* PreviousPreviewBall() const { return _previousBall.get(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Task PlayCoinSound(engine::CancellationToken token);
    void WireShopButtons();
    void ShowOffSelector();
    void FreePreviewBall();
    void ClearAllBall();
    void SwitchPreviewBall(bool isForward);
    void PauseButton();
    void SetArrowsInteractable(bool on);
    // checkSwipeButton, or else the start menu's own tap to play.
    engine::Button* TapButton() const;
    // The price state of the shown item: Select when owned (bought, or unlocked by the ad),
    // otherwise Buy (usable while the coins cover the price) and Unlock until unlocked.
    void ShowPriceState(bool owned, bool unlocked, int price);
    void BrowseStep(bool isForward);
    int ShownPrice() const;
    // Where the previews stand: the player's ball's inventory camera point.
    bool PreviewPoint(engine::Vector3& out) const;
    // The current skin's preview ball template and where it stands; none (with a warning)
    // without either.
    engine::GameObject* CurrentPreview(engine::Vector3& at) const;
    const BallGraphicDatabase* PreviewDatabase() const;
    static void Slide(engine::Tween& kept, engine::RectTransform* row, float y, float seconds,
                      engine::Ease ease);

    engine::IntReactiveProperty _coinReactive{0};
    CountUpLabel _coinLabel;
    engine::Tween _keySlide;
    engine::Tween _coinSlide;
    engine::CancellationToken _destroyToken;

    int _currentSkybox = 0;
    int _currentBallGraphics = 0;
    int _primitiveSkybox = 0;
    int _primitiveBallGraphics = 0;
    engine::CancellationTokenSource _cts;
    engine::CancellationToken _token;
    engine::Ref<BallGraphicDatabase> _ballGraphicDatabase;
    engine::Ref<engine::GameObject> _currentBall;
    engine::Ref<engine::GameObject> _previousBall;
    // Kept so that a reopening can stop the close fade, and freeing the previews their slides.
    engine::Tween _closeFade;
    engine::Tween _backButtonSlide;
    engine::Tween _previewIn;
    engine::Tween _previewOut;
};

}  // namespace Velmaro::Scripts::UI
