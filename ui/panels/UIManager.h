#pragma once
#include "platform/core/TypeRegistry.h"
#include "ui/panels/BackgroundType.h"

class FlyingText;
class BallFlyingEffect;

namespace Velmaro::Scripts::Manager {
class GameManager;
}

namespace Velmaro::Scripts::UI {

class PickUpPanel;
class StartMenu;
class GameplayMenu;
class EndGamePanel;
class GiftPanel;
class LuckyChests;
class GameSetting;
class BonusModePanel;
class ChallengeLevelEndgame;

// The hub of the play scene's canvas: holds every panel and overlay, switches the two dimming
// backgrounds on ActiveBackground messages, asks for the banner 3 s after each enabling and
// clamps two stored values before the first frame.
class UIManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<UIManager>& t);

    engine::Ref<Manager::GameManager> gameManager;
    engine::Ref<::FlyingText> flyingText;
    engine::Ref<UI::PickUpPanel> coinsAndKeys;
    // The panels below are registered as editor fields by their own types when those arrive.
    engine::Ref<UI::StartMenu> startMenu;
    engine::Ref<UI::GameplayMenu> gameplayMenu;
    engine::Ref<UI::EndGamePanel> endgameMenu;
    engine::Ref<UI::GiftPanel> giftMenu;
    engine::Ref<UI::LuckyChests> luckyChests;
    engine::Ref<UI::GameSetting> settingPanel;
    engine::Ref<UI::BonusModePanel> bonusModePanel;
    engine::Ref<UI::ChallengeLevelEndgame> challengeLevelEndgame;
    engine::Ref<::BallFlyingEffect> ballFlyingEffect;
    engine::Ref<engine::GameObject> fadeBackground;
    engine::Ref<engine::GameObject> secondFadeBackground;

    UI::PickUpPanel* CoinsAndKeys() const { return coinsAndKeys.get(); }
    UI::StartMenu* StartMenu() const { return startMenu.get(); }
    UI::GameplayMenu* GameplayMenu() const { return gameplayMenu.get(); }
    UI::EndGamePanel* EndgameMenu() const { return endgameMenu.get(); }
    UI::GiftPanel* GiftMenu() const { return giftMenu.get(); }
    UI::LuckyChests* LuckyChests() const { return luckyChests.get(); }
    UI::GameSetting* SettingPanel() const { return settingPanel.get(); }
    UI::BonusModePanel* BonusModePanel() const { return bonusModePanel.get(); }
    UI::ChallengeLevelEndgame* ChallengeLevelEndgame() const { return challengeLevelEndgame.get(); }
    ::FlyingText* FlyingText() const { return flyingText.get(); }
    ::BallFlyingEffect* BallFlyingEffect() const { return ballFlyingEffect.get(); }

    // Called by name ("OpenAdsBanner") through the delayed call.
    void OpenAdsBanner();
    void ShowHaveNoBall(bool active);
    void SetBackgroundActive(bool active, BackgroundType backgroundType);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
};

}  // namespace Velmaro::Scripts::UI
