/*
 * Carries a life icon between a checkpoint and its HUD slot by moving the holder it hangs in, so
 * the icon must be the holder's child before a show call. Both ends are set beforehand and kept as
 * weak references. ShowInEffect has SetTween build the inward flight and then starts it, while
 * ShowOutEffect builds and starts the outward one itself. On landing, each flight destroys the
 * holder's first child and hides the holder; the inward one also publishes a level update.
 */
#include "ui/effects/BallFlyingEffect.h"

#include "gameplay/levels/UpdateCurrentLevelMessage.h"
#include "platform/async/Task.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/rx/MessageBroker.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "ui/effects/CanvasPixels.h"

void BallFlyingEffect::Reflect(engine::TypeBuilder<BallFlyingEffect>& t) {
    t.Field("parentCanvasRect", &BallFlyingEffect::parentCanvasRect)
        .Field("canvasScaler", &BallFlyingEffect::canvasScaler)
        .Field("ballHolder", &BallFlyingEffect::ballHolder)
        .Field("secondBallHolder", &BallFlyingEffect::secondBallHolder)
        .Field("targetScale", &BallFlyingEffect::targetScale)
        .Field("outScale", &BallFlyingEffect::outScale)
        .Field("duration", &BallFlyingEffect::duration)
        .Field("outDuration", &BallFlyingEffect::outDuration)
        .Field("flyingEase", &BallFlyingEffect::flyingEase)
        .Field("outFlyingEase", &BallFlyingEffect::outFlyingEase);
}

void BallFlyingEffect::Awake() {
    _currentResolution = engine::Vector2(static_cast<float>(engine::Screen::width()),
                                         static_cast<float>(engine::Screen::height()));
    _mainCamera = engine::Camera::main();
}

// Finishes a frame or more later, on its own. Until then the reference size is (0, 0), and a
// conversion without a canvas rectangle gives (0, 0).
void BallFlyingEffect::Start() {
    AdoptCanvasSizeAsReference(engine::Ref<BallFlyingEffect>(this), parentCanvasRect, canvasScaler,
                               &_referenceResolution)
        .Forget();
}

void BallFlyingEffect::OnDestroy() {
    // Killed without completing: no icon is destroyed and nothing is published from here.
    _inSequence.Kill(false);
    _outSequence.Kill(false);
    _inSequence = engine::Sequence();
    _outSequence = engine::Sequence();
}

void BallFlyingEffect::SetTargetPoint(engine::Transform* point) {
    _targetPoint = point;
}

void BallFlyingEffect::SetCurrentCheckPoint(engine::Transform* point) {
    _currentCheckPoint = point;
}

bool BallFlyingEffect::CanShowIn() const {
    return _targetPoint && ballHolder;
}

bool BallFlyingEffect::CanShowOut() const {
    return _targetPoint && _currentCheckPoint && secondBallHolder;
}

// Takes the last child because a landing takes child 0: an icon left behind here would be mistaken
// for that of a later flight. The holder stays visible while another flight is using it.
void BallFlyingEffect::ReleaseIcon(engine::Transform* holder, bool flying) {
    if (!holder) return;
    // The newest icon is the one that cannot fly; an older one still in flight keeps going.
    if (holder->childCount() > 0)
        engine::Destroy(holder->GetChild(holder->childCount() - 1)->gameObject());
    if (!flying) holder->gameObject()->SetActive(false);
}

void BallFlyingEffect::SetTween() {
    engine::Transform* holder = ballHolder.get();
    engine::Transform* target = _targetPoint.get();
    if (!holder || !target) return;
    engine::Ref<engine::Transform> holderRef(holder);
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.InsertCallback(0.f, [holderRef] {
        if (engine::Transform* h = holderRef.get()) h->gameObject()->SetActive(true);
    });
    // The slot's position is read once, here, so a slot that moves during the flight is not
    // followed.
    seq.Insert(0.f, engine::Tweens::Move(holder, target->position(), duration).SetEase(flyingEase));
    seq.Insert(0.f, engine::Tweens::Scale(holder, targetScale, duration));
    seq.SetEase(flyingEase);
    // Rewound by hand on completion, then released.
    seq.SetAutoKill(false);
    // The callback keeps its own handle to the sequence, since _inSequence may belong to a newer
    // flight by the time this one lands.
    seq.OnComplete([this, holderRef, seq]() mutable {
        if (engine::Transform* h = holderRef.get()) {
            if (h->childCount() > 0) engine::Destroy(h->GetChild(0)->gameObject());
            h->gameObject()->SetActive(false);
        }
        engine::MessageBroker::Default().Publish(
            Velmaro::Scripts::GameEntities::Levels::UpdateCurrentLevelMessage{});
        // Rewinding returns the holder to the scale it had before the flight; otherwise the next
        // one would start at targetScale already. With auto-kill off, the sequence must then be
        // killed by hand.
        seq.Rewind();
        seq.Kill(false);
        if (_inSequence == seq) _inSequence = engine::Sequence();
    });
    seq.Pause();
    _inSequence = seq;
}

void BallFlyingEffect::ShowInEffect() {
    // SetTween returns nothing, so an unchanged handle is the sign that it built no flight.
    const engine::Sequence before = _inSequence;
    SetTween();
    if (_inSequence == before) {
        // Nowhere to fly to yet (no refresh has aimed the effect): the waiting icon goes.
        ReleaseIcon(ballHolder.get(), before.IsPlaying());
        return;
    }
    _inSequence.PlayForward();
}

void BallFlyingEffect::ShowOutEffect() {
    engine::RectTransform* holder = secondBallHolder.get();
    engine::Transform* target = _targetPoint.get();
    engine::Transform* checkPoint = _currentCheckPoint.get();
    if (!holder || !target || !checkPoint) {
        ReleaseIcon(holder ? holder->transform() : nullptr, _outSequence.IsPlaying());
        return;
    }
    engine::Camera* camera = _mainCamera.get();
    if (!camera) camera = engine::Camera::main();
    const engine::Vector3 screen =
        camera ? camera->WorldToScreenPoint(checkPoint->position()) : engine::Vector3(0.f);
    // Scaled by canvas size over screen size: on a 1080x1920 screen with a 540x960 canvas, pixel
    // (540, 480) becomes (270, 240). Without a camera the flight ends at (0, 0).
    _convertedScreenPosition = ConvertPixelPositionFromCanvas(engine::Vector2(screen.x, screen.y));

    // Position and scale are set anew for each outward flight, so this one needs no rewind on
    // landing. By default it grows from 0.3 to 4.
    holder->transform()->SetPosition(target->position());
    holder->transform()->SetLocalScale(engine::Vector3(targetScale));

    engine::Ref<engine::RectTransform> holderRef(holder);
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.InsertCallback(0.f, [holderRef] {
        if (engine::RectTransform* h = holderRef.get()) h->gameObject()->SetActive(true);
    });
    seq.Insert(0.f, engine::UiTweens::AnchorPos(holder, _convertedScreenPosition, outDuration)
                        .SetEase(outFlyingEase));
    seq.Insert(
        0.f,
        engine::Tweens::Scale(holder->transform(), outScale, outDuration).SetEase(outFlyingEase));
    seq.OnComplete([this, holderRef, seq] {
        if (engine::RectTransform* h = holderRef.get()) {
            engine::Transform* t = h->transform();
            if (t->childCount() > 0) engine::Destroy(t->GetChild(0)->gameObject());
            h->gameObject()->SetActive(false);
        }
        // Cleared only if no newer outward flight has taken over the handle.
        if (_outSequence == seq) _outSequence = engine::Sequence();
    });
    _outSequence = seq;
    _outSequence.Restart();
    _outSequence.PlayForward();
}

engine::Vector2 BallFlyingEffect::ConvertPixelPositionFromCanvas(
    engine::Vector2 pixelPosition) const {
    return PixelsToCanvas(pixelPosition, parentCanvasRect.get(), _referenceResolution);
}
