#pragma once
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/sdk/SdkEvent.h"

namespace engine {

class SdkRuntime;

// Stand-in for the push-messaging SDK: every handler added gets the device token once, from the
// SDK's worker thread, push.latency seconds later (also handlers added long after start-up).
class PushMessaging : public EngineService {
public:
    PushMessaging();
    ~PushMessaging() override;
    static PushMessaging& Get();

    using TokenHandler = std::function<void(const std::string& token)>;
    int AddTokenReceivedHandler(TokenHandler handler);
    void RemoveTokenReceivedHandler(int id);
    size_t TokenReceivedHandlerCount() const { return _tokenReceived.Count(); }

private:
    SdkRuntime* _runtime;
    SdkEvent<std::string> _tokenReceived;
};

}  // namespace engine
