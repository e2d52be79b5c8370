#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

// One ball skin as authored: meshes and materials of the two ball parts, the shop price, the
// preview ball and the decorations. Read-only once loaded.
class BallGraphicProperty {
public:
    static void Reflect(engine::TypeBuilder<BallGraphicProperty>& t) {
        t.Field("name", &BallGraphicProperty::name)
            .Field("price", &BallGraphicProperty::price)
            .Field("preview", &BallGraphicProperty::preview)
            .Field("staticPart", &BallGraphicProperty::staticPart)
            .Field("rollablePart", &BallGraphicProperty::rollablePart)
            .Field("material", &BallGraphicProperty::material)
            .Field("rollableMaterial", &BallGraphicProperty::rollableMaterial)
            .Field("decorateStaticObject", &BallGraphicProperty::decorateStaticObject)
            .Field("decorateRollableObject", &BallGraphicProperty::decorateRollableObject)
            .Field("decorateStaticObjectUI", &BallGraphicProperty::decorateStaticObjectUI)
            .Field("decorateRollableObjectUI", &BallGraphicProperty::decorateRollableObjectUI);
    }

    std::string name;
    int price = 0;
    engine::Ref<engine::GameObject> preview;
    engine::Ref<engine::Mesh> staticPart;
    engine::Ref<engine::Mesh> rollablePart;
    // Goes on the rolling part's renderer.
    engine::Ref<engine::Material> material;
    // Goes on the non-rolling part's renderer, despite the name.
    engine::Ref<engine::Material> rollableMaterial;
    engine::Ref<engine::GameObject> decorateStaticObject;
    engine::Ref<engine::GameObject> decorateRollableObject;
    engine::Ref<engine::GameObject> decorateStaticObjectUI;
    engine::Ref<engine::GameObject> decorateRollableObjectUI;

    const std::string& Name() const { return name; }
    int Price() const { return price; }
    engine::GameObject* Preview() const { return preview.get(); }
    engine::Mesh* StaticPart() const { return staticPart.get(); }
    engine::Mesh* RollablePart() const { return rollablePart.get(); }
    engine::Material* Material() const { return material.get(); }
    engine::Material* RollableMaterial() const { return rollableMaterial.get(); }
    engine::GameObject* DecorateStaticObject() const { return decorateStaticObject.get(); }
    engine::GameObject* DecorateRollableObject() const { return decorateRollableObject.get(); }
    engine::GameObject* DecorateStaticObjectUI() const { return decorateStaticObjectUI.get(); }
    engine::GameObject* DecorateRollableObjectUI() const { return decorateRollableObjectUI.get(); }

    // A ball cannot be drawn without its rolling mesh and the second material.
    bool IsValid() const;
};
