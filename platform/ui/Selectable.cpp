/*
 * Tracks whether a widget is pressed and may be used, and tints a target graphic to match. Awake
 * finds or adds the RectTransform, whose slot then points here while the widget is enabled.
 * RefreshVisual is told whether the groups allow use, while IsInteractable walks the parents
 * itself.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void ColorBlock::Reflect(TypeBuilder<ColorBlock>& t) {
    t.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier);
}

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic);
}

void Selectable::Awake() {
    _rect = RectTransform::Of(gameObject());
    if (!_rect) _rect = gameObject()->AddComponent<RectTransform>();
    // A graphic already set is kept.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    if (_rect) _rect->_selectable = this;
}

void Selectable::OnDisable() {
    // Another selectable on the object may have taken the slot since, so only its own entry is
    // cleared.
    if (_rect && _rect->_selectable == this) _rect->_selectable = nullptr;
    _pressed = false;
}

void Selectable::OnDestroy() {
    OnDisable();
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // The walk starts at the widget's own object. A group's own refusal counts before its
    // ignoreParentGroups ends the walk.
    for (Transform* t = transform(); t; t = t->parent()) {
        auto* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (g && g->enabled()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) _pressed = true;
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // Cleared even if the widget was made non-interactable during the press.
    _pressed = false;
}

void Selectable::RefreshVisual(bool groupsAllow) {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color tint{1.f};
    if (transition == SelectableTransition::ColorTint) {
        bool on = interactable && groupsAllow;
        tint = !on ? colors.disabledColor : _pressed ? colors.pressedColor : colors.normalColor;
        tint *= colors.colorMultiplier;
    }
    // The graphic's own tint is compared too, so a new target or a tint changed elsewhere is set
    // again.
    if (_tintApplied && tint == _appliedTint && g->_tint == tint) return;
    _appliedTint = tint;
    _tintApplied = true;
    g->_tint = tint;
}

}  // namespace engine
