#pragma once

// Registers the audio and haptics components with the type registry (and the platform's audio
// types they refer to). Safe to call more than once.
void RegisterFrameworkAudioTypes();
