#pragma once

namespace Velmaro::Scripts::Manager {

// Which of the level loop's cameras to use.
enum class CameraPurpose : int {
    Follow = 0,
    ChooseBall = 1,
    ChooseWorld = 2,
    Standby = 3,
    EndGame = 4,
    OtherGameplayMode = 5,
    PreStart = 6,
};

}  // namespace Velmaro::Scripts::Manager
