/*
 * Creates a render texture for the second camera and hands it to the portal material.
 */
#include "gameplay/levels/PortalCamera.h"

#include "platform/core/Application.h"

void PortalCamera::Reflect(engine::TypeBuilder<PortalCamera>& t) {
    t.Field("secondCamera", &PortalCamera::secondCamera)
        .Field("portalMaterial", &PortalCamera::portalMaterial);
}

void PortalCamera::Awake() {
    engine::Camera* camera = secondCamera.get();
    if (!camera) return;
    // The texture the camera held so far is released before its reference is replaced.
    if (engine::RenderTexture* old = camera->targetTexture.get()) old->Release();
    // Sized once from the screen; a later resolution change does not resize it.
    _texture = std::make_unique<engine::RenderTexture>(engine::Screen::width(),
                                                       engine::Screen::height(), DEPTH_BITS);
    _texture->bilinear = true;
    targetTexture = _texture.get();
    camera->targetTexture = _texture.get();
    if (engine::Material* material = portalMaterial.get())
        material->SetTexture("_MainTex", _texture.get());
}
