#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "platform/sdk/AdValue.h"
#include "platform/sdk/AppOpenAdError.h"
#include "platform/sdk/SdkEvent.h"

namespace engine {

// A loaded app-open ad of the second ad SDK; shown once. Its events come on the thread the
// settings choose (SdkSettings::AppOpen::eventThread). Show it on the main thread.
class AppOpenAd : public std::enable_shared_from_this<AppOpenAd> {
public:
    explicit AppOpenAd(std::string adUnitId) : _adUnitId(std::move(adUnitId)) {}

    SdkEvent<> OnAdFullScreenContentClosed;
    SdkEvent<AppOpenAdError> OnAdFullScreenContentFailed;
    SdkEvent<> OnAdFullScreenContentOpened;
    SdkEvent<> OnAdImpressionRecorded;
    SdkEvent<AdValue> OnAdPaid;

    const std::string& AdUnitId() const { return _adUnitId; }
    // False once shown or destroyed.
    bool CanShowAd() const { return !_used.load(); }
    void Show();
    void Destroy() { _used = true; }

private:
    friend class AppOpenAds;
    std::string _adUnitId;
    std::atomic<bool> _used{false};
};

}  // namespace engine
