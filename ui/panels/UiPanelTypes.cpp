#include "ui/panels/UiPanelTypes.h"

#include "gameplay/GameplayTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiTypes.h"
#include "ui/effects/BaseFlyingEffect.h"
#include "ui/effects/FlyingText.h"
#include "ui/panels/BackgroundType.h"
#include "ui/panels/Inventory.h"
#include "ui/panels/PickUpPanel.h"
#include "ui/panels/UIManager.h"
#include "ui/widgets/CanvasHelper.h"
#include "ui/widgets/CanvasScalerUI.h"

using namespace Velmaro::Scripts;

void RegisterUiPanelTypes() {
    // The panels point at the gameplay databases and managers, at UI widgets and eases.
    RegisterGameplayTypes();
    engine::RegisterUiTypes();
    engine::RegisterTweenTypes();
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterType<Inventory>("Inventory");
    engine::RegisterEnum<UI::BackgroundType>({{"Main", 0}, {"Second", 1}});
    engine::RegisterType<BaseFlyingEffect>("BaseFlyingEffect");
    engine::RegisterType<FlyingText, BaseFlyingEffect>("FlyingText");
    engine::RegisterType<UI::PickUpPanel>("PickUpPanel");
    engine::RegisterType<UI::UIManager>("UIManager");
    engine::RegisterType<CanvasScalerUI>("CanvasScalerUI");
    engine::RegisterType<CanvasHelper>("CanvasHelper");
}
