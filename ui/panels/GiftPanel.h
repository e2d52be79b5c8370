#pragma once
#include "platform/async/CancellationToken.h"
#include "platform/core/TypeRegistry.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/tween/Tween.h"
#include "ui/panels/IPanel.h"
#include "ui/panels/PanelFade.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

class SpineAnimation;

namespace Velmaro::Scripts::UI {

// The last stop after a level: a gift box that fills by 20 % a level (stored, capped at 100).
// Once a visit a rewarded ad adds 50 %; a full box opens with a rewarded ad and pays 100 coins
// per completed level. Every way out leads back to the start menu.
class GiftPanel : public engine::Component, public IPanel {
public:
    static constexpr const char* GIFT_PERCENTAGE_KEY = "_giftPercentage";

    static void Reflect(engine::TypeBuilder<GiftPanel>& t);

    engine::Ref<engine::Text> giftRewardText;
    engine::Ref<engine::GameObject> giftBoxReward;
    engine::Ref<engine::Button> accelerateButton;
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<engine::Button> openGift;
    engine::Ref<engine::Image> giftPercent;
    engine::Ref<engine::Image> nextButtonName;
    engine::Ref<engine::Text> percentage;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Sprite> noThanksImage;
    engine::Ref<engine::Sprite> lostGiftImage;
    engine::Ref<::SpineAnimation> giftAnimation;
    engine::Ref<engine::GameObject> fillingGiftbox;

    void FadeInOut(bool isFaded) override;
    void SwitchUIInOtherGameMode(Manager::GameplayMode mode) override;
    void RemoveExceedGiftPercentage();
    void SetPercentage(int percent);
    void OnClickAccellerate();
    void OnClickOpenGift();
    void StartingOpenGift();
    void ShowOpenGiftAnimation();
    void ShowNextPanel();
    int CalculateGiftReward() const;

    // The button handlers, public for the scene's tests.
    void OnClickBoost();
    void OnClickOpen();
    void OnClickNoThanks();

    int GiftPercentage() const { return _giftPercentage; }
    // The stored fill, read as 0 to 100.
    static int StoredPercentage();

    static constexpr int LEVEL_FILL = 20;
    static constexpr int BOOST_FILL = 50;
    static constexpr int FULL = 100;
    static constexpr int REWARD_PER_LEVEL = 100;
    static constexpr float FADE_DURATION = 0.1f;
    static constexpr float COUNT_UP_DURATION = 1.5f;
    static constexpr float AFTER_COUNT_UP = 1.6f;
    static constexpr float FULL_BOX_DELAY = 1.5f;
    static constexpr float OPEN_REWARD_DELAY = 1.f;
    static constexpr float OPEN_LEAVE_DELAY = 2.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetStored(int percent);
    void WriteFill(int percent);
    void OnFillChanged(int percent);
    void SetButtonsInteractable(bool interactable);
    void Show(engine::Component* c, bool shown);

    bool _isIncreased = false;
    bool _opened = false;
    bool _leaving = false;
    bool _adPending = false;
    int _giftPercentage = 0;
    int _currentLevelIndex = 0;
    int _giftReward = 0;
    engine::CancellationToken _token;
    engine::CancellationToken _visitToken;
    PanelFade _fadeTween;
    engine::IntReactiveProperty _giftReactive{0};
    engine::Disposable _fillBinding;
    engine::Tween _fillTween;
    bool _fillBound = false;
    int _fillShown = -1;
    int _fillLast = 0;
};

}  // namespace Velmaro::Scripts::UI
