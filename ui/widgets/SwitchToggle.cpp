/*
 * Turns a toggle's value into a handle slide followed by a sprite swap. Both the toggle's change
 * event and each enabling of the widget lead to OnSwitch, which picks the target position and
 * sprites. The running slide is kept in _slide, so a later switch can cancel it before starting
 * its own.
 */
#include "ui/widgets/SwitchToggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTweens.h"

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

void SwitchToggle::Awake() {
    if (engine::Toggle* toggle = chipButton.get()) {
        // The toggle may outlive this widget: the listener asks first.
        engine::Ref<SwitchToggle> self(this);
        toggle->onValueChanged.AddListener([self](bool on) {
            if (SwitchToggle* s = self.get()) s->OnSwitch(on);
        });
    }
}

// The listener hears only changes, so the toggle's present value is applied here.
void SwitchToggle::OnEnable() {
    if (engine::Toggle* toggle = chipButton.get()) OnSwitch(toggle->isOn());
}

void SwitchToggle::OnSwitch(bool on) {
    const engine::Vector2 target = on ? onPosition : offPosition;
    engine::Ref<engine::Sprite> background = on ? onSprite : offSprite;
    engine::Ref<engine::Sprite> knob = on ? onHandlerSprite : offHandlerSprite;
    engine::Ref<engine::Image> bg = chipBG;
    engine::Ref<engine::Image> handle = handler;
    // The callback holds its own references, not this, and tests each image when it runs, since
    // either may be gone by the time the slide ends.
    auto setSprites = [bg, handle, background, knob] {
        if (engine::Image* b = bg.get()) b->sprite = background;
        if (engine::Image* h = handle.get()) h->sprite = knob;
    };
    // The last switch decides: an earlier slide stops where it is, without its sprites.
    _slide.Kill(false);
    engine::RectTransform* rect =
        handler ? handler->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    // With nothing to slide, no completion would come, so the sprites change at once; a missing
    // handler still lets the background update.
    if (!rect) {
        setSprites();
        return;
    }
    _slide = engine::UiTweens::AnchorPos(rect, target, snapTime)
                 .SetEase(chipButtonEase)
                 .OnComplete(setSprites);
}
