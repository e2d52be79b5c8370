#pragma once
#include <cmath>

namespace engine::ui_checks {

// One rule per value: the loader (TypeBuilder::Field with a check) refuses a file value that
// fails, and the setter asks the same question before it warns and falls back or clamps.
inline const char* UnitInterval(const float& v) {
    return std::isfinite(v) && v >= 0.f && v <= 1.f ? nullptr : "must be from 0 to 1";
}
inline const char* NotNegative(const float& v) {
    return std::isfinite(v) && v >= 0.f ? nullptr : "must be finite and not negative";
}
inline const char* NotNegativeCount(const int& v) {
    return v >= 0 ? nullptr : "must not be negative (0 is no limit)";
}

}  // namespace engine::ui_checks
