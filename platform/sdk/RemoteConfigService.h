#pragma once
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/sdk/ConfigInfo.h"
#include "platform/sdk/ConfigValue.h"
#include "platform/sdk/SdkTask.h"

namespace engine {

class SdkRuntime;

// Stand-in for the remote-config service. The server's values are the settings' (from
// remote_config.json); a fetch brings them over on the SDK's worker thread after fetchLatency, an
// activation makes them the ones the getters read. Every call is safe from any thread once the
// service exists (make it on the main thread); an activation swaps the whole value set at once,
// so a reader sees either the old set or the new one.
class RemoteConfigService : public EngineService {
public:
    static constexpr double DEFAULT_CACHE_EXPIRATION_SECONDS = 12 * 3600.0;

    RemoteConfigService();
    ~RemoteConfigService() override;
    static RemoteConfigService& Get();

    // Faults on a failure or a throttle, as the settings script it; within the cache expiry of
    // the last successful fetch it completes at once with what it has.
    SdkTask<> FetchAsync(double cacheExpirationSeconds);
    SdkTask<> FetchAsync() { return FetchAsync(DEFAULT_CACHE_EXPIRATION_SECONDS); }
    // True when fetched values replaced the active ones.
    SdkTask<bool> ActivateAsync();
    // Values used for keys the server does not have.
    void SetDefaults(const std::map<std::string, std::string>& defaults);

    ConfigInfo Info() const;
    std::vector<std::string> Keys() const;
    ConfigValue GetValue(const std::string& key) const;

    // Replaces what the server holds (tests script it between fetches).
    void SetServerValues(std::map<std::string, std::string> values);

private:
    using Values = std::map<std::string, std::string>;
    using Clock = std::chrono::system_clock;

    SdkRuntime* _runtime;
    mutable std::mutex _mutex;
    std::shared_ptr<const Values> _server;
    std::shared_ptr<const Values> _fetched;
    std::shared_ptr<const Values> _active;
    std::shared_ptr<const Values> _defaults;
    ConfigInfo _info;
    bool _everFetched = false;
    static std::atomic<RemoteConfigService*> _current;
};

}  // namespace engine
