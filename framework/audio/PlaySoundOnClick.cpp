/*
 * Connects the button and toggle on the same object to one effect. Awake adds the handlers once,
 * and each of them ends in PlaySound, which looks the manager up anew at every click.
 */
#include "framework/audio/PlaySoundOnClick.h"

#include "framework/audio/MusicManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

void PlaySoundOnClick::Reflect(engine::TypeBuilder<PlaySoundOnClick>& t) {
    t.Field("sound", &PlaySoundOnClick::sound)
        .Field("isEnableSoundToggle", &PlaySoundOnClick::isEnableSoundToggle);
}

void PlaySoundOnClick::Awake() {
    // The widgets may outlive this component: the handlers check it is still there.
    engine::Ref<PlaySoundOnClick> self(this);
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener([self] {
            if (auto* s = self.get()) s->PlaySound();
        });
    // The flag is read only here, so changing it after Awake has no effect on the toggle. The
    // button's sound does not depend on it.
    if (!isEnableSoundToggle) return;
    if (auto* toggle = GetComponent<engine::Toggle>())
        toggle->onValueChanged.AddListener([self](bool isOn) {
            if (!isOn) return;  // switching off is silent
            if (auto* s = self.get()) s->PlaySound();
        });
}

void PlaySoundOnClick::PlaySound() {
    if (auto* manager = MusicManager::Instance())
        manager->PlayOneShot(sound.get(), MusicManager::SourceAudio::Effect, 0.f);
}
