#pragma once
#include <cstdint>

#include "platform/render/Texture.h"

namespace engine {

// A texture a camera renders into. It can be set as a material texture like any other; its
// pixels live on the GPU only, so the headless host keeps just the size and the created flag.
class RenderTexture : public Texture {
public:
    RenderTexture() = default;
    // depth: bits of the depth buffer (0, 16 or 24).
    RenderTexture(int w, int h, int depth);
    ~RenderTexture() override;

    int depth = 24;

    // Makes the GPU side on the next render; sizes below 1 are clamped to 1.
    bool Create();
    // Frees the GPU side; the texture can be created again.
    void Release();
    bool IsCreated() const { return created_; }

    // Renderer-owned GL names; 0 until made.
    uint32_t glFramebuffer = 0;
    uint32_t glDepth = 0;

private:
    bool created_ = false;
};

}  // namespace engine
