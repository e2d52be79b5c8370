/*
 * Defines the error record for ads: a code with fixed numeric values, its name lookup and a
 * message.
 */
#pragma once
#include <string>

namespace engine {

enum class AdErrorCode {
    Unspecified = -1,
    NoFill = 204,
    NoNetwork = -1009,
    SdkNotInitialized = -5601,
    AdNotReady = -24,
    FullscreenAdAlreadyShowing = -23,
    DisplayFailed = -4205,
};

const char* AdErrorCodeName(AdErrorCode code);

// Why a load or a show failed.
struct AdError {
    // Stays in place until a specific code is assigned.
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
    const char* CodeName() const { return AdErrorCodeName(code); }
};

}  // namespace engine
