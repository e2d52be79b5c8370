/*
 * Decides, once per frame, which cameras draw and in what order, and passes each to the backend.
 * Components put themselves in the public lists; the render hook runs RenderFrame, which sorts the
 * cameras, skips texture cameras nobody is looking at, and then draws the overlay. CameraDrawList,
 * Sun and SkyFor answer questions about one camera or the scene from the same lists. The lists
 * hold raw pointers, so a component must leave its list before it is destroyed.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Overlay2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Skybox.h"

namespace engine {

RenderWorld::RenderWorld() : backend_(std::make_unique<RenderBackend>()) {
    cameras.reserve(8);
    sorted_.reserve(8);
    renderers.reserve(512);
    PrimitiveMeshes::RegisterAll();
    // Late among the render hooks, so the UI has filled the overlay before it is drawn.
    hook_ = Engine::Get().AddHook(
        Phase::Render, [this] { RenderFrame(); }, 1000);
}

// The hook's lambda captures this, so it has to be removed before the object goes, unless the
// engine has gone already.
RenderWorld::~RenderWorld() {
    if (Engine::Exists()) Engine::Get().RemoveHook(hook_);
    backend_.reset();
}

// Null installs the base RenderBackend, so backend_ is never null and RenderFrame can use it
// unchecked.
void RenderWorld::SetBackend(std::unique_ptr<RenderBackend> b) {
    backend_ = b ? std::move(b) : std::make_unique<RenderBackend>();
}

void RenderWorld::AddRenderer(MeshRenderer* r) {
    renderers.Add(r);
}

void RenderWorld::RemoveRenderer(MeshRenderer* r) {
    renderers.Remove(r);
}

void RenderWorld::AddParticleSystem(ParticleSystem* p) {
    particleSystems.Add(p);
}

void RenderWorld::RemoveParticleSystem(ParticleSystem* p) {
    particleSystems.Remove(p);
}

bool RenderWorld::WorldContent(MeshRenderer& r) {
    return !r.onCanvas();
}

void RenderWorld::CameraDrawList(const Camera& c, std::vector<MeshRenderer*>& out) {
    for (MeshRenderer* r : renderers) {
        GameObject* go = r->gameObject();
        // Layer n is bit n of the mask: layer 3 tests bit 8. The & 31 keeps the shift within an
        // int.
        if (!(c.cullingMask & (1 << (go->layer() & 31)))) continue;
        MeshFilter* f = r->filter();
        Mesh* mesh = f ? f->mesh() : nullptr;
        Material* mat = r->sharedMaterial();
        if (!mesh || !mat || mesh->triangles.empty()) continue;
        // Sky materials are not surfaces; SkyFor supplies them separately.
        if (mat->shader == MaterialShader::SkyGradient ||
            mat->shader == MaterialShader::SkySixSided)
            continue;
        if (!WorldContent(*r)) continue;
        out.push_back(r);
    }
}

Light* RenderWorld::Sun() const {
    for (Light* l : lights)
        if (l->type == LightType::Directional) return l;
    return nullptr;
}

Material* RenderWorld::SkyFor(const Camera& c) const {
    for (Skybox* s : skyboxes)
        if (s->gameObject() == c.gameObject()) return s->material.get();
    return settings.skybox.get();
}

// The returned reference is to sorted_, which the next call overwrites.
const std::vector<Camera*>& RenderWorld::SortedCameras() {
    // Cameras drawing into textures go first, so a screen camera showing one sees this frame.
    auto before = [](const Camera* a, const Camera* b) {
        // The target outranks depth: a texture camera at depth 5 still comes before a screen
        // camera at depth -1.
        bool ta = static_cast<bool>(a->targetTexture), tb = static_cast<bool>(b->targetTexture);
        if (ta != tb) return ta;
        return a->depth < b->depth;
    };
    // An insertion sort in the kept buffer: stable like std::stable_sort, which takes a fresh
    // buffer from the heap on every call, and quick for the few cameras of a scene.
    sorted_.assign(cameras.begin(), cameras.end());
    for (size_t i = 1; i < sorted_.size(); ++i) {
        Camera* c = sorted_[i];
        size_t j = i;
        // Only a strictly earlier camera moves past another, which keeps equal depths in list
        // order.
        for (; j > 0 && before(c, sorted_[j - 1]); --j)
            sorted_[j] = sorted_[j - 1];
        sorted_[j] = c;
    }
    return sorted_;
}

// Cameras that draw into textures do not count as viewers, so a texture seen only through another
// texture camera gives false.
bool RenderWorld::TextureInView(const Texture& t) const {
    for (MeshRenderer* r : renderers) {
        Material* mat = r->sharedMaterial();
        if (!mat || mat->mainTexture.get() != &t || !WorldContent(*r)) continue;
        MeshFilter* f = r->filter();
        Mesh* mesh = f ? f->mesh() : nullptr;
        if (!mesh || mesh->triangles.empty()) continue;
        const Matrix4 model = r->transform()->localToWorldMatrix();
        const Vector3 centre = Vector3(model * Vector4(mesh->boundsCenter(), 1.f));
        const float scale =
            std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                      glm::length(Vector3(model[2]))});
        // The sphere must enclose the mesh under any rotation, so it takes the longest axis scale:
        // extents of 0.5 on each axis at scale 2 give about 0.87 * 2 = 1.73. It may overestimate,
        // which costs an extra pass but hides nothing.
        const float radius = glm::length(mesh->boundsExtents()) * scale;
        const int layerBit = 1 << (r->gameObject()->layer() & 31);
        for (const Camera* c : cameras) {
            if (c->targetTexture || !(c->cullingMask & layerBit)) continue;
            const Frustum view =
                Frustum::FromViewProj(c->projectionMatrix() * c->worldToCameraMatrix());
            if (view.SphereVisible(centre, radius)) return true;
        }
    }
    return false;
}

void RenderWorld::RenderFrame() {
    // Nothing thrown while drawing may reach the frame loop.
    try {
        RenderBackend& b = *backend_;
        b.BeginFrame(*this);
        for (Camera* c : SortedCameras()) {
            // A skipped camera leaves its texture undrawn this frame.
            if (RenderTexture* rt = c->targetTexture.get(); rt && !TextureInView(*rt)) {
                ++textureCamerasSkipped;
                continue;
            }
            current = c;
            b.RenderCamera(*this, *c);
        }
        current = nullptr;
        if (Overlay2D* o = Engine::Get().FindService<Overlay2D>()) b.RenderOverlay(o->list);
        b.EndFrame(*this);
        ++framesRendered;
    } catch (const std::exception& e) {
        // EndFrame and the frame count are skipped on this path, but current must not keep
        // pointing at a camera.
        current = nullptr;
        Debug::LogError(std::string("rendering failed: ") + e.what());
    }
}

}  // namespace engine
