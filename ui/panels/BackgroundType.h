#pragma once

namespace Velmaro::Scripts::UI {

// The two dimming backgrounds behind the panels.
enum class BackgroundType : int { Main = 0, Second = 1 };

}  // namespace Velmaro::Scripts::UI
