#pragma once
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/core/TypeRegistry.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "ui/panels/CountUpLabel.h"
#include "ui/panels/IPanel.h"
#include "ui/panels/PanelFade.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class LevelNodeUI;

namespace Velmaro::Scripts::UI {

// After a finished standard level: the level's coins under a pivot that sweeps a bar of five
// multiplier zones. The player takes the zone under the pivot with a rewarded ad, or ×1; the
// coins burst to the coin bar and, when the burst ends, the level is committed: the chain
// advances and the coins × multiplier are saved. 3 s later the gift box opens.
class EndGamePanel : public engine::Component, public IPanel {
public:
    static void Reflect(engine::TypeBuilder<EndGamePanel>& t);

    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> collectedCoin;
    engine::Ref<engine::Text> multipliedCoin;
    engine::Ref<engine::Button> getMultipliedCoin;
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<engine::GameObject> multiplierBar;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::RectTransform> multiplierPivot;
    engine::Ref<::LevelNodeUI> levelNode;
    engine::Ref<engine::GameObject> coinPrefab;
    engine::Ref<engine::Transform> coinPoolPoint;
    engine::Ref<engine::Transform> coinHolder;
    engine::Ref<engine::Transform> coinContainer;
    engine::Ease ease = engine::Ease::Linear;
    engine::Ease rootEase = engine::Ease::Linear;
    int coinMaxCount = 12;
    float spreadRange = 10.f;
    float flyFromRootSpeed = 0.5f;
    float minFlyingSpeed = 1.f;
    float maxFlyingSpeed = 3.f;
    std::vector<engine::Ref<engine::GameObject>> multiplierImages;
    float pivotRange = 330.f;
    float x2Range = 230.f;
    float x3Range = 60.f;

    struct Zone {
        int imageIndex;
        int multiplier;
    };
    // The zone under a pivot at x: the ×2 ends first, then the ×3 bands, else ×5.
    static Zone ZoneAt(float x, float pivotRange, float x2Range, float x3Range);

    void FadeInOut(bool isFaded) override;
    void SwitchUIInOtherGameMode(Manager::GameplayMode mode) override;
    void ShowGotCoins(int gotCoins);
    void UpdateLevel(int level);
    void CheckDistance();
    void ShowMultiplier(int index);
    void OnClickGetMultipleCoinReward();
    void SpawnCoin();
    void OnEndLevel(Manager::GameplayMode mode);
    void ShowGiftMenu();

    // The button handlers, public for the scene's tests.
    void OnClickMultiply();
    void OnClickNoThanks();

    int Multiply() const { return _multiply; }
    int MultipliedCoins() const { return _multipliedCoins; }
    // The player's choice of this opening is taken; later choices and answers are ignored.
    bool ChoiceMade() const { return _choiceMade; }
    bool Committed() const { return _committed; }

    static constexpr float FADE_DURATION = 0.1f;
    static constexpr float SWEEP_LEG = 1.f;
    static constexpr float COUNT_UP_DURATION = 0.3f;
    static constexpr float HOP_DELAY = 0.1f;
    static constexpr float GIFT_MENU_DELAY = 3.f;
    // "No thanks" takes taps a moment after the panel shows, so the multiply offer is seen.
    static constexpr float NO_THANKS_REVEAL = 1.f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Takes the choice once: hides the buttons and the bar and stops the sweep.
    bool TakeChoice();
    void SetButtonsInteractable(bool interactable);
    void KillCoinFlights();

    int _gotCoins = 0;
    int _multipliedCoins = 0;
    int _multiply = 1;
    bool _choiceMade = false;
    bool _adPending = false;
    bool _committed = false;
    engine::CancellationToken _token;
    engine::CancellationToken _visitToken;
    PanelFade _fadeTween;
    engine::Tween multiplierPivotTween;
    engine::Sequence _flyCoinsTween;
    engine::IntReactiveProperty _cointReactive{0};
    CountUpLabel _coinCount;
    std::vector<engine::Ref<engine::GameObject>> _flyingCoins;
};

}  // namespace Velmaro::Scripts::UI
