#pragma once

namespace Velmaro::Scripts::Manager {

// The two sides of the football battle; a goal publishes the side it counts for. Blue is the
// player.
enum class FootballParty : int { Blue = 0, Red = 1 };

}  // namespace Velmaro::Scripts::Manager
