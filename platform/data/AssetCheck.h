#pragma once
#include <string>
#include <vector>

namespace engine {

// Loads every content file under the assets folder once: scenes (the build list's and any under
// scenes/) are built and thrown away, every other JSON file is loaded as a template or data asset.
// Returns the one-line reasons of the files that are refused (empty: all good).
struct AssetCheck {
    static std::vector<std::string> CheckAll();
};

}  // namespace engine
