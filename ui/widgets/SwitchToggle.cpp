#include "ui/widgets/SwitchToggle.h"

#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"

void SwitchToggle::Reflect(engine::TypeBuilder<SwitchToggle>& t) {
    t.Field("chipButton", &SwitchToggle::chipButton)
        .Field("handler", &SwitchToggle::handler)
        .Field("chipBG", &SwitchToggle::chipBG)
        .Field("onSprite", &SwitchToggle::onSprite)
        .Field("offSprite", &SwitchToggle::offSprite)
        .Field("onHandlerSprite", &SwitchToggle::onHandlerSprite)
        .Field("offHandlerSprite", &SwitchToggle::offHandlerSprite)
        .Field("snapTime", &SwitchToggle::snapTime)
        .Field("onPosition", &SwitchToggle::onPosition)
        .Field("offPosition", &SwitchToggle::offPosition)
        .Field("chipButtonEase", &SwitchToggle::chipButtonEase);
}

void SwitchToggle::Awake() {}

void SwitchToggle::OnEnable() {}

void SwitchToggle::OnSwitch(bool on) {
    (void)on;
}
