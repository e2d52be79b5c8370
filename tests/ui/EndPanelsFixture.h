#pragma once
#include <map>
#include <string>

#include "MenuSceneFixture.h"
#include "framework/ads/MaxAdsClient.h"
#include "framework/config/ZephylRemoteConfig.h"
#include "gameplay/levels/PickUp.h"
#include "gameplay/manager/LevelGameManager.h"
#include "gameplay/manager/PickUpGameManager.h"
#include "platform/core/Engine.h"
#include "platform/sdk/RemoteConfigService.h"
#include "platform/sdk/SdkRuntime.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "support/Taps.h"
#include "ui/panels/EndGamePanel.h"
#include "ui/panels/GiftPanel.h"
#include "ui/panels/LuckyChests.h"

// The play scene after a finished level: the lucky chests, the end-of-level panel and the gift
// box, played through their buttons with the simulated ads answering as told.
class EndPanelsFixture : public MenuSceneFixture {
protected:
    using EndGamePanel = Velmaro::Scripts::UI::EndGamePanel;
    using GiftPanel = Velmaro::Scripts::UI::GiftPanel;
    using LuckyChests = Velmaro::Scripts::UI::LuckyChests;
    using Wallet = Velmaro::Scripts::Manager::PickUpGameManager;
    using Chain = Velmaro::Scripts::Manager::LevelGameManager;
    using MaxAdsClient = Brastel::Scripts::Business::Context::AdsClient::MaxAdsClient;

    // How the rewarded ad answers once the first level is passed.
    enum class Ad { Finishes, Skipped, Fails, NoFill, AdsOff };

    EndGamePanel* End() { return Hub() ? Hub()->EndgameMenu() : nullptr; }
    GiftPanel* Gift() { return Hub() ? Hub()->GiftMenu() : nullptr; }
    LuckyChests* Chests() { return Hub() ? Hub()->LuckyChests() : nullptr; }
    Wallet* Purse() { return Gm() ? Gm()->PickUpGameManager() : nullptr; }
    Chain* Levels() { return Gm() ? Gm()->LevelGameManager() : nullptr; }
    // The level loop builds the chain before the first frame; without it nothing is committed.
    bool LoopIn() { return Levels() && Levels()->CurrentLevelMap() != nullptr; }
    int Completed() { return Levels() ? Levels()->LastLevelIndex() : 0; }

    // Tap to play, as the player does; from then on the rewarded buttons ask for an ad.
    void Play() {
        StartMenu* menu = Menu();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->CheckSwipeButton(), nullptr);
        ASSERT_TRUE(TapObject(menu->CheckSwipeButton()->gameObject())) << "tap to play is shown";
        ASSERT_TRUE(Gm()->HasPassedFirstLevel);
    }

    // The simulated ads as the SDK settings say; waits for a filled rewarded ad.
    void SetAds(Ad ad) {
        auto& s = engine::SdkRuntime::Get().settings.ads;
        s.eventThread = engine::EventThread::Main;
        s.initLatency = 0.05f;
        s.loadLatency = 0.1f;
        s.showSeconds = 0.5f;
        s.fill = ad == Ad::NoFill ? engine::FillMode::Never : engine::FillMode::Always;
        s.rewardedOutcome = ad == Ad::Skipped ? engine::RewardedOutcome::Skipped
                            : ad == Ad::Fails ? engine::RewardedOutcome::DisplayFailed
                                              : engine::RewardedOutcome::Watched;
        if (ad == Ad::AdsOff) {
            engine::RemoteConfigService::Get().SetDefaults({{"isturnonads", "false"}});
            ZephylRemoteConfig::firebaseRemoteKeys.insert("isturnonads");
        }
        MaxAdsClient* client = MaxAdsClient::Instance();
        if (ad == Ad::Finishes || ad == Ad::Skipped || ad == Ad::Fails)
            for (int i = 0; i < 600 && !client->IsRewardedVideoReady(); ++i)
                Step();
    }
    void TearDown() override {
        ZephylRemoteConfig::firebaseRemoteKeys.clear();
        MenuSceneFixture::TearDown();
    }

    // The coins and keys the ball picked up in the level.
    void PickUp(::PickUpType type, int count) {
        engine::GameObject* go = engine::Engine::Get().CreateGameObject("TestPickUp");
        auto* pickUp = go->AddComponent<::PickUp>();
        pickUp->PickUpType = type;
        pickUp->Price = count;
        Purse()->CollectPickUps(pickUp);
    }

    // What the game manager does after the end delay in the standard mode: the lucky chests
    // with three keys or more, else the end-of-level panel.
    void OpenEndOfLevel() {
        ASSERT_NE(End(), nullptr);
        ASSERT_NE(Chests(), nullptr);
        if (Purse()->CollectedKeys() >= 3) {
            Chests()->gameObject()->SetActive(true);
            Chests()->FadeInOut(false);
        } else {
            End()->gameObject()->SetActive(true);
            End()->FadeInOut(false);
        }
        Step();
    }

    bool Shown(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    bool Shown(engine::GameObject* go) { return go && go->activeInHierarchy(); }
    bool Usable(engine::Button* b) { return Shown(b) && b->interactable; }

    // A finger down and up on the middle of an object's rectangle.
    bool TapObject(engine::GameObject* go) {
        return go && go->activeInHierarchy() && TapRect(go, [this] { Step(); });
    }
    bool TapButton(engine::Button* b) { return b && TapObject(b->gameObject()); }

    bool PanelsClosed() { return !Shown(Gift()) && !Shown(End()) && !Shown(Chests()); }
    // Waits up to `seconds` for the panels to close and the start menu to be back. The game
    // manager shows the start menu; until the level loop is in, the fixture does it.
    bool BackOnStartMenu(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (PanelsClosed()) {
                if (!LoopIn()) ShowStartMenu();
                Step();
                return Shown(Menu());
            }
            Step();
        }
        return false;
    }

    int Stored(const char* key) { return engine::PlayerPrefs::GetInt(key, 0); }
};
