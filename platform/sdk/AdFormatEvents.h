#pragma once
#include <string>

#include "platform/sdk/AdError.h"
#include "platform/sdk/AdInfo.h"
#include "platform/sdk/AdReward.h"
#include "platform/sdk/SdkEvent.h"

namespace engine {

// The mediation SDK's events of one ad format. Each carries the unit id first. They are raised on
// the thread the settings choose (SdkSettings::Ads::eventThread): handlers that touch game state
// must hand over to the main thread themselves.
struct AdFormatEvents {
    SdkEvent<std::string, AdInfo> OnAdLoadedEvent;
    SdkEvent<std::string, AdError> OnAdLoadFailedEvent;
    SdkEvent<std::string, AdInfo> OnAdDisplayedEvent;
    SdkEvent<std::string, AdError, AdInfo> OnAdDisplayFailedEvent;
    SdkEvent<std::string, AdInfo> OnAdClickedEvent;
    SdkEvent<std::string, AdInfo> OnAdHiddenEvent;
    SdkEvent<std::string, AdReward, AdInfo> OnAdReceivedRewardEvent;
    SdkEvent<std::string, AdInfo> OnAdRevenuePaidEvent;
};

}  // namespace engine
