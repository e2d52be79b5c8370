#include "platform/ui/Button.h"

namespace engine {

void Button::Reflect(TypeBuilder<Button>&) {}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace engine
