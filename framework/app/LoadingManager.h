#pragma once
#include "platform/async/Routine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Slider.h"

// A loading screen with a bar that fills over a set time: the next scene of the build loads
// meanwhile and is let in only once both the load and the bar are done.
class LoadingManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<LoadingManager>& t) {
        t.Field("_soundLoading", &LoadingManager::_soundLoading)
            .Field("_sound", &LoadingManager::_sound)
            .Field("_timeLoad", &LoadingManager::_timeLoad)
            .Field("_slider", &LoadingManager::_slider);
    }

    engine::Ref<engine::AudioClip> _soundLoading;
    engine::Ref<engine::AudioSource> _sound;
    float _timeLoad = 0.f;
    engine::Ref<engine::Slider> _slider;

    float _fillValue = 0.f;

    void Awake() override;
    void Start() override;
    engine::Routine Loading();

    static constexpr int SCENE_TO_LOAD = 1;
    static constexpr float LOADED_PROGRESS = 0.9f;
    static constexpr float ACTIVATION_DELAY = 0.5f;
};
