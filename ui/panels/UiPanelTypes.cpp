/*
 * Enters the UI components, their enums and the level observers into the type registry under plain
 * string names. The gameplay, UI and tween types are registered first, because panel fields refer
 * to them. Within the list, types generally come before the ones that point at them, and a new
 * panel should keep to that order.
 */
#include "ui/panels/UiPanelTypes.h"

#include "gameplay/GameplayTypes.h"
#include "gameplay/levels/BaseLevelObserver.h"
#include "gameplay/levels/StandardLevelObserver.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiTypes.h"
#include "ui/effects/BallFlyingEffect.h"
#include "ui/effects/BaseFlyingEffect.h"
#include "ui/effects/CheckPointBallSpawner.h"
#include "ui/effects/FlyingText.h"
#include "ui/panels/BackgroundType.h"
#include "ui/panels/BonusModePanel.h"
#include "ui/panels/ChallengeLevelEndgame.h"
#include "ui/panels/EndGamePanel.h"
#include "ui/panels/FootballMenu.h"
#include "ui/panels/GameSetting.h"
#include "ui/panels/GameplayMenu.h"
#include "ui/panels/GiftPanel.h"
#include "ui/panels/Inventory.h"
#include "ui/panels/LuckyChestCell.h"
#include "ui/panels/LuckyChests.h"
#include "ui/panels/PickUpPanel.h"
#include "ui/panels/StartMenu.h"
#include "ui/panels/UIManager.h"
#include "ui/widgets/CanvasHelper.h"
#include "ui/widgets/CanvasScalerUI.h"
#include "ui/widgets/ChestReward.h"
#include "ui/widgets/LevelNodeUI.h"
#include "ui/widgets/PopupCloser.h"
#include "ui/widgets/SpineAnimation.h"
#include "ui/widgets/SwitchToggle.h"

using namespace Velmaro::Scripts;

void RegisterUiPanelTypes() {
    // The panels point at the gameplay databases and managers, at UI widgets and eases.
    RegisterGameplayTypes();
    engine::RegisterUiTypes();
    engine::RegisterTweenTypes();
    // Names are given without their namespace, so two classes with the same short name in
    // different namespaces would claim the same entry.
    engine::RegisterType<Inventory>("Inventory");
    // The names and numbers are written by hand, so a change to the enum's values has to be
    // repeated here.
    engine::RegisterEnum<UI::BackgroundType>({{"Main", 0}, {"Second", 1}});
    engine::RegisterType<BaseFlyingEffect>("BaseFlyingEffect");
    // The second template argument names the base type, which is registered on the line before the
    // types derived from it.
    engine::RegisterType<FlyingText, BaseFlyingEffect>("FlyingText");
    engine::RegisterType<BallFlyingEffect, BaseFlyingEffect>("BallFlyingEffect");
    engine::RegisterType<CheckPointBallSpawner>("CheckPointBallSpawner");
    engine::RegisterType<UI::PickUpPanel>("PickUpPanel");
    engine::RegisterType<UI::GameplayMenu>("GameplayMenu");
    // Registered ahead of LevelNodeUI, the widget it belongs with; its numbers need the same care
    // as those of BackgroundType.
    engine::RegisterEnum<LevelNodeType>({{"Completed", 0}, {"Running", 1}});
    engine::RegisterType<LevelNodeUI>("LevelNodeUI");
    // StartMenu has reference fields to PickUpPanel and LevelNodeUI, both registered above.
    engine::RegisterType<UI::StartMenu>("StartMenu");
    engine::RegisterType<UI::GameSetting>("GameSetting");
    engine::RegisterType<SwitchToggle>("SwitchToggle");
    engine::RegisterType<PopupCloser>("PopupCloser");
    engine::RegisterType<UI::BonusModePanel>("BonusModePanel");
    engine::RegisterType<SpineAnimation>("SpineAnimation");
    engine::RegisterType<UI::EndGamePanel>("EndGamePanel");
    engine::RegisterType<UI::ChallengeLevelEndgame>("ChallengeLevelEndgame");
    engine::RegisterType<UI::GiftPanel>("GiftPanel");
    engine::RegisterType<ChestReward>("ChestReward");
    engine::RegisterType<UI::LuckyChestCell>("LuckyChestCell");
    engine::RegisterType<UI::LuckyChests>("LuckyChests");
    // Comes after every panel and effect type that its fields refer to, from FlyingText to
    // LuckyChests.
    engine::RegisterType<UI::UIManager>("UIManager");
    engine::RegisterType<CanvasScalerUI>("CanvasScalerUI");
    engine::RegisterType<CanvasHelper>("CanvasHelper");
    // The level observers feed the HUD.
    using namespace GameEntities::Levels;
    // The observers follow the same pattern as the flying effects: base first, then the derived
    // type with its base named.
    engine::RegisterType<BaseLevelObserver>("BaseLevelObserver");
    engine::RegisterType<StandardLevelObserver, BaseLevelObserver>("StandardLevelObserver");
    engine::RegisterType<UI::FootballMenu>("FootballMenu");
}
