#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// A pressable widget. A pointer click fires onClick only while the button is interactable;
// onClick.Invoke() from code fires it regardless. Calls wired in scene data ("onClick": [...],
// see PersistentCall) run before the listeners added by code.
class Button : public Selectable {
public:
    static void Reflect(TypeBuilder<Button>& t);
    UiEvent<> onClick;
    void OnPointerClick(const PointerEventData&) override;
};

}  // namespace engine
