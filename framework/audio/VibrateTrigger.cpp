/*
 * Passes buzz requests to the engine's vibrator when the stored flag allows it; without an engine
 * they do nothing.
 */
#include "framework/audio/VibrateTrigger.h"

#include "platform/core/Engine.h"
#include "platform/sdk/Vibrator.h"
#include "platform/storage/PlayerPrefs.h"

int VibrateTrigger::CanVibrate() {
    return engine::PlayerPrefs::GetInt(HAPTICS_KEY, 1);
}

void VibrateTrigger::CanVibrate(int value) {
    engine::PlayerPrefs::SetInt(HAPTICS_KEY, value);
    _canVibrate = value;
}

void VibrateTrigger::Vibrate(int64_t milliseconds) {
    _canVibrate = CanVibrate();
    // Only exactly 1 allows a buzz. A player with no stored flag reads as 1, so haptics start out
    // on.
    if (_canVibrate != 1) return;
    if (auto* v = vibrator()) v->Vibrate(milliseconds);
}

void VibrateTrigger::Cancel() {
    if (auto* v = vibrator()) v->Cancel();
}

bool VibrateTrigger::IsAndroid() {
    return true;
}

engine::Vibrator* VibrateTrigger::vibrator() {
    return engine::Engine::Exists() ? &engine::Vibrator::Get() : nullptr;
}
