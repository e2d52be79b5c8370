#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void CanvasGroup::OnEnable() {
    if (!_rect) _rect = RectTransform::Of(gameObject());
    if (_rect) _rect->_group = this;
}

void CanvasGroup::OnDisable() {
    if (_rect && _rect->_group == this) _rect->_group = nullptr;
}

}  // namespace engine
