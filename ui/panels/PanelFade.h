#pragma once
#include <functional>

#include "platform/tween/Tween.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace Velmaro::Scripts::UI {

// A panel's kept fade: its canvas group's alpha to 0 (hide) or 1 (show), linear. The last
// request wins: a new fade kills the kept one without completing it, so a hide that was
// overtaken by a show never deactivates the panel.
class PanelFade {
public:
    // A finished hide deactivates `panel`; a finished show runs onShown. Without a group a hide
    // deactivates the panel at once.
    void Play(engine::CanvasGroup* group, bool isFaded, float duration, engine::GameObject* panel,
              std::function<void()> onShown = nullptr);
    // Stops the kept fade where it is, without its completion.
    void Kill();
    bool IsPlaying() const { return _fadeTween.IsPlaying(); }

private:
    engine::Tween _fadeTween;
};

}  // namespace Velmaro::Scripts::UI
