#include "ui/panels/StartMenu.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/panels/PickUpPanel.h"
#include "ui/widgets/LevelNodeUI.h"

namespace Velmaro::Scripts::UI {

void StartMenu::Reflect(engine::TypeBuilder<StartMenu>& t) {
    t.Field("levelText", &StartMenu::levelText)
        .Field("settingButton", &StartMenu::settingButton)
        .Field("checkSwipeButton", &StartMenu::checkSwipeButton)
        .Field("worldMenu", &StartMenu::worldMenu)
        .Field("ballGraphicMenu", &StartMenu::ballGraphicMenu)
        .Field("pickUpPanel", &StartMenu::pickUpPanel)
        .Field("ballControllerContainer", &StartMenu::ballControllerContainer)
        .Field("varietyBallContainer", &StartMenu::varietyBallContainer)
        .Field("levelNode", &StartMenu::levelNode)
        .Field("modeMenu", &StartMenu::modeMenu)
        .Field("group", &StartMenu::group)
        .Field("internetPopup", &StartMenu::internetPopup);
}

void StartMenu::Awake() {}

void StartMenu::OnEnable() {}

void StartMenu::OnDisable() {}

void StartMenu::FadeInOut(bool isFaded) {
    (void)isFaded;
}

void StartMenu::SwitchUIInOtherGameMode(Manager::GameplayMode) {}

void StartMenu::UpdateLevel() {}

void StartMenu::SetCheckTapButtonActive() {}

}  // namespace Velmaro::Scripts::UI
