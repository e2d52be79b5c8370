/*
 * Checks analytics calls and appends the accepted ones to a JSON lines file. The LogEvent
 * overloads wrap their arguments as AnalyticsParameter values and meet in Write; SetUserProperty
 * writes its own kind of line under a shorter name limit. The dependency check runs apart from
 * this, and logging does not wait for it.
 */
#include "platform/sdk/AnalyticsService.h"

#include "platform/core/Log.h"
#include "platform/sdk/SdkRuntime.h"

namespace engine {

std::atomic<AnalyticsService*> AnalyticsService::_current{nullptr};

AnalyticsService::AnalyticsService()
    : _runtime(&SdkRuntime::Get()), _file(_runtime->DataFile("analytics.jsonl")) {
    // Published in the body, after _runtime and _file are built, so another thread cannot pick up
    // an instance whose file is not ready.
    _current = this;
}

AnalyticsService::~AnalyticsService() {
    // The worker stops before the pointer is cleared and the file is destroyed.
    _runtime->StopWorker();
    _current = nullptr;
}

AnalyticsService& AnalyticsService::Get() {
    // Worker threads find it here; only the main thread may make it.
    if (AnalyticsService* s = _current.load()) return *s;
    return Engine::Get().Service<AnalyticsService>();
}

bool AnalyticsService::IsValidName(std::string_view name, size_t maxLength) {
    if (name.empty() || name.size() > maxLength) return false;
    // Plain ASCII ranges, so the locale has no influence: "level_1" passes, while "1_level" and
    // "level-1" fail.
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(name[0])) return false;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
    return true;
}

SdkTask<DependencyStatus> AnalyticsService::CheckAndFixDependenciesAsync() {
    SdkTask<DependencyStatus> task;
    DependencyOutcome outcome = _runtime->settings.analytics.dependencies;
    // The returned task stays pending for good, so a caller must not block on it.
    if (outcome == DependencyOutcome::Never) return task;
    // The outcome is captured now; changing the settings later does not affect a check under way.
    _runtime->After(_runtime->settings.analytics.checkLatency, EventThread::Worker,
                    [task, outcome] {
                        switch (outcome) {
                            case DependencyOutcome::Available:
                                task.SetResult(DependencyStatus::Available);
                                break;
                            case DependencyOutcome::Unavailable:
                                task.SetResult(DependencyStatus::UnavailableMissing);
                                break;
                            default:
                                task.SetFault("the dependency check failed");
                                break;
                        }
                    });
    return task;
}

void AnalyticsService::LogEvent(std::string_view name) {
    Write(name, {});
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameterName, int value) {
    Write(name, {AnalyticsParameter(std::string(parameterName), value)});
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameterName,
                                int64_t value) {
    Write(name, {AnalyticsParameter(std::string(parameterName), value)});
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameterName,
                                double value) {
    Write(name, {AnalyticsParameter(std::string(parameterName), value)});
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameterName,
                                std::string_view value) {
    Write(name, {AnalyticsParameter(std::string(parameterName), std::string(value))});
}

void AnalyticsService::LogEvent(std::string_view name,
                                const std::vector<AnalyticsParameter>& parameters) {
    Write(name, parameters);
}

// An event is written whole or not at all: one bad parameter name drops it, and nothing reaches
// the file before the checks are done.
void AnalyticsService::Write(std::string_view name,
                             const std::vector<AnalyticsParameter>& parameters) {
    if (!IsValidName(name)) {
        Debug::LogWarning("analytics: event name \"" + std::string(name) +
                          "\" breaks the naming rules; event dropped");
        return;
    }
    // Exactly 25 parameters still pass; 26 drop the event.
    if (parameters.size() > MAX_PARAMETERS) {
        Debug::LogWarning("analytics: event " + std::string(name) + " has " +
                          std::to_string(parameters.size()) + " parameters, more than " +
                          std::to_string(MAX_PARAMETERS) + "; event dropped");
        return;
    }
    // Starts as an empty object, so an event without parameters writes {} instead of null.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : parameters) {
        if (!IsValidName(p.name)) {
            Debug::LogWarning("analytics: parameter name \"" + p.name + "\" of event " +
                              std::string(name) + " breaks the naming rules; event dropped");
            return;
        }
        // The visit keeps each value's own type, so numbers stay numbers in the JSON. A repeated
        // name overwrites the earlier value.
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    }
    // The ordered type writes the keys in insertion order: kind, name, parameters.
    nlohmann::ordered_json line;
    line["kind"] = "event";
    line["name"] = std::string(name);
    line["parameters"] = std::move(params);
    _file.Append(line);
}

void AnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
    if (!IsValidName(name, MAX_USER_PROPERTY_NAME_LENGTH)) {
        Debug::LogWarning("analytics: user property name \"" + std::string(name) +
                          "\" breaks the naming rules; dropped");
        return;
    }
    nlohmann::ordered_json line;
    line["kind"] = "userProperty";
    line["name"] = std::string(name);
    // The nested braces build an object with the single key "value", so this line has the same
    // shape as an event line.
    line["parameters"] = {{"value", std::string(value)}};
    _file.Append(line);
}

}  // namespace engine
