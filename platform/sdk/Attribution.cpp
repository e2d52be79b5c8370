/*
 * Records attribution calls as JSON lines, with keys and tokens masked before they reach the file
 * object. SendEvent queues in _held until Start sets _started and takes the queue over; from then
 * on events go straight to WriteEvent. _mutex guards those two members, while JsonLinesFile does
 * its own locking, so lines are written outside _mutex.
 */
#include "platform/sdk/Attribution.h"

#include "platform/core/Log.h"
#include "platform/sdk/SdkRuntime.h"

namespace engine {

std::atomic<Attribution*> Attribution::_current{nullptr};

Attribution::Attribution() : _file(SdkRuntime::Get().DataFile("attribution.jsonl")) {
    _current = this;
}

Attribution::~Attribution() {
    if (auto* runtime = Engine::Get().FindService<SdkRuntime>()) runtime->StopWorker();
    _current = nullptr;
}

// The atomic pointer answers without asking the engine; the engine's service lookup is used only
// while no instance is registered.
Attribution& Attribution::Get() {
    if (Attribution* a = _current.load()) return *a;
    return Engine::Get().Service<Attribution>();
}

std::string Attribution::Mask(const std::string& secret) {
    if (secret.empty()) return "";
    return "****(" + std::to_string(secret.size()) + " characters)";
}

// "abcdefgh" becomes "****efgh". A token of 4 characters or fewer turns wholly into stars, since
// its last 4 would be the entire token.
std::string Attribution::MaskToken(const std::string& token) {
    if (token.size() <= 4) return std::string(token.size(), '*');
    return "****" + token.substr(token.size() - 4);
}

void Attribution::Start(const std::string& appId, const std::string& devKey,
                        bool getConversionData) {
    decltype(_held) held;
    {
        std::lock_guard lock(_mutex);
        if (_started) {
            Debug::LogWarning("attribution: started twice; the second start is ignored");
            return;
        }
        _started = true;
        // Swapped out under the same lock that sets _started, so each held event is written by
        // this one call, in the order it was queued.
        held.swap(_held);
    }
    if (devKey.empty()) Debug::LogWarning("attribution: started without a developer key");
    if (appId.empty()) Debug::LogWarning("attribution: started without an app id");
    nlohmann::ordered_json line;
    line["kind"] = "start";
    line["appId"] = appId;
    line["devKey"] = Mask(devKey);
    line["conversionData"] = getConversionData;
    _file.Append(line);
    Debug::Log("attribution: started");
    for (const auto& [name, values] : held)
        WriteEvent(name, values);
}

bool Attribution::IsStarted() const {
    std::lock_guard lock(_mutex);
    return _started;
}

void Attribution::SendEvent(const std::string& eventName,
                            const std::map<std::string, std::string>& values) {
    if (eventName.empty()) {
        Debug::LogWarning("attribution: an event without a name is dropped");
        return;
    }
    {
        // The check and the queueing share one lock; otherwise an event could land in _held after
        // Start had emptied it and never be written.
        std::lock_guard lock(_mutex);
        if (!_started) {
            _held.emplace_back(eventName, values);
            return;
        }
    }
    WriteEvent(eventName, values);
}

void Attribution::WriteEvent(const std::string& eventName,
                             const std::map<std::string, std::string>& values) {
    nlohmann::ordered_json line;
    line["kind"] = "event";
    line["name"] = eventName;
    line["values"] = values;
    _file.Append(line);
}

// Does not look at _started: a token that arrives before Start is written at once, not held.
void Attribution::UpdateServerUninstallToken(const std::string& token) {
    if (token.empty()) {
        Debug::LogWarning("attribution: an empty uninstall token is ignored");
        return;
    }
    nlohmann::ordered_json line;
    line["kind"] = "uninstallToken";
    line["token"] = MaskToken(token);
    _file.Append(line);
}

}  // namespace engine
