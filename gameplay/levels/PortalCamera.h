#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

// Shows what the second camera sees on the portal's surface, through a screen-sized texture.
class PortalCamera : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PortalCamera>& t);

    engine::Ref<engine::Camera> secondCamera;
    engine::Ref<engine::Material> portalMaterial;
    engine::Ref<engine::RenderTexture> targetTexture;

    void Awake() override;

    static constexpr int DEPTH_BITS = 24;

private:
    // Made once at creation and kept for the component's life.
    std::unique_ptr<engine::RenderTexture> _texture;
};
