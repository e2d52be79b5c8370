#pragma once

namespace engine {

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner, MRec };

// The format's name as the ad-info record carries it.
const char* AdFormatName(AdFormat format);

}  // namespace engine
