#pragma once
#include <cstdint>
#include <string>

namespace engine {

// What one track of a skeleton plays. Handed to completion listeners.
struct SkeletonTrackEntry {
    int trackIndex = 0;
    int animation = -1;  // index in the skeleton data
    std::string animationName;
    bool loop = false;
    float duration = 0.f;
    float trackTime = 0.f;   // seconds since it was set
    uint32_t serial = 0;     // changes whenever the track is set again
    bool completed = false;  // a one-pass animation reached its end

    // Time inside the current pass.
    float AnimationTime() const {
        if (duration <= 0.f) return 0.f;
        if (!loop) return trackTime < duration ? trackTime : duration;
        float t =
            trackTime - duration * static_cast<float>(static_cast<int64_t>(trackTime / duration));
        return t;
    }
};

}  // namespace engine
