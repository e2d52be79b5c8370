#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/sdk/JsonLinesFile.h"

namespace engine {

class SdkRuntime;

// Stand-in for the attribution SDK. Start, custom events and the uninstall token are JSON lines in
// attribution.jsonl of the data folder; the developer key never appears there in the clear.
// Events sent before Start are held and written when it starts. Safe from any thread once the
// service exists (make it on the main thread).
class Attribution : public EngineService {
public:
    Attribution();
    ~Attribution() override;
    static Attribution& Get();

    void Start(const std::string& appId, const std::string& devKey, bool getConversionData);
    bool IsStarted() const;
    void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& values);
    void UpdateServerUninstallToken(const std::string& token);

    std::vector<nlohmann::ordered_json> Sent() const { return _file.Lines(); }
    // "****" and the length: enough to see that a key was given, nothing to reuse.
    static std::string Mask(const std::string& secret);
    // Only the last 4 characters of a token.
    static std::string MaskToken(const std::string& token);

private:
    void WriteEvent(const std::string& eventName, const std::map<std::string, std::string>& values);

    JsonLinesFile _file;
    mutable std::mutex _mutex;
    bool _started = false;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> _held;
    static std::atomic<Attribution*> _current;
};

}  // namespace engine
