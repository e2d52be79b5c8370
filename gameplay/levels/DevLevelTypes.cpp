#include "gameplay/levels/DevLevelTypes.h"

#include "gameplay/levels/LevelSceneManager.h"
#include "gameplay/levels/LevelTypes.h"
#include "gameplay/levels/PlayModeDevPanel.h"
#include "gameplay/levels/TestTouch.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UiTypes.h"

void RegisterDevLevelTypes() {
    // The driver names levels, balls and cameras; the overlay names UI widgets.
    RegisterLevelTypes();
    engine::RegisterUiTypes();
    engine::RegisterType<LevelSceneManager>("LevelSceneManager");
    engine::RegisterType<TestTouch>("TestTouch");
    engine::RegisterType<PlayModeDevPanel>("PlayModeDevPanel");
}
