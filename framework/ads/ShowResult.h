#pragma once

namespace Brastel::Scripts::Business::Context::AdsClient {

// How a rewarded ad ended. Callers grant the reward only on Finished.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

inline const char* ShowResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            return "Failed";
        case ShowResult::Skipped:
            return "Skipped";
        case ShowResult::Finished:
            return "Finished";
    }
    return "Failed";
}

}  // namespace Brastel::Scripts::Business::Context::AdsClient
