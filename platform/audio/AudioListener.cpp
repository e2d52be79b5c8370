/*
 * Forwards the global volume and pause to the audio system, which holds both values, and registers
 * the enabled listener there. The latest one enabled wins.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

float AudioListener::volume() {
    return AudioSystem::Get().listenerVolume();
}
void AudioListener::SetVolume(float v) {
    AudioSystem::Get().SetListenerVolume(v);
}
bool AudioListener::pause() {
    return AudioSystem::Get().paused();
}
void AudioListener::SetPause(bool p) {
    AudioSystem::Get().SetPaused(p);
}

void AudioListener::OnEnable() {
    AudioSystem& sys = AudioSystem::Get();
    if (sys.listener() && sys.listener() != this)
        Debug::LogWarning("more than one audio listener is active; '" + gameObject()->name() +
                          "' takes over");
    sys.SetListener(this);
}

void AudioListener::OnDisable() {
    // Only the current listener clears the slot; one that was already replaced must not unregister
    // its successor.
    if (auto* sys = AudioSystem::Find())
        if (sys->listener() == this) sys->SetListener(nullptr);
}

}  // namespace engine
