#pragma once
#include <string>
#include <vector>

namespace engine {

// What the app-open SDK is asked for with a load; the default request has no extras.
struct AdRequest {
    std::vector<std::string> keywords;
};

}  // namespace engine
