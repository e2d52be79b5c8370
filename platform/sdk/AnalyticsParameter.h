/*
 * Holds a named value in a variant, with one constructor per accepted argument type.
 */
#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// One typed analytics parameter: a 64-bit integer, a double or a text.
struct AnalyticsParameter {
    AnalyticsParameter(std::string name, int64_t value) : name(std::move(name)), value(value) {}
    // Without this overload an int would be ambiguous between int64_t and double.
    AnalyticsParameter(std::string name, int value)
        : name(std::move(name)), value(int64_t{value}) {}
    AnalyticsParameter(std::string name, double value) : name(std::move(name)), value(value) {}
    AnalyticsParameter(std::string name, std::string value)
        : name(std::move(name)), value(std::move(value)) {}
    // Null becomes empty text, since std::string must not be built from a null pointer.
    AnalyticsParameter(std::string name, const char* value)
        : name(std::move(name)), value(std::string(value ? value : "")) {}

    std::string name;
    std::variant<int64_t, double, std::string> value;
};

}  // namespace engine
