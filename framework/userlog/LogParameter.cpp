/*
 * Builds typed parameters and turns them into either the SDK's form or readable text. Each
 * constructor fills one value field and sets the type tag, and both conversions switch on that tag
 * to pick the field to read.
 */
#include "framework/userlog/LogParameter.h"

#include <charconv>
#include <sstream>

namespace Brastel::Scripts::Common::UserLogServer {

LogParameter::LogParameter(std::string parameterName, std::string value)
    : _parameterName(std::move(parameterName)),
      _stringValue(std::move(value)),
      _type(LogType::String) {}

// A null pointer becomes an empty string, since building a std::string from null is undefined.
LogParameter::LogParameter(std::string parameterName, const char* value)
    : LogParameter(std::move(parameterName), std::string(value ? value : "")) {}

LogParameter::LogParameter(std::string parameterName, int64_t value)
    : _parameterName(std::move(parameterName)), _longValue(value), _type(LogType::Long) {}

LogParameter::LogParameter(std::string parameterName, double value)
    : _parameterName(std::move(parameterName)), _doubleValue(value), _type(LogType::Double) {}

std::optional<engine::AnalyticsParameter> LogParameter::GetFirebaseParameter() const {
    switch (_type) {
        case LogType::Long:
            return engine::AnalyticsParameter(_parameterName, _longValue);
        case LogType::String:
            return engine::AnalyticsParameter(_parameterName, _stringValue);
        case LogType::Double:
            return engine::AnalyticsParameter(_parameterName, _doubleValue);
    }
    // Reached only if the tag holds something other than the three enumerators; callers then skip
    // the parameter.
    return std::nullopt;
}

std::string LogParameter::ToString() const {
    std::ostringstream out;
    out << _parameterName << ' ';
    switch (_type) {
        case LogType::Long:
            out << "Long " << _longValue;
            break;
        case LogType::String:
            out << "String " << _stringValue;
            break;
        case LogType::Double: {
            // The shortest text that reads back as the same number: 2, 2.5, 1234567.5.
            char text[32];
            // to_chars writes no terminator, so the length comes from the returned end. The
            // longest shortest-form double takes 24 characters, which fits the buffer.
            auto end = std::to_chars(text, text + sizeof text, _doubleValue).ptr;
            out << "Double " << std::string_view(text, end - text);
            break;
        }
        // An unknown tag prints its number in place of a type name and value.
        default:
            out << static_cast<int>(_type);
            break;
    }
    return out.str();
}

}  // namespace Brastel::Scripts::Common::UserLogServer
