/*
 * Fetches remote settings, activates them and turns their text into typed values. FetchData or
 * FetchDataNow leads to FetchComplete, which on success chains a second fetch, the activation and
 * ReloadFirebaseKeys; that last step posts the new key set to the main thread. The remote getters
 * consult this set first, so a value already fetched but not yet listed there still yields the
 * caller's default. The Playfab getters read a separate string map with the same parsers and need
 * no fetch.
 */
#include "framework/config/ZephylRemoteConfig.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <exception>
#include <string_view>
#include <vector>

#include "platform/async/MainThreadDispatcher.h"
#include "platform/core/Log.h"
#include "platform/sdk/RemoteConfigService.h"

namespace {

// Six hours: 6 * 3600 = 21600 seconds. FetchData passes it on, while FetchDataNow passes 0.
constexpr double FETCH_CACHE_EXPIRATION_SECONDS = 6 * 3600.0;

// Returns a view into the caller's text, which must outlive it; text of white space alone comes
// back empty.
std::string_view Trim(std::string_view s) {
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

// from_chars takes a minus but no plus; a plus must still be followed by the number itself.
bool StripPlus(std::string_view& s) {
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // Rejects "+" alone and a doubled sign: "+-5" would otherwise go on as "-5", which
        // from_chars accepts.
        if (s.empty() || s.front() == '-' || s.front() == '+') return false;
    }
    return !s.empty();
}

// Gives local time, 19 characters for a four-digit year, well inside the buffer. localtime_r fills
// the caller's own struct, so calls on several threads do not share a result.
std::string DateTimeText(std::chrono::system_clock::time_point t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

nlohmann::json ParseJson(const std::string& text, const nlohmann::json& defaultValue) {
    // The false turns exceptions off, so malformed or empty text gives a discarded value and thus
    // the default. The text null is valid JSON and comes back as a null value, not as the default.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    return j.is_discarded() ? defaultValue : j;
}

}  // namespace

// "+42" with spaces around it gives 42. "12abc" stops before the end of the text and "3000000000"
// overflows int, so both fail. value is written only on success.
bool ZephylRemoteConfig::TryParseInt(const std::string& text, int& value) {
    std::string_view s = Trim(text);
    if (!StripPlus(s)) return false;
    int parsed = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    value = parsed;
    return true;
}

bool ZephylRemoteConfig::TryParseFloat(const std::string& text, float& value) {
    std::string_view s = Trim(text);
    if (!StripPlus(s)) return false;
    float parsed = 0.f;
    // from_chars ignores the locale, so a point is the separator on every device.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), parsed);
    // from_chars accepts "inf" and "nan", so the finite test is needed to refuse them. "1,5" stops
    // at the comma and fails the end test.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

void ZephylRemoteConfig::DebugLog(const std::string& text) {
    engine::Debug::Log(text);
}

engine::SdkTask<> ZephylRemoteConfig::FetchData() {
    DebugLog("Fetching data...");
    // Made here, on the main thread, so the completion can hand the keys over from any thread.
    engine::MainThreadDispatcher::Get();
    engine::SdkTask<> done;
    engine::RemoteConfigService::Get()
        .FetchAsync(FETCH_CACHE_EXPIRATION_SECONDS)
        .ContinueWith([done](const engine::SdkTask<>& fetchTask) {
            try {
                FetchComplete(fetchTask);
                done.SetResult({});
            } catch (const std::exception& e) {
                // Without these handlers an exception would leave the returned task unfinished for
                // whoever waits on it.
                done.SetFault(e.what());
            } catch (...) {
                done.SetFault("the fetch completion failed");
            }
        });
    // The end of this task does not mean the keys are ready: the second fetch and the activation
    // begun by FetchComplete may still be running.
    return done;
}

void ZephylRemoteConfig::FetchDataNow() {
    DebugLog("Fetching data Now...");
    engine::MainThreadDispatcher::Get();
    engine::RemoteConfigService::Get().FetchAsync(0).ContinueWith(
        [](const engine::SdkTask<>& fetchTask) { FetchComplete(fetchTask); });
}

void ZephylRemoteConfig::FetchComplete(const engine::SdkTask<>& fetchTask) {
    // The task's state decides only the log line; what happens next depends on the service's
    // lastFetchStatus.
    if (fetchTask.IsCanceled())
        DebugLog("Fetch canceled.");
    else if (fetchTask.IsFaulted())
        DebugLog("Fetch encountered an error.");
    else if (fetchTask.IsCompleted())
        DebugLog("Fetch completed successfully!");

    engine::ConfigInfo info = engine::RemoteConfigService::Get().Info();
    switch (info.lastFetchStatus) {
        case engine::LastFetchStatus::Success:
            FetchAndActivateAsync(fetchTask, info);
            break;
        case engine::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
                DebugLog("Fetch throttled until " + DateTimeText(info.throttledEndTime));
            else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error)
                DebugLog("Fetch failed for unknown reason");
            break;
        case engine::LastFetchStatus::Pending:
            DebugLog("Latest Fetch call still pending.");
            break;
    }
}

void ZephylRemoteConfig::FetchAndActivateAsync(const engine::SdkTask<>& fetchTask,
                                               const engine::ConfigInfo& info) {
    engine::RemoteConfigService::Get().FetchAsync().ContinueWith(
        [fetchTask, info](const engine::SdkTask<>& second) {
            // A step that fails or is cancelled ends the chain silently and leaves the earlier key
            // set in force.
            if (!second.IsCompletedSuccessfully()) return;
            engine::RemoteConfigService::Get().ActivateAsync().ContinueWith(
                [fetchTask, info](const engine::SdkTask<bool>& activated) {
                    // The bool carried by the task is not read: successful completion is enough to
                    // reload the keys.
                    if (!activated.IsCompletedSuccessfully()) return;
                    if (!fetchTask.IsFaulted()) ReloadFirebaseKeys();
                    DebugLog("Remote data loaded and ready (last fetch time " +
                             DateTimeText(info.fetchTime) + ").");
                });
        });
}

void ZephylRemoteConfig::ReloadFirebaseKeys() {
    std::vector<std::string> listed = engine::RemoteConfigService::Get().Keys();
    // The set drops duplicate names. The lambda below is mutable because swap changes its captured
    // copy, which then holds the old keys.
    std::set<std::string> keys(listed.begin(), listed.end());
    // Built apart and swapped in on the main thread, where the getters read it.
    engine::MainThreadDispatcher::Post(
        [keys = std::move(keys)]() mutable { firebaseRemoteKeys.swap(keys); });
}

bool ZephylRemoteConfig::GetBoolConfig(const std::string& key, bool defaultValue) {
    if (!firebaseRemoteKeys.contains(key)) return defaultValue;
    // value_or covers a listed key whose text is not a boolean.
    return engine::RemoteConfigService::Get().GetValue(key).BooleanValue().value_or(defaultValue);
}

int ZephylRemoteConfig::GetIntConfig(const std::string& key, int defaultValue) {
    if (!firebaseRemoteKeys.contains(key)) return defaultValue;
    // Changed only by a successful parse, so the text "3.7" gives the default, not 3.
    int value = defaultValue;
    return TryParseInt(engine::RemoteConfigService::Get().GetValue(key).StringValue(), value)
               ? value
               : defaultValue;
}

float ZephylRemoteConfig::GetFloatConfig(const std::string& key, float defaultValue) {
    if (!firebaseRemoteKeys.contains(key)) return defaultValue;
    float value = defaultValue;
    return TryParseFloat(engine::RemoteConfigService::Get().GetValue(key).StringValue(), value)
               ? value
               : defaultValue;
}

std::string ZephylRemoteConfig::GetStringConfig(const std::string& key,
                                                const std::string& defaultValue) {
    if (!firebaseRemoteKeys.contains(key)) return defaultValue;
    // Nothing is parsed here, so a listed key with empty text returns that empty text, not the
    // default.
    return engine::RemoteConfigService::Get().GetValue(key).StringValue();
}

nlohmann::json ZephylRemoteConfig::GetJsonConfig(const std::string& key,
                                                 const nlohmann::json& defaultValue) {
    if (!firebaseRemoteKeys.contains(key)) return defaultValue;
    return ParseJson(engine::RemoteConfigService::Get().GetValue(key).StringValue(), defaultValue);
}

std::string ZephylRemoteConfig::PlayfabStringConfig(const std::string& key,
                                                    const std::string& defaultValue) {
    auto it = playfabConfig.find(key);
    return it == playfabConfig.end() ? defaultValue : it->second;
}

int ZephylRemoteConfig::PlayfabIntConfig(const std::string& key, int defaultValue) {
    auto it = playfabConfig.find(key);
    int value = defaultValue;
    return it != playfabConfig.end() && TryParseInt(it->second, value) ? value : defaultValue;
}

float ZephylRemoteConfig::PlayfabFloatConfig(const std::string& key, float defaultValue) {
    auto it = playfabConfig.find(key);
    float value = defaultValue;
    return it != playfabConfig.end() && TryParseFloat(it->second, value) ? value : defaultValue;
}

bool ZephylRemoteConfig::PlayfabBoolConfig(const std::string& key, bool defaultValue) {
    auto it = playfabConfig.find(key);
    if (it == playfabConfig.end()) return defaultValue;
    // Wrapping the text in a ConfigValue applies the same boolean rules as GetBoolConfig.
    return engine::ConfigValue(it->second, engine::ValueSource::RemoteValue)
        .BooleanValue()
        .value_or(defaultValue);
}

nlohmann::json ZephylRemoteConfig::PlayfabJsonConfig(const std::string& key,
                                                     const nlohmann::json& defaultValue) {
    auto it = playfabConfig.find(key);
    return it == playfabConfig.end() ? defaultValue : ParseJson(it->second, defaultValue);
}

nlohmann::json ZephylRemoteConfig::GetZephylJsonConfig(const std::string& key,
                                                       const nlohmann::json& defaultValue) {
    // A key in playfabConfig wins even when its JSON is malformed: the caller's default is then
    // returned and the remote value is not tried.
    if (playfabConfig.contains(key)) return PlayfabJsonConfig(key, defaultValue);
    return GetJsonConfig(key, defaultValue);
}

// Both flags say that the defaults were handed over, not that a fetch has finished.
void ZephylRemoteConfig::RemoteConfigFirebaseInit() {
    InitRemoteConfigDefaultData();
    isInit = true;
    InitSuccess = true;
}

void ZephylRemoteConfig::InitRemoteConfigDefaultData() {
    engine::RemoteConfigService::Get().SetDefaults(
        {{"isturnonads", "true"}, {"cappingtimeinter", "20"}});
}
