/*
 * Plays rumble on the first SDL haptic device and keeps a bounded history of the calls. Playing,
 * cancelling and the device query all go through OpenDevice, which does its work once, on first
 * use. Without a device, calls are still recorded.
 */
#include "platform/sdk/Vibrator.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/WindowHost.h"

namespace engine {

Vibrator::~Vibrator() {
    if (_haptic) SDL_HapticClose(_haptic);
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

Vibrator& Vibrator::Get() {
    return Engine::Get().Service<Vibrator>();
}

void Vibrator::OpenDevice() {
    if (_opened) return;
    // Set before the attempt, so a failed open is final and later calls don't retry it.
    _opened = true;
    // Only the window host has SDL up; the headless host only records.
    if (!WindowHost::Current()) return;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    _subsystem = true;
    if (SDL_NumHaptics() <= 0) return;
    _haptic = SDL_HapticOpen(0);
    // A device that can't rumble is closed again, so a non-null _haptic means ready to play.
    if (_haptic && SDL_HapticRumbleInit(_haptic) != 0) {
        SDL_HapticClose(_haptic);
        _haptic = nullptr;
    }
}

bool Vibrator::HasHapticDevice() {
    OpenDevice();
    return _haptic != nullptr;
}

void Vibrator::Vibrate(int64_t milliseconds) {
    if (milliseconds <= 0) {
        Debug::LogWarning("vibrator: a duration of " + std::to_string(milliseconds) +
                          " ms is not positive; ignored");
        return;
    }
    OpenDevice();
    bool played = false;
    if (_haptic) {
        // Only the playback is capped: 90000 ms plays as 60000 but is recorded as 90000. The cap
        // also keeps the cast from wrapping.
        auto ms = static_cast<Uint32>(std::min<int64_t>(milliseconds, 60000));
        played = SDL_HapticRumblePlay(_haptic, 0.75f, ms) == 0;
    }
    Record(false, milliseconds, played);
}

void Vibrator::Cancel() {
    OpenDevice();
    if (_haptic) SDL_HapticRumbleStop(_haptic);
    Record(true, 0, _haptic != nullptr);
}

void Vibrator::Record(bool cancel, int64_t milliseconds, bool haptic) {
    _records.push_back({cancel, milliseconds, Engine::Get().realtimeAsDouble(), haptic});
    // The 257th record pushes out the oldest.
    if (_records.size() > MAX_RECORDS) _records.pop_front();
}

}  // namespace engine
