#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace engine {
class Image;
class Sprite;
class Toggle;
}  // namespace engine

// Animates an on/off toggle: slides its handle between two positions and swaps the handle's and
// the background's sprites when the slide ends.
class SwitchToggle : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SwitchToggle>& t);

    engine::Ref<engine::Toggle> chipButton;
    engine::Ref<engine::Image> handler;
    engine::Ref<engine::Image> chipBG;
    engine::Ref<engine::Sprite> onSprite;
    engine::Ref<engine::Sprite> offSprite;
    engine::Ref<engine::Sprite> onHandlerSprite;
    engine::Ref<engine::Sprite> offHandlerSprite;
    float snapTime = 0.2f;
    engine::Vector2 onPosition{0.f};
    engine::Vector2 offPosition{0.f};
    engine::Ease chipButtonEase = engine::Ease::Linear;

    void OnSwitch(bool on);

    void Awake() override;
    void OnEnable() override;

private:
    engine::Tween _slide;
};
