#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Material;
class Mesh;
class MeshRenderer;
class Transform;

// Draws the mesh renderers of a subtree as a lit 3D model inside its rectangle, in canvas order
// (graphics before it lie under it, graphics after it over it). The model has its own light and
// ambient; the world's light and fog do not touch it, and world cameras do not draw its
// renderers. The canvas-group alpha fades the model as a whole.
class CanvasModel : public Graphic {
public:
    CanvasModel();
    static void Reflect(TypeBuilder<CanvasModel>& t);

    // Whose subtree is drawn; none: this object's own (its children and any renderer on it).
    // The root's own pose is the rectangle's; everything below keeps its local pose.
    Ref<Transform> target;
    // Model units to canvas units; 0 fits the subtree's bounds (after rotation) into the
    // rectangle, centred. With a scale the subtree's origin sits at the rectangle's centre.
    float scale = 0.f;
    // Euler degrees applied to the whole model.
    Vector3 rotation{0.f};
    // The way the model's light travels, in screen space (x right, y up, z into the screen).
    Vector3 lightDirection{0.45f, -0.6f, 0.65f};
    Color lightColor{1.05f, 1.01f, 0.95f, 1.f};
    Color ambientColor{0.46f, 0.49f, 0.57f, 1.f};

    void Populate(UiDrawContext& ctx) override;

    // Results of the last pass (the headless host runs it too).
    Transform* modelRoot() const;
    // Model units to canvas units as used: scale, or the fitted one (0 when nothing to show).
    float appliedScale() const { return _appliedScale; }
    // Screen pixels the model covers (bottom-left origin).
    const Rect& pixelBounds() const { return _pixelBounds; }
    // Mesh renderers drawn as part of the model.
    int meshCount() const { return static_cast<int>(_items.size()); }
    // Mesh units of a drawn renderer to screen pixels (x, y) and pixel depth (z, away from the
    // viewer); identity for an index out of range.
    Matrix4 MeshToPixels(int index) const;

private:
    struct Item {
        MeshRenderer* renderer = nullptr;
        Mesh* mesh = nullptr;
        Material* material = nullptr;
        uint32_t meshVersion = 0;
        Matrix4 local{1.f};  // mesh units to the root's space
        float depth = 0.f;   // pixel depth of its centre, for blending order
    };
    void Collect(Transform* t, const Matrix4& local, bool isRoot);
    void Release(Transform* t);
    bool BoundsUnchanged(const Quaternion& rot) const;
    void MeasureBounds(const Matrix4& rot);

    std::vector<Item> _items;     // this pass
    std::vector<Item> _measured;  // what the cached bounds were measured from
    std::vector<uint32_t> _order;
    Ref<Transform> _claimedRoot;  // whose renderers this model has claimed
    Quaternion _measuredRotation{1, 0, 0, 0};
    bool _hasBounds = false;
    Vector3 _boundsMin{0.f}, _boundsMax{0.f};  // rotated model space
    float _appliedScale = 0.f;
    Rect _pixelBounds;
    Matrix4 _toPixels{1.f};  // rotated model space to pixels
    Matrix4 _rotationMatrix{1.f};
};

}  // namespace engine
