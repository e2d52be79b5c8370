#include "ui/panels/UiPanelTypes.h"

#include "gameplay/GameplayTypes.h"
#include "platform/core/TypeRegistry.h"
#include "ui/panels/Inventory.h"

void RegisterUiPanelTypes() {
    // The panels point at the gameplay databases and managers.
    RegisterGameplayTypes();
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterType<Inventory>("Inventory");
}
