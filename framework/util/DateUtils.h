#pragma once
#include <chrono>
#include <cstdint>

class DateUtils {
public:
    static inline const std::chrono::system_clock::time_point Epoch{};
    // Server clock minus device clock, in milliseconds.
    static inline int64_t DELTA_TIME = 0;
    static void SetDeltaTime(int64_t serverCurrentTime) {
        DELTA_TIME = serverCurrentTime - DeviceNowMs();
    }
    // Milliseconds since the epoch on the server's clock once it is known.
    static int64_t CurrentTime() { return DeviceNowMs() + DELTA_TIME; }

private:
    static int64_t DeviceNowMs() {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now() - Epoch).count();
    }
};
