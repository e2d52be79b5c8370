#pragma once
#include <cstdint>

namespace engine {

// One call the vibrator got.
struct VibrationRecord {
    bool cancel = false;
    int64_t milliseconds = 0;
    double realtime = 0.0;  // engine real time of the call
    bool haptic = false;    // played on a device
};

}  // namespace engine
