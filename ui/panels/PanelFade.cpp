/*
 * Fades a panel's canvas group in or out, one fade at a time. A panel being hidden stays active
 * until the fade completes and is switched off then; one being shown has to be active already, and
 * onShown runs at the end.
 */
#include "ui/panels/PanelFade.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace Velmaro::Scripts::UI {

void PanelFade::Play(engine::CanvasGroup* group, bool isFaded, float duration,
                     engine::GameObject* panel, std::function<void()> onShown) {
    // The earlier fade goes first: left running, a hiding fade could complete later and switch off
    // a panel that has just been shown again.
    Kill();
    engine::Ref<engine::GameObject> target(panel);
    if (!group) {
        engine::Debug::LogWarning(std::string("PanelFade: '") + (panel ? panel->name() : "?") +
                                  "' has no canvas group; shown or hidden without a fade");
        if (isFaded && panel) panel->SetActive(false);
        if (!isFaded && onShown) onShown();
        return;
    }
    _fadeTween = engine::UiTweens::Fade(group, isFaded ? 0.f : 1.f, duration)
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([target, isFaded, onShown = std::move(onShown)] {
                         if (isFaded) {
                             if (engine::GameObject* go = target.get()) go->SetActive(false);
                         } else if (onShown) {
                             onShown();
                         }
                     });
    _fadeTween.Rewind();
    _fadeTween.PlayForward();
}

void PanelFade::Kill() {
    _fadeTween.Kill(false);
    _fadeTween = engine::Tween();
}

}  // namespace Velmaro::Scripts::UI
