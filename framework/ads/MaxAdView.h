#pragma once
#include <string>
#include <string_view>

#include "platform/sdk/AdError.h"
#include "platform/sdk/AdFormat.h"
#include "platform/sdk/AdInfo.h"
#include "platform/sdk/AdViewPosition.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

class MaxAdsClient;

// The pattern of the ad views (banner, MRec): made once, hidden, at a position; shown and
// hidden on demand. Their events only write console lines, and revenue goes to the client; a
// failed load is not retried.
class MaxAdView {
public:
    MaxAdView(const MaxAdView&) = delete;
    MaxAdView& operator=(const MaxAdView&) = delete;

protected:
    // Subscribes the handlers and asks the SDK to make the view.
    MaxAdView(engine::AdFormat format, const char* logName, std::string adUnitId,
              engine::AdViewPosition position, MaxAdsClient* adsClient);
    ~MaxAdView() = default;

    void SetVisible(bool isActive);
    const std::string& adUnitId() const { return _adUnitId; }

private:
    void Log(std::string_view what) const;

    engine::AdFormat _format;
    const char* _logName;  // starts each console line: "Banner ad", "MRec ad"
    MaxAdsClient* _adsClient;
    std::string _adUnitId;
    engine::AdViewPosition _position;
};

}  // namespace Brastel::Scripts::Business::Context::AdsClient
