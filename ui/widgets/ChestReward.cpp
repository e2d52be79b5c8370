/*
 * Shows a coin amount in one of two colours and plays a sound on enabling.
 */
#include "ui/widgets/ChestReward.h"

#include <string>

#include "framework/audio/MusicController.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Text.h"

void ChestReward::Reflect(engine::TypeBuilder<ChestReward>& t) {
    t.Field("coinValue", &ChestReward::coinValue)
        .Field("highPriceColor", &ChestReward::highPriceColor)
        .Field("lowPriceColor", &ChestReward::lowPriceColor)
        .Field("giftClip", &ChestReward::giftClip);
}

void ChestReward::SetCoinValue(int value) {
    engine::Text* label = coinValue.get();
    if (!label) return;
    // The limit itself counts as high: 199 takes the low colour, 200 the high one. ResetValue
    // passes 0 and so returns to the low colour.
    label->color = value < HIGH_PRICE ? lowPriceColor : highPriceColor;
    label->SetText(std::to_string(value));
}

void ChestReward::OnEnable() {
    // Without a clip or a music controller the reward appears silently.
    if (!giftClip) return;
    if (MusicController* music = MusicController::Instance())
        music->PlayOneShot(giftClip.get(), SourceAudio::SFX, 1.f);
}
