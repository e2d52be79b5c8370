/*
 * Steps a skeleton's animation state on each Update and draws its sprite as one rotated quad.
 * Enabling registers the component with SkeletonSystem, and disabling or destroying it takes it
 * out again. Draw gets the resting rectangle from the subclass's ScreenRect and applies the pose
 * to it.
 */
#include "platform/anim/SkeletonRenderer.h"

#include <cmath>

#include "platform/anim/SkeletonSystem.h"
#include "platform/core/Engine.h"

namespace engine {

void SkeletonRenderer::Reflect(TypeBuilder<SkeletonRenderer>& t) {
    t.Field("skeletonData", &SkeletonRenderer::skeletonData)
        .Field("startingAnimation", &SkeletonRenderer::startingAnimation)
        .Field("startingLoop", &SkeletonRenderer::startingLoop)
        .Field("timeScale", &SkeletonRenderer::timeScale)
        .Field("unscaledTime", &SkeletonRenderer::unscaledTime)
        .Field("color", &SkeletonRenderer::color);
}

SkeletonRenderer::~SkeletonRenderer() {
    if (auto* sys = SkeletonSystem::Find()) sys->Remove(this);
}

void SkeletonRenderer::Awake() {
    // The data goes in first, because SetAnimation looks the name up in it and would otherwise log
    // an error and leave the track empty.
    _state.SetData(skeletonData.get());
    if (!startingAnimation.empty()) _state.SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonRenderer::OnEnable() {
    SkeletonSystem::Get().Add(this);
}

void SkeletonRenderer::OnDisable() {
    if (auto* sys = SkeletonSystem::Find()) sys->Remove(this);
}

void SkeletonRenderer::Update() {
    // Data swapped in code after waking is picked up here.
    if (_state.data() != skeletonData.get()) _state.SetData(skeletonData.get());
    Engine& e = Engine::Get();
    // Multiplies with the state's own timeScale, so 0.5 in both plays at a quarter of the speed.
    float ts = std::isfinite(timeScale) && timeScale > 0.f ? timeScale : 0.f;
    _state.Update((unscaledTime ? e.unscaledDeltaTime() : e.deltaTime()) * ts);
}

void SkeletonRenderer::Draw(DrawList2D& list) const {
    SkeletonData* d = skeletonData.get();
    if (!d) return;
    Vector2 centre, size;
    if (!ScreenRect(centre, size)) return;
    const SkeletonPose pose = _state.Pose();
    size *= pose.scale;
    // Also stops a NaN size. A Pop of amplitude 1 has scale 0 at its very start, so nothing is
    // drawn at that moment.
    if (!(size.x > 0.f) || !(size.y > 0.f)) return;
    centre += pose.offset * size;
    const float r = pose.rotation * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    // Half the width and half the height as vectors turned by r: (w/2, 0) and (0, h/2) at 0
    // degrees, (0, w/2) and (-h/2, 0) at 90.
    const Vector2 hx{c * size.x * 0.5f, s * size.x * 0.5f};
    const Vector2 hy{-s * size.y * 0.5f, c * size.y * 0.5f};
    Quad2D q;
    q.corners[0] = centre - hx - hy;
    q.corners[1] = centre - hx + hy;
    q.corners[2] = centre + hx + hy;
    q.corners[3] = centre + hx - hy;
    q.uv[0] = {0, 1};
    q.uv[1] = {0, 0};
    q.uv[2] = {1, 0};
    q.uv[3] = {1, 1};
    q.color = d->color * color;
    q.color.a *= pose.alpha;
    q.texture = d->texture.get();
    list.Add(q);
}

}  // namespace engine
