#pragma once
#include <cmath>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace engine::physics_checks {

// One rule per value: the setter and the file loader (TypeBuilder::Field with a check) ask the
// same question, so a value a setter refuses cannot come in from a file either.
inline const char* NotNegative(const float& v) {
    return std::isfinite(v) && v >= 0.f ? nullptr : "must be finite and not negative";
}
inline const char* AboveZero(const float& v) {
    return std::isfinite(v) && v > 0.f ? nullptr : "must be finite and above 0";
}
inline const char* NotNegativeSize(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && v.x >= 0.f &&
                   v.y >= 0.f && v.z >= 0.f
               ? nullptr
               : "must be finite and not negative on every axis";
}
inline const char* Axis(const int& a) {
    return a >= 0 && a <= 2 ? nullptr : "must be 0 (X), 1 (Y) or 2 (Z)";
}

// For setters: true when v passes; otherwise one warning and the value is to be ignored.
template <class V>
bool Accept(const char* (*check)(const V&), const V& v, const Component* c, const char* type,
            const char* field) {
    const char* why = check(v);
    if (!why) return true;
    Debug::LogWarning(std::string(type) + " on '" +
                      (c->gameObject() ? c->gameObject()->name() : "") + "': " + field + " " + why +
                      "; ignored");
    return false;
}

}  // namespace engine::physics_checks
