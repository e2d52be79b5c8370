#pragma once
#include <memory>
#include <utility>

#include "framework/ads/IAdsClient.h"
#include "framework/ads/ShowResult.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

// One rewarded show request: the caller's callback and the answer it is to get. The answer is
// delivered once, to this request only, however many SDK events come after.
class RewardRequest {
public:
    explicit RewardRequest(IAdsClient::RewardCallback callback) : _callback(std::move(callback)) {}

    ShowResult Result = ShowResult::Skipped;

    bool IsDelivered() const { return _delivered; }
    // Calls the callback with Result the first time; later calls do nothing.
    void Deliver() {
        if (_delivered) return;
        _delivered = true;
        auto callback = std::move(_callback);
        if (callback) callback(Result);
    }

private:
    IAdsClient::RewardCallback _callback;
    bool _delivered = false;
};

}  // namespace Brastel::Scripts::Business::Context::AdsClient
