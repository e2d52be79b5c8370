#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

// An effect through MusicManager each time its object is enabled.
class PlayOnAwake : public engine::Component {
public:
    engine::Ref<engine::AudioClip> audioClip;

    static void Reflect(engine::TypeBuilder<PlayOnAwake>& t);

    void OnEnable() override;
};
