#pragma once
#include "platform/core/Component.h"

namespace engine {

// The ears of the scene. Sound here is not positional, so what matters is the global volume
// and pause, which outlast any one listener as on the usual engines.
class AudioListener : public Component {
public:
    static float volume();
    static void SetVolume(float v);  // 0..1
    static bool pause();
    static void SetPause(bool p);  // every voice holds where it is

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
