#pragma once
#include <string>

namespace engine {

// The reward a rewarded ad grants once it has been watched.
struct AdReward {
    std::string label = "coins";
    int amount = 1;
};

}  // namespace engine
