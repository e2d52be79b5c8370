#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/FrameworkAudioTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace audio_test {

using namespace engine;

// A fresh engine with silent clips, mixers and sources made in code; what reaches the null
// backend tells what played and how loud.
class AudioFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterFrameworkAudioTypes();
    }

    AudioClip* Clip(const std::string& name, float seconds = 2.f) {
        clips.push_back(AudioClip::Create(name, seconds));
        return clips.back().get();
    }
    AudioMixer* Mixer(const std::string& name = "Mixer") {
        mixers.push_back(std::make_unique<AudioMixer>());
        mixers.back()->SetName(name);
        return mixers.back().get();
    }
    // A quiet source (not playing on enable) on its own object, through a group of the mixer.
    AudioSource* Source(const std::string& name, AudioMixer* mixer = nullptr,
                        const std::string& group = "SFX") {
        GameObject* go = eng().CreateGameObject(name);
        auto* s = go->AddComponent<AudioSource>();
        s->playOnAwake = false;
        if (mixer) s->SetOutputAudioMixerGroup(mixer, group);
        return s;
    }
    float Db(AudioMixer* m, const char* parameter) {
        float v = 1000.f;
        EXPECT_TRUE(m->GetFloat(parameter, v)) << parameter;
        return v;
    }

    NullAudioBackend& out() { return static_cast<NullAudioBackend&>(AudioSystem::Get().backend()); }
    // Gains of the voices now playing that clip.
    std::vector<float> Playing(const AudioClip* clip) {
        std::vector<float> gains;
        for (int v = 0; v < AudioSystem::MAX_VOICES; ++v)
            if (out().Voice(v).playing && out().Voice(v).clip == clip)
                gains.push_back(out().Voice(v).gain);
        return gains;
    }
    int PlayingCount() {
        int n = 0;
        for (int v = 0; v < AudioSystem::MAX_VOICES; ++v)
            n += out().Voice(v).playing ? 1 : 0;
        return n;
    }
    void Seconds(float s) { Step(static_cast<int>(s * 60.f + 0.5f)); }

    std::vector<std::unique_ptr<AudioClip>> clips;
    std::vector<std::unique_ptr<AudioMixer>> mixers;
};

}  // namespace audio_test
