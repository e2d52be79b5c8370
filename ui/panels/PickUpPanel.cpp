#include "ui/panels/PickUpPanel.h"

#include "framework/audio/MusicController.h"
#include "gameplay/levels/PickUpType.h"
#include "gameplay/manager/GameManager.h"
#include "gameplay/manager/PickUpGameManager.h"
#include "platform/async/LifetimeTrigger.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace Velmaro::Scripts::UI {

namespace {

Manager::PickUpGameManager* Wallet() {
    Manager::GameManager* gm = Manager::GameManager::Instance();
    return gm ? gm->PickUpGameManager() : nullptr;
}

}  // namespace

void PickUpPanel::Reflect(engine::TypeBuilder<PickUpPanel>& t) {
    t.Field("keyHolder", &PickUpPanel::keyHolder)
        .Field("coinHolder", &PickUpPanel::coinHolder)
        .Field("coinText", &PickUpPanel::coinText)
        .Field("keyIcons", &PickUpPanel::keyIcons)
        .Field("coinSoundClip", &PickUpPanel::coinSoundClip)
        .Field("duration", &PickUpPanel::duration)
        .Field("coinUpdateDuration", &PickUpPanel::coinUpdateDuration)
        .Field("height", &PickUpPanel::height)
        .Field("flyEase", &PickUpPanel::flyEase)
        .Field("coinUpdateEase", &PickUpPanel::coinUpdateEase);
}

void PickUpPanel::Awake() {
    _destroyToken = engine::GetCancellationTokenOnDestroy(this);
    engine::MessageBroker::Default()
        .Receive<PickUpType>()
        .Subscribe([this](const PickUpType& type) {
            if (type == PickUpType::Coin)
                UpdateCoins();
            else
                UpdateKeys();
        })
        .AddTo(this);
}

void PickUpPanel::Start() {
    UpdateCoins();
    UpdateKeys();
}

void PickUpPanel::OnDestroy() {
    _coinLabel.Dispose();
}

void PickUpPanel::FadeInOut(bool isFaded) {
    Slide(_keySlide, keyHolder.get(), isFaded ? height : KEY_ROW_SHOWN_Y, duration, flyEase);
    Slide(_coinSlide, coinHolder.get(), isFaded ? height : COIN_ROW_SHOWN_Y, duration, flyEase);
}

void PickUpPanel::Slide(engine::Tween& kept, engine::RectTransform* row, float y, float seconds,
                        engine::Ease ease) {
    kept.Kill(false);
    kept = row ? engine::UiTweens::AnchorPosY(row, y, seconds).SetEase(ease) : engine::Tween();
}

void PickUpPanel::SwitchUIInOtherGameMode(Manager::GameplayMode) {}

void PickUpPanel::UpdateCoins() {
    _coinLabel.Bind(coinText.get(), _coinReactive, coinUpdateDuration, coinUpdateEase);
    if (Manager::PickUpGameManager* wallet = Wallet())
        _coinReactive.SetValue(wallet->CollectedCoins());
    else
        engine::Debug::LogWarning(
            "PickUpPanel: no wallet (GameManager's pickUpGameManager); the "
            "coins stay as shown");
    PlayCoinSound(_destroyToken).Forget();
}

void PickUpPanel::UpdateKeys() {
    Manager::PickUpGameManager* wallet = Wallet();
    if (!wallet)
        engine::Debug::LogWarning(
            "PickUpPanel: no wallet (GameManager's pickUpGameManager); no "
            "key shown");
    const int keys = wallet ? wallet->CollectedKeys() : 0;
    for (size_t i = 0; i < keyIcons.size(); ++i)
        if (engine::Image* icon = keyIcons[i].get())
            icon->gameObject()->SetActive(static_cast<int>(i) < keys);
}

engine::Task PickUpPanel::PlayCoinSound(engine::CancellationToken token) {
    for (int i = 0; i < COIN_SOUND_PLAYS; ++i) {
        if (i > 0) co_await engine::Task::Delay(COIN_SOUND_INTERVAL, token);
        if (token.IsCancellationRequested()) co_return;
        if (MusicController* music = MusicController::Instance())
            music->PlayOneShot(coinSoundClip.get(), SourceAudio::SFX, 1.f);
    }
}

}  // namespace Velmaro::Scripts::UI
