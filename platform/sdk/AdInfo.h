#pragma once
#include <string>

namespace engine {

// What the mediation SDK tells about a loaded or shown ad.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // AdFormatName of the format
    std::string networkName;
    std::string placement;
    double revenue = 0.0;  // USD for this impression
};

}  // namespace engine
