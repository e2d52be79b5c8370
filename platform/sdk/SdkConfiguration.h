#pragma once
#include <string>

namespace engine {

// What the mediation SDK reports when it has initialised.
struct SdkConfiguration {
    bool isSuccessfullyInitialized = true;
    std::string countryCode = "US";
};

}  // namespace engine
