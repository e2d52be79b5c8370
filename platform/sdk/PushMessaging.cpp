/*
 * Hands the token to each new handler by id, through a delayed worker timer.
 */
#include "platform/sdk/PushMessaging.h"

#include "platform/sdk/SdkRuntime.h"

namespace engine {

PushMessaging::PushMessaging() : _runtime(&SdkRuntime::Get()) {}

PushMessaging::~PushMessaging() {
    _runtime->StopWorker();
}

PushMessaging& PushMessaging::Get() {
    return Engine::Get().Service<PushMessaging>();
}

// The token is copied now, but the handler is looked up when the timer fires, so one removed
// sooner is not called.
int PushMessaging::AddTokenReceivedHandler(TokenHandler handler) {
    int id = _tokenReceived.Add(std::move(handler));
    std::string token = _runtime->settings.push.token;
    _runtime->After(_runtime->settings.push.latency, EventThread::Worker,
                    [this, id, token] { _tokenReceived.RaiseTo(id, token); });
    return id;
}

void PushMessaging::RemoveTokenReceivedHandler(int id) {
    _tokenReceived.Remove(id);
}

}  // namespace engine
