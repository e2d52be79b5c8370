#pragma once
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/SlotList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace engine {

class Camera;
class Light;
class RenderBackend;
class Skybox;
class Material;
class Texture;

// Per-engine list of what takes part in rendering. Components enter on OnEnable and leave on
// OnDisable, so drawing never searches the scene. The backend is the null one on the headless
// host; the window host installs the GL one.
class RenderWorld : public EngineService {
public:
    RenderWorld();
    ~RenderWorld() override;
    static RenderWorld& Get() { return Engine::Get().Service<RenderWorld>(); }
    static RenderWorld* Find() {
        return Engine::Exists() ? Engine::Get().FindService<RenderWorld>() : nullptr;
    }

    std::vector<Camera*> cameras;
    SlotList<MeshRenderer, &MeshRenderer::_worldIndex> renderers;
    std::vector<Light*> lights;
    SlotList<ParticleSystem, &ParticleSystem::_worldIndex> particleSystems;
    std::vector<Skybox*> skyboxes;

    struct Settings {
        Ref<Material> skybox;
        Color ambient{0.42f, 0.46f, 0.55f, 1.f};
        bool fog = true;
        Color fogColor{0.75f, 0.85f, 1.f, 1.f};
        bool fogFromSky = true;
        float fogStart = 60.f;
        float fogEnd = 220.f;
    } settings;

    // O(1) add and remove: renderers come and go with every pooled object.
    void AddRenderer(MeshRenderer* r);
    void RemoveRenderer(MeshRenderer* r);
    void AddParticleSystem(ParticleSystem* p);
    void RemoveParticleSystem(ParticleSystem* p);

    // What a camera draws, before frustum culling: renderers on its culling mask with a mesh
    // and a surface material, less the UI content of canvas models. Appends to out.
    void CameraDrawList(const Camera& c, std::vector<MeshRenderer*>& out);
    // False for renderers a camera never draws (UI content of a canvas model).
    static bool WorldContent(MeshRenderer& r);

    // The first enabled directional light, none without one.
    Light* Sun() const;
    // What a camera clears to: its own Skybox component's material, else the scene's sky.
    Material* SkyFor(const Camera& c) const;
    Camera* current = nullptr;  // the camera being rendered

    // Cameras sorted by depth, refreshed each frame before drawing (stable for equal depth).
    const std::vector<Camera*>& SortedCameras();
    // True when a screen camera (one with no target texture) has a mesh in view whose material
    // shows t. A camera into a texture draws only in such frames: a portal off screen, or a
    // level without one, costs no second pass over the scene.
    bool TextureInView(const Texture& t) const;
    // Texture cameras skipped so far for lack of a viewer; tests read it.
    int64_t textureCamerasSkipped = 0;

    void SetBackend(std::unique_ptr<RenderBackend> b);
    RenderBackend* backend() const { return backend_.get(); }

    // Frames rendered (on either backend); tests read it.
    int64_t framesRendered = 0;

    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        list.push_back(item);
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

private:
    void RenderFrame();
    std::unique_ptr<RenderBackend> backend_;
    std::vector<Camera*> sorted_;
    int hook_ = 0;
};

}  // namespace engine
