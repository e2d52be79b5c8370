/*
 * Has the backend free the GPU copy on destruction, provided one was ever uploaded.
 */
#include "platform/render/Texture.h"

#include "platform/render/RenderBackend.h"
#include "platform/render/RenderWorld.h"

namespace engine {

Texture::~Texture() {
    if (glName == 0) return;
    if (RenderWorld* w = RenderWorld::Find())
        if (RenderBackend* b = w->backend()) b->ReleaseTexture(*this);
}

}  // namespace engine
