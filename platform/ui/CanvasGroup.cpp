/*
 * Publishes the group on its rectangle while enabled, and answers whether the pointer can reach an
 * object through the groups above it.
 */
#include "platform/ui/CanvasGroup.h"

#include <cmath>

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
    // Another group may have taken the link since, and it must keep it.
    if (_rect && _rect->_group == this) _rect->_group = nullptr;
}

bool CanvasGroup::LetsPointerReach(const Transform* t) {
    float alpha = 1.f;
    for (; t; t = t->parent()) {
        const auto* g = t->gameObject()->GetComponent<CanvasGroup>();
        // A disabled group is passed over entirely, including its ignoreParentGroups.
        if (!g || !g->enabled() || g->IsDestroying()) continue;
        if (!g->blocksRaycasts) return false;
        // A broken alpha draws as 1, so it catches as 1.
        alpha *= std::isfinite(g->alpha) ? std::fmin(std::fmax(g->alpha, 0.f), 1.f) : 1.f;
        // The group's own alpha and flag have already counted; only those above are ignored.
        // Nested alphas of 0.02 and 0.04 give 0.0008, which counts as hidden.
        if (g->ignoreParentGroups) break;
    }
    return alpha > HIDDEN_ALPHA;
}

}  // namespace engine
