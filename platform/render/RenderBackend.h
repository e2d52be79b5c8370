#pragma once

namespace engine {

class Camera;
class RenderWorld;
class DrawList2D;
class RenderTexture;
class Texture;
class Mesh;

// What draws a frame. The headless host keeps the null backend (state is kept, nothing drawn);
// the window host installs the GL one.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void BeginFrame(RenderWorld&) {}
    virtual void RenderCamera(RenderWorld&, Camera&) {}
    virtual void RenderOverlay(const DrawList2D&) {}
    virtual void EndFrame(RenderWorld&) {}
    // GPU objects whose owner goes away; the null backend has none.
    virtual void ReleaseTexture(Texture&) {}
    virtual void ReleaseRenderTexture(RenderTexture&) {}
    virtual void ReleaseMesh(Mesh&) {}
};

}  // namespace engine
