#pragma once
#include <cstdint>
#include <string_view>

namespace engine {
class Vibrator;
}

// Device haptics, switched by a stored flag. The flag is read again at every Vibrate, so the
// settings panel's change takes effect at once. CanVibrate() reads it, CanVibrate(v) writes it.
class VibrateTrigger {
public:
    static constexpr std::string_view HAPTICS_KEY = "_hapticsKey";

    VibrateTrigger() = delete;

    static int CanVibrate();
    static void CanVibrate(int value);

    static void Vibrate(int64_t milliseconds);
    static void Cancel();
    // The vibrator stand-in exists on every platform we run on.
    static bool IsAndroid();

private:
    // The running engine's vibrator service; none without an engine. Looked up per call rather
    // than kept, since it lives with its engine.
    static engine::Vibrator* vibrator();
    static inline int _canVibrate = 0;
};
