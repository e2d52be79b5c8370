/*
 * Keeps a list of renderer pointers that it does not own and, through an engine hook, passes each
 * one the shared overlay list to draw into.
 */
#include "platform/anim/SkeletonSystem.h"

#include <algorithm>

#include "platform/anim/SkeletonRenderer.h"
#include "platform/render/Overlay2D.h"

namespace engine {

SkeletonSystem::SkeletonSystem() {
    _hook = Engine::Get().AddHook(
        Phase::AfterLateUpdate, [this] { Draw(); }, HOOK_ORDER);
}

SkeletonSystem::~SkeletonSystem() {
    if (Engine::Exists()) Engine::Get().RemoveHook(_hook);
}

void SkeletonSystem::Add(SkeletonRenderer* r) {
    // A repeated Add is ignored, so a renderer is drawn once per pass and one Remove is enough.
    if (std::find(_renderers.begin(), _renderers.end(), r) == _renderers.end())
        _renderers.push_back(r);
}

void SkeletonSystem::Remove(SkeletonRenderer* r) {
    auto it = std::find(_renderers.begin(), _renderers.end(), r);
    if (it != _renderers.end()) _renderers.erase(it);
}

void SkeletonSystem::Draw() {
    if (_renderers.empty()) return;
    DrawList2D& list = Overlay2D::List();
    for (SkeletonRenderer* r : _renderers)
        r->Draw(list);
}

}  // namespace engine
