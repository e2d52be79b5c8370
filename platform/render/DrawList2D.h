#pragma once
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Math.h"

namespace engine {

class Material;
class Mesh;
class Texture;

// Screen-space quads the UI emits each frame and the renderer draws over the 3D view, in order.
// Coordinates are pixels with (0, 0) at the bottom-left of the screen, as UI layout uses.
struct Quad2D {
    Vector2 corners[4];  // bottom-left, top-left, top-right, bottom-right
    Vector2 uv[4];       // same order; ignored without a texture
    Color color{1.f};
    Texture* texture = nullptr;  // none: a flat colour
    bool alphaMask = false;      // texture is a glyph atlas: use its alpha only, tinted by color
};

// One mesh of a canvas model: its matrix maps mesh units to screen pixels (x, y) and a pixel
// depth (z, into the screen).
struct ModelMesh2D {
    Mesh* mesh = nullptr;
    Material* material = nullptr;
    Matrix4 model{1.f};
};

// A lit 3D model drawn between quads: every quad added before it lies under it, every later one
// over it. It has its own depth range and light; the world's light and fog do not apply.
struct Model2D {
    size_t quadIndex = 0;  // quads [0, quadIndex) are drawn before the model
    uint32_t firstMesh = 0, meshCount = 0;
    Rect pixelBounds;               // screen area the model covers: its depth is cleared there
    float nearZ = 0.f, farZ = 1.f;  // pixel depths of the model's front and back
    Vector3 lightDirection{0.f, 0.f, 1.f};  // the way the light travels, in pixel space
    Color lightColor{1.f};
    Color ambientColor{0.4f, 0.4f, 0.4f, 1.f};
    Color tint{1.f};  // multiplies every material's colour; its alpha fades the whole model

    // Pixels of a screen of this size to clip space, the model's depth filling the depth range.
    Matrix4 Projection(float screenWidth, float screenHeight) const {
        float pad = 1.f + (farZ - nearZ) * 0.01f;
        return glm::orthoLH_NO(0.f, screenWidth, 0.f, screenHeight, nearZ - pad, farZ + pad);
    }
};

class DrawList2D {
public:
    void Clear() {
        quads_.clear();
        models_.clear();
        modelMeshes_.clear();
    }
    void Add(const Quad2D& q) { quads_.push_back(q); }
    void AddRect(float x, float y, float w, float h, const Color& c, Texture* tex = nullptr,
                 Vector4 uvRect = {0, 0, 1, 1}, bool alphaMask = false) {
        Quad2D q;
        q.corners[0] = {x, y};
        q.corners[1] = {x, y + h};
        q.corners[2] = {x + w, y + h};
        q.corners[3] = {x + w, y};
        q.uv[0] = {uvRect.x, uvRect.y + uvRect.w};
        q.uv[1] = {uvRect.x, uvRect.y};
        q.uv[2] = {uvRect.x + uvRect.z, uvRect.y};
        q.uv[3] = {uvRect.x + uvRect.z, uvRect.y + uvRect.w};
        q.color = c;
        q.texture = tex;
        q.alphaMask = alphaMask;
        quads_.push_back(q);
    }
    const std::vector<Quad2D>& quads() const { return quads_; }

    // Starts a model after the quads added so far; its meshes follow with AddModelMesh.
    Model2D& BeginModel() {
        Model2D& m = models_.emplace_back();
        m.quadIndex = quads_.size();
        m.firstMesh = static_cast<uint32_t>(modelMeshes_.size());
        return m;
    }
    void AddModelMesh(const ModelMesh2D& mesh) {
        modelMeshes_.push_back(mesh);
        if (!models_.empty()) ++models_.back().meshCount;
    }
    const std::vector<Model2D>& models() const { return models_; }
    const std::vector<ModelMesh2D>& modelMeshes() const { return modelMeshes_; }

private:
    // Capacity kept across frames: no allocation at steady state.
    std::vector<Quad2D> quads_;
    std::vector<Model2D> models_;
    std::vector<ModelMesh2D> modelMeshes_;
};

}  // namespace engine
