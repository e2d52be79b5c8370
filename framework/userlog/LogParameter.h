#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdk/AnalyticsParameter.h"

namespace Brastel::Scripts::Common::UserLogServer {

// One typed analytics parameter; immutable once built.
class LogParameter {
public:
    enum class LogType { Long = 0, String = 1, Double = 2 };

    LogParameter(std::string parameterName, std::string value);
    LogParameter(std::string parameterName, const char* value);
    LogParameter(std::string parameterName, int64_t value);
    LogParameter(std::string parameterName, double value);
    virtual ~LogParameter() = default;

    const std::string& ParameterName() const { return _parameterName; }
    // Empty unless Type() is String.
    const std::string& StringValue() const { return _stringValue; }
    int64_t LongValue() const { return _longValue; }
    double DoubleValue() const { return _doubleValue; }
    LogType Type() const { return _type; }

    // The analytics SDK's form; none for a type the SDK does not know.
    std::optional<engine::AnalyticsParameter> GetFirebaseParameter() const;
    // "name Type value", e.g. "level Long 12".
    virtual std::string ToString() const;

private:
    std::string _parameterName;
    std::string _stringValue;
    int64_t _longValue = 0;
    double _doubleValue = 0;
    LogType _type;
};

}  // namespace Brastel::Scripts::Common::UserLogServer
