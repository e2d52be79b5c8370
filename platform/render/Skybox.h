#pragma once
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace engine {

template <class T>
class TypeBuilder;

// A camera's own sky, overriding the scene's RenderSettings sky for that camera.
class Skybox : public Component {
public:
    static void Reflect(TypeBuilder<Skybox>& t);
    bool IsBehaviour() const override { return false; }

    Ref<Material> material;
    void SetMaterial(Material* m) { material = m; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
