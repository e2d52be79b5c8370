#pragma once
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

// Development overlay: brings the play scene in beside its own scene and offers buttons that
// call the play-mode switch and open the bonus mode panel, which nothing in the game does.
class PlayModeDevPanel : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PlayModeDevPanel>& t);

    // Loads the play scene additively before the first frame when none is running.
    bool loadPlayScene = true;
    // Unattended runs (screenshots): a mode to switch to, or the bonus panel to open, this
    // many seconds after the play scene is in; -1 and false leave it to the buttons.
    int autoSwitchMode = -1;
    bool autoOpenBonusPanel = false;
    float autoDelay = 2.f;

    // The mode's number, as the buttons pass it.
    void SwitchTo(int mode);
    void SwitchBack();
    void OpenBonusPanel();

    void Start() override;

private:
    engine::Task AutoRunAsync();
};
