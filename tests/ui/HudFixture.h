#pragma once
#include <string>
#include <vector>

#include "framework/ads/AdsFixture.h"
#include "framework/audio/FrameworkAudioTypes.h"
#include "framework/pool/SimplePool.h"
#include "framework/userlog/UserLogTypes.h"
#include "gameplay/manager/CameraManager.h"
#include "gameplay/manager/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"
#include "support/GameTypes.h"
#include "support/Taps.h"
#include "ui/effects/BallFlyingEffect.h"
#include "ui/panels/GameplayMenu.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UiPanelTypes.h"
#include "ui/widgets/CanvasHelper.h"

// The shipped play scene on the headless host with quick ad stand-ins and no app-open ad, and
// the ways a player reaches the HUD: taps on its buttons where they are drawn.
class HudFixture : public AdsFixture {
protected:
    using GameManager = Velmaro::Scripts::Manager::GameManager;
    using GameplayMenu = Velmaro::Scripts::UI::GameplayMenu;

    engine::HostSettings Settings() override {
        engine::HostSettings s;
        s.dataPath = TempDir();
        return s;
    }
    void SetUp() override {
        CanvasHelper::helpers.clear();
        CanvasHelper::screenChangeVarsInitialized = false;
        CanvasHelper::OnResolutionOrOrientationChanged.Clear();
        AdsFixture::SetUp();
        Sdk().appOpen.fill = engine::FillMode::Never;
        PrepareGameTypes();
        ASSERT_NO_FATAL_FAILURE(LoadShippedProject());
        std::string error;
        const int index = engine::SceneManager::GetBuildIndexByName("Gameplay");
        ASSERT_GE(index, 0);
        ASSERT_TRUE(engine::SceneManager::StartWith(index, error)) << error;
        Step(3);
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(gm->UIManager(), nullptr);
        hud = gm->UIManager()->GameplayMenu();
        ASSERT_NE(hud, nullptr) << "the HUD is the hub's gameplayMenu";
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.f);
        CameraManager::Release();
        SimplePool::ClearPool();
        engine::SceneManager::ClearStartupHooks();
        AdsFixture::TearDown();
        engine::LayerMask::ResetNames();
    }

    // The tap-to-play's part for the HUD: active and faded in.
    void ShowHud() {
        hud->gameObject()->SetActive(true);
        hud->FadeInOut(false);
        Step(10);
    }
    // A finger down and up on the middle of the button as drawn.
    void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->GetComponent<engine::RectTransform>(), nullptr);
        Step();  // a panel opened this frame is laid out first
        TapRect(button->gameObject(), [this] { Step(); });
    }
    engine::GameObject* Find(const std::string& name) { return eng().Find(name); }
    bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

    GameManager* gm = nullptr;
    GameplayMenu* hud = nullptr;
};
