#pragma once
#include <string_view>

namespace engine {

// Where an animator is: its state, and how far into it (1 = one pass of the clip).
struct AnimatorStateInfo {
    int nameHash = 0;
    float normalizedTime = 0.f;
    float length = 0.f;  // seconds of one pass
    bool loop = false;
    bool IsName(std::string_view name) const;
};

}  // namespace engine
