#pragma once
#include "ui/panels/BackgroundType.h"

namespace Velmaro::Scripts::UI {

// Bus message: show or hide one of the dimming backgrounds.
struct ActiveBackground {
    UI::BackgroundType BackgroundType = UI::BackgroundType::Main;
    bool Active = false;
};

}  // namespace Velmaro::Scripts::UI
