/*
 * Reads the stored text as a bool, an integer or a double, ignoring surrounding white space. Each
 * reading must use up the whole trimmed text, or it returns an empty optional.
 */
#include "platform/sdk/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {

namespace {
std::string_view Trim(std::string_view s) {
    // The cast matters: std::isspace is undefined for negative char values, which non-ASCII bytes
    // can be.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}
}  // namespace

std::optional<bool> ConfigValue::BooleanValue() const {
    std::string lower(Trim(_text));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* t : {"true", "t", "yes", "y", "on", "1"})
        if (lower == t) return true;
    for (const char* f : {"false", "f", "no", "n", "off", "0"})
        if (lower == f) return false;
    return std::nullopt;
}

std::optional<int64_t> ConfigValue::LongValue() const {
    std::string_view s = Trim(_text);
    // std::from_chars takes a leading minus but not a plus, so the plus is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Comparing end with the text's end rejects partial numbers: "3.5" stops at the point after 3.
    // Values beyond int64_t set ec.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> ConfigValue::DoubleValue() const {
    std::string_view s = Trim(_text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // std::from_chars also accepts "inf" and "nan", which the isfinite test turns away.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

}  // namespace engine
