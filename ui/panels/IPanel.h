#pragma once

namespace Velmaro::Scripts::Manager {
enum class GameplayMode : int;
}

namespace Velmaro::Scripts::UI {

// What every panel offers. Callers hold the concrete panel types.
class IPanel {
public:
    virtual ~IPanel() = default;
    // true hides the panel, false shows it; the fade never activates a hidden panel's object.
    virtual void FadeInOut(bool isFaded) = 0;
    virtual void SwitchUIInOtherGameMode(Manager::GameplayMode mode) = 0;
};

}  // namespace Velmaro::Scripts::UI
