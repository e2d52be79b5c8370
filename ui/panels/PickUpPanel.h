#pragma once
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/TypeRegistry.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "ui/panels/CountUpLabel.h"
#include "ui/panels/IPanel.h"

namespace engine {
class AudioClip;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Velmaro::Scripts::UI {

// The coin and key bar at the top of the screen: the wallet's coins on a counting label with a
// coin sound, one icon per key held. Refreshes on PickUpType messages; slides in and out
// instead of fading. (The shop selector on the same component comes later.)
class PickUpPanel : public engine::Component, public IPanel {
public:
    static void Reflect(engine::TypeBuilder<PickUpPanel>& t);

    static constexpr float KEY_ROW_SHOWN_Y = -62.f;
    static constexpr float COIN_ROW_SHOWN_Y = -20.f;
    static constexpr int COIN_SOUND_PLAYS = 7;
    static constexpr float COIN_SOUND_INTERVAL = 0.1f;

    engine::Ref<engine::RectTransform> keyHolder;
    engine::Ref<engine::RectTransform> coinHolder;
    engine::Ref<engine::Text> coinText;
    std::vector<engine::Ref<engine::Image>> keyIcons;
    engine::Ref<engine::AudioClip> coinSoundClip;
    float duration = 0.25f;
    float coinUpdateDuration = 0.3f;
    float height = 120.f;
    engine::Ease flyEase = engine::Ease::Linear;
    engine::Ease coinUpdateEase = engine::Ease::OutQuad;

    // Slides both rows in (false) or up out of sight (true); the last request wins per row.
    void FadeInOut(bool isFaded) override;
    void SwitchUIInOtherGameMode(Manager::GameplayMode mode) override;
    void UpdateCoins();
    void UpdateKeys();

    const engine::IntReactiveProperty& CoinNumber() const { return _coinReactive; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task PlayCoinSound(engine::CancellationToken token);
    static void Slide(engine::Tween& kept, engine::RectTransform* row, float y, float seconds,
                      engine::Ease ease);

    engine::IntReactiveProperty _coinReactive{0};
    CountUpLabel _coinLabel;
    engine::Tween _keySlide;
    engine::Tween _coinSlide;
    engine::CancellationToken _destroyToken;
};

}  // namespace Velmaro::Scripts::UI
