#pragma once

namespace engine {

// Normal: scaled frame time (stands still at time scale 0). UnscaledTime: for menus that
// animate while the game is paused.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

}  // namespace engine
