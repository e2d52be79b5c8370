#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

// The music of a scene, handed to MusicManager before the first frame.
class PlayMusic : public engine::Component {
public:
    engine::Ref<engine::AudioClip> musicClip;

    static void Reflect(engine::TypeBuilder<PlayMusic>& t);

    void Start() override;
};
