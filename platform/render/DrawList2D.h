#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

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

class DrawList2D {
public:
    void Clear() { quads_.clear(); }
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

private:
    std::vector<Quad2D> quads_;  // capacity kept across frames: no allocation at steady state
};

}  // namespace engine
