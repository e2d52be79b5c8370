#pragma once
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace engine {
class AudioClip;
class Text;
}  // namespace engine

// The coins shown over an opened lucky chest, in the high colour from 200 up; a chime when it
// appears.
class ChestReward : public engine::Component {
public:
    static constexpr int HIGH_PRICE = 200;

    static void Reflect(engine::TypeBuilder<ChestReward>& t);

    engine::Ref<engine::Text> coinValue;
    engine::Color highPriceColor{1.f};
    engine::Color lowPriceColor{1.f};
    engine::Ref<engine::AudioClip> giftClip;

    void SetCoinValue(int value);
    void ResetValue() { SetCoinValue(0); }

    void OnEnable() override;
};
