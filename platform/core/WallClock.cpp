/*
 * Gives the current time and converts between time points and local calendar dates, with the time
 * source replaceable through one shared function.
 */
#include "platform/core/WallClock.h"

#include <ctime>

namespace engine {

WallClock::TimePoint WallClock::Now() {
    return _now ? _now() : std::chrono::system_clock::now();
}

LocalDate WallClock::Today() {
    return ToLocalDate(Now());
}

LocalDate WallClock::ToLocalDate(TimePoint t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

WallClock::TimePoint WallClock::FromLocalDate(const LocalDate& date) {
    std::tm local{};
    // tm counts years from 1900 and months from 0, so 5 March 2024 becomes 124, 2, 5.
    local.tm_year = date.year - 1900;
    local.tm_mon = date.month - 1;
    local.tm_mday = date.day;
    local.tm_hour = 12;  // far from a daylight-saving shift at midnight
    // Lets mktime decide whether daylight saving applies.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

void WallClock::SetNow(std::function<TimePoint()> now) {
    _now = std::move(now);
}

}  // namespace engine
