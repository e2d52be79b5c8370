/*
 * Keeps a render target's size and created flag; its GL objects belong to the backend and are
 * freed through it on release or destruction.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>

#include "platform/render/RenderBackend.h"
#include "platform/render/RenderWorld.h"

namespace engine {

RenderTexture::RenderTexture(int w, int h, int depthBits) : depth(depthBits) {
    width = std::max(w, 1);
    height = std::max(h, 1);
    bilinear = true;
}

RenderTexture::~RenderTexture() {
    Release();
}

bool RenderTexture::Create() {
    width = std::max(width, 1);
    height = std::max(height, 1);
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    if (glFramebuffer || glName) {
        if (RenderWorld* w = RenderWorld::Find())
            if (RenderBackend* b = w->backend()) b->ReleaseRenderTexture(*this);
    }
    // With glName zeroed, ~Texture, which runs after this destructor, does not release it a second
    // time.
    glFramebuffer = glDepth = glName = 0;
    created_ = false;
}

}  // namespace engine
