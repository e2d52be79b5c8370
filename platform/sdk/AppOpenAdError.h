#pragma once
#include <string>

namespace engine {

// Why an app-open ad failed to load or to present.
struct AppOpenAdError {
    int code = 0;
    std::string message;
    const std::string& GetMessage() const { return message; }
};

}  // namespace engine
