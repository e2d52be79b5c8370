/*
 * Turns the two life messages into icon flights. Each handler checks the life count and that the
 * flying effect knows both ends, wakes the effect, spawns an icon from its template, dresses it in
 * the current skin and parents it to a holder before asking the effect to play. For the inward
 * flight the holder is first placed over the checkpoint here; for the outward one the effect
 * places it itself.
 */
#include "ui/effects/CheckPointBallSpawner.h"

#include "framework/pool/SimplePool.h"
#include "gameplay/database/BallGraphicProperty.h"
#include "gameplay/entities/BallGraphics.h"
#include "gameplay/manager/BallSpawnerGameManager.h"
#include "gameplay/manager/GameManager.h"
#include "platform/async/Task.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "ui/effects/BallFlyingEffect.h"
#include "ui/effects/CanvasPixels.h"
#include "ui/effects/GetLifeBall.h"
#include "ui/effects/RespawnBallLife.h"

using Velmaro::Scripts::GameEntities::BallGraphics;

namespace {

constexpr int FULL_LIFE = 5;

// -1 when no spawner is known: neither "full" nor "none", so the flight is decided by the rest.
int Life() {
    auto* gm = Velmaro::Scripts::Manager::GameManager::Instance();
    auto* spawner = gm ? gm->BallSpawnerGameManager() : nullptr;
    return spawner ? spawner->Life() : -1;
}

// An inactive effect object is switched on before a flight is asked of it. The callers do this
// after their checks, so a refused request leaves it as it was.
void ShowFlying(BallFlyingEffect* flying) {
    if (!flying->isActiveAndEnabled()) flying->gameObject()->SetActive(true);
}

}  // namespace

void CheckPointBallSpawner::Reflect(engine::TypeBuilder<CheckPointBallSpawner>& t) {
    t.Field("parentCanvasRect", &CheckPointBallSpawner::parentCanvasRect)
        .Field("ballLife", &CheckPointBallSpawner::ballLife)
        .Field("outBallLife", &CheckPointBallSpawner::outBallLife)
        .Field("rect", &CheckPointBallSpawner::rect)
        .Field("secondRect", &CheckPointBallSpawner::secondRect)
        .Field("ballFlying", &CheckPointBallSpawner::ballFlying)
        .Field("canvasScaler", &CheckPointBallSpawner::canvasScaler)
        .Field("_mainCamera", &CheckPointBallSpawner::_mainCamera);
}

void CheckPointBallSpawner::Awake() {
    _currentResolution = engine::Vector2(static_cast<float>(engine::Screen::width()),
                                         static_cast<float>(engine::Screen::height()));
    // The handlers capture a bare this, so AddTo ties both subscriptions to the component's
    // lifetime.
    auto& bus = engine::MessageBroker::Default();
    bus.Receive<GetLifeBall>()
        .Subscribe([this](const GetLifeBall& m) { SpawnInPreview(m.TargetPoint.get()); })
        .AddTo(this);
    bus.Receive<RespawnBallLife>()
        .Subscribe([this](const RespawnBallLife&) { SpawnOutPreview(); })
        .AddTo(this);
}

void CheckPointBallSpawner::Start() {
    AdoptCanvasSizeAsReference(engine::Ref<CheckPointBallSpawner>(this), parentCanvasRect,
                               canvasScaler, &_referenceResolution)
        .Forget();
}

void CheckPointBallSpawner::SpawnInPreview(engine::Transform* dummyPoint) {
    // The message comes before the count grows: at 4 the icon for the fifth ball still flies, at 5
    // nothing is shown. An unknown count, -1, passes.
    if (Life() == FULL_LIFE) return;
    BallFlyingEffect* flying = ballFlying.get();
    engine::RectTransform* holder = rect.get();
    BallGraphics* icon = ballLife.get();
    // Before the observer has aimed the effect there is nowhere to land: no icon is made.
    if (!flying || !holder || !icon || !dummyPoint || !flying->CanShowIn()) return;
    ShowFlying(flying);

    engine::Camera* camera = _mainCamera.get();
    if (!camera) camera = engine::Camera::main();
    const engine::Vector3 screen =
        camera ? camera->WorldToScreenPoint(dummyPoint->position()) : engine::Vector3(0.f);
    // The holder moves first because the icon is spawned at the holder's position.
    holder->SetAnchoredPosition(ConvertPixelPositionFromCanvas({screen.x, screen.y}));

    BallGraphics* spawned =
        SimplePool::Spawn(icon, holder->transform()->position(), engine::Quat::identity);
    if (!spawned) return;
    spawned->InitGraphic(_ballGraphic);
    spawned->transform()->SetParent(holder->transform(), true);
    // Comes after the parenting: if the effect cannot fly, it removes the holder's last child,
    // which has to be this icon.
    flying->ShowInEffect();
}

void CheckPointBallSpawner::SpawnOutPreview() {
    // The count has not dropped yet, so spending the last ball reads 1 here and its icon still
    // flies.
    if (Life() == 0) return;
    BallFlyingEffect* flying = ballFlying.get();
    engine::RectTransform* holder = secondRect.get();
    BallGraphics* icon = outBallLife.get();
    if (!flying || !holder || !icon || !flying->CanShowOut()) return;
    ShowFlying(flying);

    // CanShowOut has just confirmed the checkpoint, so the pointer is not null. The icon gets the
    // opposite turn: a checkpoint rotated 30 degrees about an axis gives -30 about the same axis.
    const engine::Quaternion r = glm::inverse(flying->CurrentCheckPoint()->rotation());
    BallGraphics* spawned = SimplePool::Spawn(icon, holder->transform()->position(), r);
    if (!spawned) return;
    spawned->transform()->SetRotation(r);
    spawned->InitGraphic(_ballGraphic);
    spawned->transform()->SetParent(holder->transform(), true);
    flying->ShowOutEffect();
}

engine::Vector2 CheckPointBallSpawner::ConvertPixelPositionFromCanvas(
    engine::Vector2 pixelPosition) const {
    return PixelsToCanvas(pixelPosition, parentCanvasRect.get(), _referenceResolution);
}

// Only the pointer is kept, so the property must outlive its use here. Icons already spawned are
// not redressed; the next one takes the new skin.
void CheckPointBallSpawner::UpdateBallGraphicsProperty(const BallGraphicProperty* property) {
    _ballGraphic = property;
}
