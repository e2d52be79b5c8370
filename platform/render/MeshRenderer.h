#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"

namespace engine {

class MeshFilter;
template <class T>
class TypeBuilder;

enum class ShadowCastingMode { Off, On };

// Draws its object's MeshFilter mesh with its materials (one per sub-mesh; our meshes have one,
// so the first is used). Enabled state is the component's.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    ~MeshRenderer() override;
    static void Reflect(TypeBuilder<MeshRenderer>& t);
    bool IsBehaviour() const override { return false; }

    std::vector<Ref<Material>> sharedMaterials;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    Material* sharedMaterial() const {
        return sharedMaterials.empty() ? nullptr : sharedMaterials[0].get();
    }
    void SetSharedMaterial(Material* m);
    // This renderer's own copy of its material, made on first use, so a change to it leaves
    // other renderers alone.
    Material* material();
    void SetMaterial(Material* m) { SetSharedMaterial(m); }
    std::vector<Ref<Material>>& materials() { return sharedMaterials; }
    void SetMaterials(const std::vector<Ref<Material>>& m) { sharedMaterials = m; }

    void OnEnable() override;
    void OnDisable() override;

    // The filter on the same object, found once per frame at most (cached on first draw).
    MeshFilter* filter();

    int32_t _worldIndex = -1;  // slot in the render world's list

    // A canvas model that draws this renderer as UI content claims it; world cameras and the
    // shadow map skip it while the model lives and the renderer stays under the model's root.
    void ClaimForCanvas(Component* owner, Transform* root) {
        if (!(_canvasOwner == owner)) _canvasOwner = owner;
        if (!(_canvasRoot == root)) _canvasRoot = root;
    }
    // Undoes owner's claim (a model that turned to another subtree).
    void ReleaseFromCanvas(const Component* owner) {
        if (_canvasOwner.get() != owner) return;
        _canvasOwner.Reset();
        _canvasRoot.Reset();
    }
    bool onCanvas() const;

private:
    std::unique_ptr<Material> _instance;
    Ref<MeshFilter> _filter;
    Ref<Component> _canvasOwner;
    Ref<Transform> _canvasRoot;
};

}  // namespace engine
