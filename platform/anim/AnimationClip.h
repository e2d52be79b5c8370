#pragma once
#include <vector>

#include "platform/anim/AnimationEvent.h"
#include "platform/anim/ClipCurve.h"
#include "platform/data/DataAsset.h"

namespace engine {

// Keyed values over time and the events along it. length 0: up to the last key or event.
class AnimationClip : public DataAsset {
public:
    float length = 0.f;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;

    static void Reflect(TypeBuilder<AnimationClip>& t);

    // Sorts keys and events and drops bad ones (each with one warning) on first use.
    void Prepare();
    float Length();

private:
    bool _prepared = false;
    float _length = 0.f;
};

}  // namespace engine
