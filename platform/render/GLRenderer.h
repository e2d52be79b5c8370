#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/GLUniforms.h"
#include "platform/render/RenderBackend.h"

namespace engine {

class Material;
class MeshRenderer;
class Light;
class ParticleSystem;
struct Model2D;
struct Quad2D;

// The OpenGL 3.3 core backend: a sun shadow map, lit and unlit surfaces with distance fog,
// gradient and six-sided skies, billboard particles, render textures and the 2D overlay.
// Needs the window host's context current while it lives. Buffers are kept across frames, so a
// steady scene draws without allocating.
class GLRenderer : public RenderBackend {
public:
    GLRenderer();
    ~GLRenderer() override;

    void BeginFrame(RenderWorld& w) override;
    void RenderCamera(RenderWorld& w, Camera& c) override;
    void RenderOverlay(const DrawList2D& list) override;
    void EndFrame(RenderWorld& w) override;
    void ReleaseTexture(Texture& t) override;
    void ReleaseRenderTexture(RenderTexture& t) override;
    void ReleaseMesh(Mesh& m) override;

    // Size of the default framebuffer (the window's drawable).
    void SetScreenSize(int w, int h) {
        screenW_ = w;
        screenH_ = h;
    }
    int drawCallsLastFrame() const { return drawCalls_; }
    // 1024 texels over the sun's shadowed square (72 m across in play) is ~7 cm a texel, under
    // the 3x3 filter; 16 depth bits resolve far finer than the shadow bias.
    static constexpr int SHADOW_MAP_SIZE = 1024;
    // Compiles and links one program; throws with the driver's log when a stage or the link
    // fails, leaving no shader or program object behind.
    static uint32_t CompileProgram(const char* vs, const char* fs, const char* name);

private:
    struct Program {
        uint32_t id = 0;
        int loc[gl::U_COUNT] = {};
    };
    struct DrawItem {
        MeshRenderer* renderer;
        Mesh* mesh;
        Material* material;
        Matrix4 model;
        float distance;
    };
    void BuildPrograms();
    void Upload(Mesh& m);
    uint32_t TextureName(Texture* t);
    // Brings back the CPU copy of a texture uploaded without one, before its GPU copy goes.
    void ReadBack(Texture& t);
    void EnsureTarget(RenderTexture& rt);
    uint32_t SkyCubemap(Material& m);
    void RenderShadowMap(RenderWorld& w, Camera& c, Light& sun);
    void DrawSky(Camera& c, Material* sky, const Matrix4& viewProj);
    void DrawParticles(RenderWorld& w, Camera& c, const Matrix4& viewProj);
    void CollectDraws(RenderWorld& w, Camera& c, const Matrix4& viewProj);
    void DrawOverlayQuads(const std::vector<Quad2D>& quads, size_t from, size_t to);
    void DrawOverlayModel(const DrawList2D& list, const Model2D& m);
    void BeginOverlayQuads();

    Program lit_, shadow_, sky_, particle_, overlay_;
    uint32_t shadowFbo_ = 0, shadowTex_ = 0;
    uint32_t emptyVao_ = 0;
    uint32_t dynVao_ = 0, dynVbo_ = 0;  // particles and the overlay
    uint32_t whiteTex_ = 0, dotTex_ = 0;
    Matrix4 lightViewProj_{1.f};
    bool shadowReady_ = false;
    bool texStorage_ = false;  // glTexStorage2D: a whole mip chain in one allocation
    int screenW_ = 0, screenH_ = 0;
    int drawCalls_ = 0;
    std::vector<DrawItem> opaque_, transparent_;
    std::vector<MeshRenderer*> cameraList_;
    std::vector<float> dynVerts_;
    std::vector<Ref<Texture>> uploadedTextures_;
    std::vector<Ref<Mesh>> uploadedMeshes_;
    struct Cube {
        Ref<Material> material;
        uint32_t name = 0;
        uint32_t versions = 0;
    };
    std::vector<Cube> cubes_;
};

}  // namespace engine
