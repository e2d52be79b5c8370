#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class RectTransform;

// Alpha and interaction for a whole subtree. Nested groups multiply their alpha and AND their
// flags, unless a group ignores its parents.
class CanvasGroup : public Component {
public:
    static void Reflect(TypeBuilder<CanvasGroup>& t);
    bool IsBehaviour() const override { return false; }

    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    RectTransform* _rect = nullptr;
};

}  // namespace engine
