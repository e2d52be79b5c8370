#pragma once
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class RectTransform;

// Alpha and interaction for a whole subtree. Nested groups multiply their alpha and AND their
// flags, unless a group ignores its parents. A subtree faded to 0 or not blocking raycasts is
// left out of the pointer hit test.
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

    // At or below this alpha a subtree counts as faded out: it takes no pointer.
    static constexpr float HIDDEN_ALPHA = 0.001f;
    // Whether the groups from t up let the pointer reach what is at t: none of them has
    // blocksRaycasts off, and their alpha (multiplied up to a group that ignores its parents)
    // is above HIDDEN_ALPHA. So a hidden or faded panel catches nothing.
    static bool LetsPointerReach(const Transform* t);

private:
    RectTransform* _rect = nullptr;
};

}  // namespace engine
