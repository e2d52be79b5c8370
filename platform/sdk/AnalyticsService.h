#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/sdk/AnalyticsParameter.h"
#include "platform/sdk/DependencyStatus.h"
#include "platform/sdk/JsonLinesFile.h"
#include "platform/sdk/SdkTask.h"

namespace engine {

class SdkRuntime;

// Stand-in for the analytics SDK. Every accepted call is one JSON line in analytics.jsonl of the
// data folder. Names follow the real service's rules; a bad name is logged and dropped. The
// logging calls are safe from any thread once the service exists (make it on the main thread).
class AnalyticsService : public EngineService {
public:
    static constexpr size_t MAX_NAME_LENGTH = 40;
    static constexpr size_t MAX_USER_PROPERTY_NAME_LENGTH = 24;
    static constexpr size_t MAX_PARAMETERS = 25;

    // Predefined names.
    static constexpr const char* EVENT_AD_IMPRESSION = "ad_impression";
    static constexpr const char* EVENT_LEVEL_START = "level_start";
    static constexpr const char* EVENT_LEVEL_END = "level_end";
    static constexpr const char* EVENT_LEVEL_UP = "level_up";
    static constexpr const char* EVENT_SELECT_CONTENT = "select_content";
    static constexpr const char* PARAMETER_VALUE = "value";
    static constexpr const char* PARAMETER_CURRENCY = "currency";
    static constexpr const char* PARAMETER_LEVEL = "level";
    static constexpr const char* PARAMETER_LEVEL_NAME = "level_name";
    static constexpr const char* PARAMETER_AD_PLATFORM = "ad_platform";
    static constexpr const char* PARAMETER_AD_SOURCE = "ad_source";
    static constexpr const char* PARAMETER_AD_FORMAT = "ad_format";
    static constexpr const char* PARAMETER_CONTENT_TYPE = "content_type";
    static constexpr const char* PARAMETER_ITEM_ID = "item_id";

    AnalyticsService();
    ~AnalyticsService() override;
    // The first call must come from the main thread; later ones from any thread.
    static AnalyticsService& Get();

    // Resolves on the SDK's worker thread after checkLatency, as the settings say: available,
    // unavailable, faulted, or never.
    SdkTask<DependencyStatus> CheckAndFixDependenciesAsync();

    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, std::string_view parameterName, int value);
    void LogEvent(std::string_view name, std::string_view parameterName, int64_t value);
    void LogEvent(std::string_view name, std::string_view parameterName, double value);
    void LogEvent(std::string_view name, std::string_view parameterName, std::string_view value);
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);
    void SetUserProperty(std::string_view name, std::string_view value);

    // The name rules: letters, digits and underscores, starting with a letter, not too long.
    static bool IsValidName(std::string_view name, size_t maxLength = MAX_NAME_LENGTH);

    // The lines written so far (the latest JsonLinesFile::MAX_KEPT_LINES), for tests.
    std::vector<nlohmann::ordered_json> Sent() const { return _file.Lines(); }

private:
    void Write(std::string_view name, const std::vector<AnalyticsParameter>& parameters);

    SdkRuntime* _runtime;
    JsonLinesFile _file;
    static std::atomic<AnalyticsService*> _current;
};

}  // namespace engine
