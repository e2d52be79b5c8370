#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

// One remote-config value. The service keeps text; the typed readings say when the text is not
// of that type (an empty optional) instead of throwing.
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : _text(std::move(text)), _source(source) {}

    const std::string& StringValue() const { return _text; }
    // "true", "t", "yes", "y", "on", "1" and "false", "f", "no", "n", "off", "0", any case.
    std::optional<bool> BooleanValue() const;
    std::optional<int64_t> LongValue() const;
    // A point is the decimal separator, whatever the locale.
    std::optional<double> DoubleValue() const;
    ValueSource Source() const { return _source; }

private:
    std::string _text;
    ValueSource _source = ValueSource::StaticValue;
};

}  // namespace engine
