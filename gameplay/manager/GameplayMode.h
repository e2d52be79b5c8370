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

}  // namespace Velmaro::Scripts::Manager
