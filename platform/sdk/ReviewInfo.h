#pragma once
#include <cstdint>

namespace engine {

// The store's handle for one granted review flow; passed back to launch it.
struct ReviewInfo {
    int64_t id = 0;
};

}  // namespace engine
