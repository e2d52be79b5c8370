#pragma once

namespace Velmaro::Scripts::GameEntities::Levels {

// Message: the lives, the level, the skin or the checkpoint may have changed; read them again.
struct UpdateCurrentLevelMessage {};

}  // namespace Velmaro::Scripts::GameEntities::Levels
