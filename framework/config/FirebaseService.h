#pragma once
#include <string>

#include "platform/async/Routine.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

// Brings the analytics service up once per process: waits for the network and the SDK's
// dependency check, then releases the queued analytics, hands the push token on for uninstall
// tracking and starts the remote-config fetch.
class FirebaseService : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<FirebaseService>&) {}

    void Awake() override;

    bool InternetAvailable() const;
    // Any thread: only passes the token to the attribution SDK.
    static void OnTokenReceived(const std::string& token);

private:
    engine::Routine Init();

    bool _fixResult = false;
};
