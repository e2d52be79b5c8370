#pragma once
// The shipped content for a benchmark started from any folder: $SKYROLL_ASSETS as the game reads
// it, else the source tree's assets folder the program was built from.
#include <cstdlib>

#include "platform/data/Resources.h"

inline void UseShippedAssets() {
    const char* env = std::getenv("SKYROLL_ASSETS");
    engine::Resources::SetRoot(env && *env ? env : SKYROLL_ASSETS_DIR);
}
