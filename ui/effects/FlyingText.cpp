/*
 * Plays a text label's rise, growth and fade from one reusable sequence. It is built paused, in
 * Awake or at the first show, and each show restarts it from the beginning. Text and size go
 * straight to the label, so they can be set without rebuilding anything.
 */
#include "ui/effects/FlyingText.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

void FlyingText::Reflect(engine::TypeBuilder<FlyingText>& t) {
    t.Field("text", &FlyingText::text)
        .Field("targetPosY", &FlyingText::targetPosY)
        .Field("targetScale", &FlyingText::targetScale)
        .Field("flyDuration", &FlyingText::flyDuration)
        .Field("fadeDuration", &FlyingText::fadeDuration)
        .Field("flyEase", &FlyingText::flyEase)
        .Field("fadeEase", &FlyingText::fadeEase);
}

void FlyingText::Awake() {
    SetTween();
}

void FlyingText::OnDestroy() {
    // The completion callback uses this, so the sequence must not outlive the component.
    _sequence.Kill(false);
}

void FlyingText::SetText(std::string_view textMessage) {
    if (engine::Text* label = text.get()) label->SetText(textMessage);
}

void FlyingText::SetSize(float size) {
    if (engine::Text* label = text.get()) label->SetFontSize(size);
}

void FlyingText::SetTween() {
    // Keeps a second call from building a duplicate. The tuning fields are read only while
    // building, so later changes to them do not reach an active sequence.
    if (_sequence.IsActive()) return;
    engine::Text* label = text.get();
    if (!label) {
        engine::Debug::LogWarning("FlyingText: '" + gameObject()->name() +
                                  "' has no text label; nothing to show");
        return;
    }
    engine::Ref<engine::GameObject> labelObject(label->gameObject());
    engine::RectTransform* rect = label->rectTransform();
    if (!rect) rect = label->GetComponent<engine::RectTransform>();
    _sequence = engine::Tweens::NewSequence();
    _sequence.InsertCallback(0.f, [labelObject] {
        if (engine::GameObject* go = labelObject.get()) go->SetActive(true);
    });
    // Without a rectangle the label still grows and fades but does not rise.
    if (rect)
        _sequence.Insert(
            0.f, engine::UiTweens::AnchorPosY(rect, targetPosY, flyDuration).SetEase(flyEase));
    _sequence.Insert(
        0.f, engine::Tweens::Scale(label->transform(), targetScale, flyDuration).SetEase(flyEase));
    // The fade starts when the rise ends: by default it runs from 1 s to 1.5 s.
    _sequence.Insert(flyDuration,
                     engine::UiTweens::Fade(label, 0.f, fadeDuration).SetEase(fadeEase));
    _sequence.SetAutoKill(false).OnComplete([this, labelObject] {
        // Hidden before the rewind, so the label is not seen jumping back to its start.
        if (engine::GameObject* go = labelObject.get()) go->SetActive(false);
        _sequence.Rewind();
    });
    _sequence.Pause();
}

void FlyingText::ShowInEffect() {
    // A show asked for before the overlay was ever active builds the sequence here.
    SetTween();
    _sequence.Restart();
    _sequence.PlayForward();
}
