#pragma once
#include <chrono>
#include <compare>
#include <functional>

namespace engine {

// A calendar date on the device's local clock.
struct LocalDate {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
    auto operator<=>(const LocalDate&) const = default;
};

// The device's wall clock (date and time of day, not the frame clock). The host or a test may
// replace it; an empty function goes back to the system clock. Set it only while no other thread
// reads it.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    static LocalDate Today();
    static LocalDate ToLocalDate(TimePoint t);
    // Noon of a local date, the inverse of ToLocalDate.
    static TimePoint FromLocalDate(const LocalDate& date);
    static void SetNow(std::function<TimePoint()> now);

private:
    static inline std::function<TimePoint()> _now;
};

}  // namespace engine
