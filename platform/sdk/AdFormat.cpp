/*
 * Maps an ad format to its enumerator's name as a string literal, which callers must not free.
 */
#include "platform/sdk/AdFormat.h"

namespace engine {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::RewardedInterstitial:
            return "RewardedInterstitial";
        case AdFormat::AppOpen:
            return "AppOpen";
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::MRec:
            return "MRec";
    }
    // Reached by a number cast to the enum that matches no format.
    return "Unknown";
}

}  // namespace engine
