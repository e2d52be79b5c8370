/*
 * Simulates a remote configuration service with immutable value maps held by shared pointers. A
 * fetch copies the server pointer to the fetched one, activation copies that to the active one,
 * and getters look in the active set before the defaults. Fetches and activations run as timed
 * jobs on the shared worker and report through a task. One mutex guards the pointers and the fetch
 * status, and is held only briefly because the maps never change once built.
 */
#include "platform/sdk/RemoteConfigService.h"

#include <set>

#include "platform/sdk/SdkRuntime.h"

namespace engine {

std::atomic<RemoteConfigService*> RemoteConfigService::_current{nullptr};

RemoteConfigService::RemoteConfigService()
    : _runtime(&SdkRuntime::Get()),
      _server(std::make_shared<const Values>(_runtime->settings.remoteConfig.values)),
      _defaults(std::make_shared<const Values>()) {
    _current = this;
}

// The worker is joined before the pointer is cleared, so a job that is still finishing can reach
// this object through Get().
RemoteConfigService::~RemoteConfigService() {
    _runtime->StopWorker();
    _current = nullptr;
}

RemoteConfigService& RemoteConfigService::Get() {
    // Once the service exists, this atomic read answers from any thread without going through the
    // engine; only the first use takes the creating path.
    if (RemoteConfigService* s = _current.load()) return *s;
    return Engine::Get().Service<RemoteConfigService>();
}

SdkTask<> RemoteConfigService::FetchAsync(double cacheExpirationSeconds) {
    SdkTask<> task;
    // The script is read at call time, so changing these settings later affects only later
    // fetches.
    const auto& s = _runtime->settings.remoteConfig;
    FetchOutcome outcome = s.fetchOutcome;
    if (outcome == FetchOutcome::Never) return task;  // a call that never comes back
    double throttleSeconds = s.throttleSeconds;
    std::shared_ptr<const Values> server;
    {
        std::lock_guard lock(_mutex);
        server = _server;  // what the server holds when the request goes out
    }
    _runtime->After(s.fetchLatency, EventThread::Worker,
                    [this, task, outcome, throttleSeconds, cacheExpirationSeconds, server] {
                        bool ok = false;
                        std::string error;
                        {
                            std::lock_guard lock(_mutex);
                            Clock::time_point now = Clock::now();
                            // Matters only in the success branch, where a fresh cache leaves the
                            // values and fetchTime alone, so repeated calls do not extend the
                            // window. With an expiry of 60, a call 59 seconds after the stored
                            // fetch is cached and one at 60 is not. A failure in between also ends
                            // the caching.
                            bool cached = _everFetched &&
                                          _info.lastFetchStatus == LastFetchStatus::Success &&
                                          now - _info.fetchTime <
                                              std::chrono::duration<double>(cacheExpirationSeconds);
                            // Tested before the scripted outcome. With throttleSeconds 3600, a
                            // throttle at 12:00 makes a call at 12:30 fault too, without moving
                            // the end from 13:00.
                            if (now < _info.throttledEndTime) {
                                // Still throttled from before, whatever the script says.
                                _info.lastFetchStatus = LastFetchStatus::Failure;
                                _info.lastFetchFailureReason = FetchFailureReason::Throttled;
                                error = "fetch throttled";
                            } else if (outcome == FetchOutcome::Success) {
                                if (!cached) {
                                    _fetched = server;
                                    _info.fetchTime = now;
                                    _everFetched = true;
                                }
                                _info.lastFetchStatus = LastFetchStatus::Success;
                                ok = true;
                            } else if (outcome == FetchOutcome::Failure) {
                                _info.lastFetchStatus = LastFetchStatus::Failure;
                                _info.lastFetchFailureReason = FetchFailureReason::Error;
                                error = "fetch failed";
                            } else if (outcome == FetchOutcome::Throttled) {
                                _info.lastFetchStatus = LastFetchStatus::Failure;
                                _info.lastFetchFailureReason = FetchFailureReason::Throttled;
                                _info.throttledEndTime =
                                    now + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(throttleSeconds));
                                error = "fetch throttled";
                            } else {
                                error = "fetch task faulted";  // the status stays as it was
                            }
                        }
                        // The task is completed after the lock is released: the mutex is not
                        // recursive, and code run on completion may call a getter.
                        if (ok)
                            task.SetResult({});
                        else
                            task.SetFault(error);
                    });
    return task;
}

SdkTask<bool> RemoteConfigService::ActivateAsync() {
    SdkTask<bool> task;
    // Activation does not wait for a pending fetch; it takes whatever has been fetched when this
    // job runs.
    _runtime->After(0.0, EventThread::Worker, [this, task] {
        bool changed = false;
        {
            std::lock_guard lock(_mutex);
            // One pointer swap: readers hold either the old set or the new one.
            if (_fetched && _fetched != _active) {
                // Pointers are compared, not contents: refetching an unreplaced server set reports
                // false, while SetServerValues with equal contents leads to true.
                _active = _fetched;
                changed = true;
            }
        }
        task.SetResult(changed);
    });
    return task;
}

void RemoteConfigService::SetDefaults(const std::map<std::string, std::string>& defaults) {
    auto d = std::make_shared<const Values>(defaults);
    std::lock_guard lock(_mutex);
    _defaults = std::move(d);
}

void RemoteConfigService::SetServerValues(std::map<std::string, std::string> values) {
    auto v = std::make_shared<const Values>(std::move(values));
    std::lock_guard lock(_mutex);
    _server = std::move(v);
}

ConfigInfo RemoteConfigService::Info() const {
    std::lock_guard lock(_mutex);
    return _info;
}

std::vector<std::string> RemoteConfigService::Keys() const {
    std::shared_ptr<const Values> active, defaults;
    {
        std::lock_guard lock(_mutex);
        active = _active;
        defaults = _defaults;
    }
    // The set merges keys found in both maps and returns them sorted. Defaults are never null, but
    // active is until the first activation.
    std::set<std::string> keys;
    if (active)
        for (const auto& [k, v] : *active)
            keys.insert(k);
    for (const auto& [k, v] : *defaults)
        keys.insert(k);
    return {keys.begin(), keys.end()};
}

ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
    std::shared_ptr<const Values> active, defaults;
    {
        std::lock_guard lock(_mutex);
        active = _active;
        defaults = _defaults;
    }
    // If a key is "5" in the active set and "3" in the defaults, the result is "5" as RemoteValue;
    // before activation it is "3" as DefaultValue.
    if (active)
        if (auto it = active->find(key); it != active->end())
            return ConfigValue(it->second, ValueSource::RemoteValue);
    if (auto it = defaults->find(key); it != defaults->end())
        return ConfigValue(it->second, ValueSource::DefaultValue);
    return ConfigValue({}, ValueSource::StaticValue);
}

}  // namespace engine
