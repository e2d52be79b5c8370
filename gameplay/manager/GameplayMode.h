#pragma once

namespace Velmaro::Scripts::Manager {

// The play modes; the names are shown to the player by the bonus mode panel.
enum class GameplayMode : int {
    Standard = 0,
    Football = 1,
    Racing = 2,
    Fading = 3,
    Timing = 4,
    Apple = 5,
    Bonus = 6,
    Random = 7,
};

// The mode's name as the player sees it; "" for a number outside the modes.
constexpr const char* GameplayModeName(GameplayMode mode) {
    switch (mode) {
        case GameplayMode::Standard:
            return "Standard";
        case GameplayMode::Football:
            return "Football";
        case GameplayMode::Racing:
            return "Racing";
        case GameplayMode::Fading:
            return "Fading";
        case GameplayMode::Timing:
            return "Timing";
        case GameplayMode::Apple:
            return "Apple";
        case GameplayMode::Bonus:
            return "Bonus";
        case GameplayMode::Random:
            return "Random";
    }
    return "";
}

}  // namespace Velmaro::Scripts::Manager
