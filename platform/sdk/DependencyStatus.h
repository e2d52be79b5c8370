#pragma once

namespace engine {

// The outcome of the analytics SDK's dependency check.
enum class DependencyStatus {
    Available,
    UnavailableMissing,
    UnavailableUpdateRequired,
    UnavailableOther
};

}  // namespace engine
