#pragma once
#include <string_view>

#include "platform/core/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "ui/effects/BaseFlyingEffect.h"

namespace engine {
class Text;
}

// The floating message over the play view ("GO!", "+5", ...): the label pops up, rises, grows
// and fades out, then hides and goes back to where it started. One sequence serves every show.
class FlyingText : public BaseFlyingEffect {
public:
    static void Reflect(engine::TypeBuilder<FlyingText>& t);

    engine::Ref<engine::Text> text;
    float targetPosY = 500.f;
    float targetScale = 1.75f;
    float flyDuration = 1.f;
    float fadeDuration = 0.5f;
    engine::Ease flyEase = engine::Ease::OutQuad;
    engine::Ease fadeEase = engine::Ease::OutSine;

    void SetText(std::string_view textMessage);
    void SetSize(float size);
    // Starts the show over from its beginning with the current text and size.
    void ShowInEffect() override;
    bool IsShowing() const { return _sequence.IsPlaying(); }

    void Awake() override;
    void OnDestroy() override;

protected:
    void SetTween() override;

private:
    engine::Sequence _sequence;
};
