#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

class Graphic;
class RectTransform;

enum class SelectableTransition { None, ColorTint };

// Tints of a selectable's target graphic by state, multiplied by its colour.
struct ColorBlock {
    Color normalColor{1.f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.f;
    static void Reflect(TypeBuilder<ColorBlock>& t);
};

// Base of the interactive widgets: interactable flag (ANDed with the canvas groups above),
// colour tint of the target graphic, pressed state.
class Selectable : public Component, public PointerHandler {
public:
    static void Reflect(TypeBuilder<Selectable>& t);
    bool IsBehaviour() const override { return false; }

    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    // The widget's own flag and every canvas group above it.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }
    RectTransform* rectTransform() const { return _rect; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;

    // Called by the draw pass with the groups' verdict; applies the tint when the state moved.
    void RefreshVisual(bool groupsAllow);
    // The tint the current state gives (tests read it).
    Color CurrentTint() const { return _appliedTint; }

protected:
    RectTransform* _rect = nullptr;
    bool _pressed = false;
    Color _appliedTint{1.f};
    bool _tintApplied = false;
};

}  // namespace engine
