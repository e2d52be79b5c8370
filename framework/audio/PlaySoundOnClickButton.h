#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"

// A click sound and a short buzz on a UI button.
class PlaySoundOnClickButton : public engine::Component {
public:
    static constexpr int64_t CLICK_VIBRATION_MS = 50;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::AudioClip> onClickClip;

    static void Reflect(engine::TypeBuilder<PlaySoundOnClickButton>& t);

    void Awake() override;

private:
    void OnButtonClick();
};
