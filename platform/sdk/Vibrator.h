#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/sdk/VibrationRecord.h"

struct _SDL_Haptic;

namespace engine {

// The device vibrator: SDL haptics when the window host has a rumble device, and a record of
// every call either way (tests read it). Main thread only.
class Vibrator : public EngineService {
public:
    static constexpr size_t MAX_RECORDS = 256;

    Vibrator() = default;
    ~Vibrator() override;
    static Vibrator& Get();

    void Vibrate(int64_t milliseconds);
    void Cancel();
    bool HasHapticDevice();

    std::vector<VibrationRecord> Records() const { return {_records.begin(), _records.end()}; }
    void ClearRecords() { _records.clear(); }

private:
    void Record(bool cancel, int64_t milliseconds, bool haptic);
    void OpenDevice();

    std::deque<VibrationRecord> _records;
    _SDL_Haptic* _haptic = nullptr;
    bool _opened = false;
    bool _subsystem = false;
};

}  // namespace engine
