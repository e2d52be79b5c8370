#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

// An effect through MusicManager when the object's button is clicked or its toggle turns on.
class PlaySoundOnClick : public engine::Component {
public:
    engine::Ref<engine::AudioClip> sound;
    bool isEnableSoundToggle = true;

    static void Reflect(engine::TypeBuilder<PlaySoundOnClick>& t);

    void Awake() override;
    void PlaySound();
};
