/*
 * Joins and leaves the render world's list with the enabled state, and resolves what a renderer
 * needs for drawing: its material, its mesh filter and whether a canvas has claimed it.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderWorld.h"

namespace engine {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("materials", &MeshRenderer::sharedMaterials)
        .Field("shadowCastingMode", &MeshRenderer::shadowCastingMode)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::SetSharedMaterial(Material* m) {
    if (sharedMaterials.empty())
        sharedMaterials.emplace_back(m);
    else
        sharedMaterials[0] = m;
}

// Clones whatever sits in slot 0 and puts the clone there, so later calls return it. If another
// material is set afterwards, the next call clones that one and destroys the earlier copy, ending
// pointers to it.
Material* MeshRenderer::material() {
    Material* shared = sharedMaterial();
    if (_instance && shared == _instance.get()) return _instance.get();
    if (!shared) return nullptr;
    _instance = shared->Clone();
    sharedMaterials[0] = _instance.get();
    return _instance.get();
}

// Only a hit is cached; without a filter the object is searched again on each call.
MeshFilter* MeshRenderer::filter() {
    if (MeshFilter* f = _filter.get()) return f;
    _filter = gameObject() ? gameObject()->GetComponent<MeshFilter>() : nullptr;
    return _filter.get();
}

bool MeshRenderer::onCanvas() const {
    if (!_canvasRoot.WasSet()) return false;  // the common case: one pointer test
    Transform* root = _canvasRoot.get();
    // The ancestry is tested on each call, so moving the renderer out from under the root ends the
    // claim's effect without a release.
    return root && _canvasOwner && transform()->IsChildOf(root);
}

void MeshRenderer::OnEnable() {
    RenderWorld::Get().AddRenderer(this);
}
void MeshRenderer::OnDisable() {
    if (RenderWorld* w = RenderWorld::Find()) w->RemoveRenderer(this);
}

}  // namespace engine
