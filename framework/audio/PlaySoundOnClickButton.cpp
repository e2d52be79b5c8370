#include "framework/audio/PlaySoundOnClickButton.h"

#include "framework/audio/MusicController.h"
#include "framework/audio/VibrateTrigger.h"

void PlaySoundOnClickButton::Reflect(engine::TypeBuilder<PlaySoundOnClickButton>& t) {
    t.Field("button", &PlaySoundOnClickButton::button)
        .Field("onClickClip", &PlaySoundOnClickButton::onClickClip);
}

void PlaySoundOnClickButton::Awake() {
    engine::Button* b = button.get();
    if (!b) return;
    // The button may outlive this component: the handler checks it is still there.
    engine::Ref<PlaySoundOnClickButton> self(this);
    b->onClick.AddListener([self] {
        if (auto* s = self.get()) s->OnButtonClick();
    });
}

void PlaySoundOnClickButton::OnButtonClick() {
    // Without the audio component the click is silent but still buzzes.
    if (auto* audio = MusicController::Instance())
        audio->PlayOneShot(onClickClip.get(), SourceAudio::SFX, 1.f);
    VibrateTrigger::Vibrate(CLICK_VIBRATION_MS);
}
