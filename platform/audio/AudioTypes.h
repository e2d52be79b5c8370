#pragma once

namespace engine {

// Registers the audio components and the mixer asset with the type registry, and the .wav and
// .ogg loaders with the resources. Safe to call more than once.
void RegisterAudioTypes();

}  // namespace engine
