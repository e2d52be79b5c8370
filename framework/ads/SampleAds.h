#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

// Buttons of a test scene that drive the ads client by hand.
class SampleAds : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SampleAds>& t);

    void VideoReward();
    void INterReward();
    void Inter();
    void OnBanner();
    void OffBanner();
};

}  // namespace Brastel::Scripts::Business::Context::AdsClient
