#pragma once
#include "platform/async/CancellationToken.h"
#include "platform/core/TypeRegistry.h"
#include "ui/panels/IPanel.h"
#include "ui/panels/PanelFade.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class LevelNodeUI;

namespace Velmaro::Scripts::UI {

class PickUpPanel;

// The screen between levels: level number, level-progress strip, tap to play, and the buttons
// to the settings, the world shop and the ball shop.
class StartMenu : public engine::Component, public IPanel {
public:
    static void Reflect(engine::TypeBuilder<StartMenu>& t);

    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Button> settingButton;
    engine::Ref<engine::Button> checkSwipeButton;
    engine::Ref<engine::Button> worldMenu;
    engine::Ref<engine::Button> ballGraphicMenu;
    engine::Ref<UI::PickUpPanel> pickUpPanel;
    engine::Ref<engine::GameObject> ballControllerContainer;
    engine::Ref<engine::GameObject> varietyBallContainer;
    engine::Ref<::LevelNodeUI> levelNode;
    engine::Ref<engine::RectTransform> modeMenu;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::GameObject> internetPopup;

    // The tap-to-play button.
    engine::Button* CheckSwipeButton() const { return checkSwipeButton.get(); }

    void FadeInOut(bool isFaded) override;
    void SwitchUIInOtherGameMode(Manager::GameplayMode mode) override;
    // The strip and "Level {0}" with the completed-level count + 1.
    void UpdateLevel();

    // The button handlers, public for the scene's tests.
    void TapToPlay();
    void OpenSetting();
    void OpenWorldShop();
    void OpenBallShop();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static constexpr float FADE_DURATION = 0.1f;
    static constexpr float TAP_BUTTON_DELAY = 0.9f;
    static constexpr float STANDBY_CAMERA_DELAY = 0.05f;
    static constexpr float MODE_MENU_ASIDE_X = 260.f;
    static constexpr float MODE_MENU_SLIDE = 0.2f;

private:
    void SetCheckTapButtonActive();
    void SetTapButtonActive(bool active);

    PanelFade _fadeTween;
    engine::CancellationToken _token;
};

}  // namespace Velmaro::Scripts::UI
