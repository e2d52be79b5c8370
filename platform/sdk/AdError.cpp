/*
 * Maps an ad error code to its enumerator's name as a string literal, so the pointer stays valid
 * and needs no freeing.
 */
#include "platform/sdk/AdError.h"

namespace engine {

const char* AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::Unspecified:
            return "Unspecified";
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::NoNetwork:
            return "NoNetwork";
        case AdErrorCode::SdkNotInitialized:
            return "SdkNotInitialized";
        case AdErrorCode::AdNotReady:
            return "AdNotReady";
        case AdErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case AdErrorCode::DisplayFailed:
            return "DisplayFailed";
    }
    // Reached by a number cast to the enum that matches no enumerator.
    return "Unknown";
}

}  // namespace engine
