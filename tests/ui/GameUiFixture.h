#pragma once
#include <string>
#include <vector>

#include "framework/ads/AdsFixture.h"
#include "framework/audio/MusicController.h"
#include "gameplay/manager/GameManager.h"
#include "gameplay/manager/PickUpGameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/effects/FlyingText.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UiPanelTypes.h"
#include "ui/widgets/CanvasHelper.h"

// A play scene in miniature on the headless host: a canvas, the game manager with its wallet
// and the UI hub with the floating text, built the way a scene load builds them (fields first,
// then creation). Ads stand-ins are quick, as in the ads suite.
class GameUiFixture : public AdsFixture {
protected:
    using GameManager = Velmaro::Scripts::Manager::GameManager;
    using PickUpGameManager = Velmaro::Scripts::Manager::PickUpGameManager;
    using UIManager = Velmaro::Scripts::UI::UIManager;

    engine::HostSettings Settings() override {
        engine::HostSettings s;
        s.dataPath = TempDir();
        return s;
    }
    void SetUp() override {
        // The canvas helpers' screen watch is shared by all instances and outlives an engine.
        CanvasHelper::helpers.clear();
        CanvasHelper::screenChangeVarsInitialized = false;
        CanvasHelper::OnResolutionOrOrientationChanged.Clear();
        AdsFixture::SetUp();
        RegisterUiPanelTypes();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.f);
        AdsFixture::TearDown();
    }

    void Seconds(float s) { Step(static_cast<int>(s * 60.f + 0.5f)); }

    engine::RectTransform* Canvas() {
        if (!canvas) {
            engine::GameObject* go = eng().CreateGameObject("Canvas");
            canvas = go->AddComponent<engine::RectTransform>();
            go->AddComponent<engine::Canvas>();
        }
        return canvas;
    }
    engine::RectTransform* Rect(const std::string& name, engine::Transform* parent = nullptr,
                                bool active = true) {
        engine::GameObject* go = eng().CreateGameObject(name);
        go->transform()->SetParent(parent ? parent : Canvas()->transform(), false);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({200.f, 100.f});
        go->SetActive(active);
        return rt;
    }
    engine::Text* Label(const std::string& name, engine::Transform* parent = nullptr,
                        bool active = true) {
        return Rect(name, parent, active)->gameObject()->AddComponent<engine::Text>();
    }

    // The game manager (with its wallet on the same object) and the hub; the hub's fields are
    // set by the caller before Place(hub) when it needs them.
    void MakeManagers(bool passedFirstLevel = false) {
        engine::GameObject* go = eng().CreateGameObject("GameManager", true);
        gm = go->AddComponent<GameManager>();
        wallet = go->AddComponent<PickUpGameManager>();
        gm->pickUpGameManager = wallet;
        engine::GameObject* uiGo = eng().CreateGameObject("UIManager", true);
        ui = uiGo->AddComponent<UIManager>();
        ui->gameManager = gm;
        gm->uiManager = ui;
        eng().PlaceInScene(go, nullptr);
        gm->HasPassedFirstLevel = passedFirstLevel;
    }
    void PlaceHub() { eng().PlaceInScene(ui->gameObject(), nullptr); }

    // The shipped floating-text template under the canvas.
    FlyingText* FlyingTextOverlay() {
        auto* tpl = engine::Resources::Get().Load<engine::GameObject>("templates/ui/FlyingText");
        if (!tpl) return nullptr;
        engine::GameObject* go = engine::Instantiate(tpl, Canvas()->transform(), false);
        return go ? go->GetComponent<FlyingText>() : nullptr;
    }

    // A sound controller whose effect source plays through the silent backend.
    MusicController* Music() {
        engine::GameObject* sfxGo = eng().CreateGameObject("SFX");
        auto* sfx = sfxGo->AddComponent<engine::AudioSource>();
        sfx->playOnAwake = false;
        engine::GameObject* go = eng().CreateGameObject("Audio", true);
        auto* mc = go->AddComponent<MusicController>();
        mc->soundEffectSource = sfx;
        eng().PlaceInScene(go, nullptr);
        return mc;
    }
    int64_t Plays() {
        return static_cast<engine::NullAudioBackend&>(engine::AudioSystem::Get().backend())
            .playCount;
    }

    engine::RectTransform* canvas = nullptr;
    GameManager* gm = nullptr;
    PickUpGameManager* wallet = nullptr;
    UIManager* ui = nullptr;
};
