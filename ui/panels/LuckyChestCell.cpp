/*
 * Turns a click on the chest's button into the OnChestButtonClicked event and sets the animator's
 * flag. Disabling the cell unlocks the button and clears the flag, so the chest is closed when it
 * is next shown.
 */
#include "ui/panels/LuckyChestCell.h"

#include "platform/ui/Button.h"

namespace Velmaro::Scripts::UI {

void LuckyChestCell::Reflect(engine::TypeBuilder<LuckyChestCell>& t) {
    t.Field("chestButton", &LuckyChestCell::chestButton)
        .Field("chestAnimator", &LuckyChestCell::chestAnimator);
}

void LuckyChestCell::Awake() {
    OnChestButtonClicked.Add(+[] {});
    _openHashKey = engine::Animator::StringToHash(OPEN_KEY);
    if (engine::Button* b = chestButton.get()) {
        engine::Ref<LuckyChestCell> self(this);
        b->onClick.AddListener([self] {
            if (LuckyChestCell* c = self.get()) c->OnChestButtonClick();
        });
    }
}

void LuckyChestCell::OnChestButtonClick() {
    // Locked before the event is raised, so a handler that refuses the click can unlock the button
    // again.
    if (engine::Button* b = chestButton.get()) b->interactable = false;
    OnChestButtonClicked.Invoke();
    if (engine::Animator* anim = chestAnimator.get()) anim->SetBool(_openHashKey, true);
}

void LuckyChestCell::OnDisable() {
    if (engine::Button* b = chestButton.get()) b->interactable = true;
    if (engine::Animator* anim = chestAnimator.get()) anim->SetBool(_openHashKey, false);
}

}  // namespace Velmaro::Scripts::UI
