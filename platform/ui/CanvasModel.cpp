/*
 * Draws a subtree's meshes as a 3D model inside a canvas rectangle. Each Populate pass claims and
 * collects the renderers, measures their rotated bounds if something changed, and picks a scale.
 * It then builds the matrix from rotated model space to pixels and, when drawing is on, emits the
 * meshes far to near. The items, matrices and pixel bounds stay behind as the results that the
 * public getters read.
 */
#include "platform/ui/CanvasModel.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// Scale applies first, then rotation, then translation.
Matrix4 LocalMatrix(const Transform* t) {
    Matrix4 m = glm::translate(Matrix4(1.f), t->localPosition());
    m *= glm::mat4_cast(t->localRotation());
    return glm::scale(m, t->localScale());
}

bool IsSky(const Material* m) {
    return m->shader == MaterialShader::SkyGradient || m->shader == MaterialShader::SkySixSided;
}
}  // namespace

CanvasModel::CanvasModel() {
    // Icons and previews: a drag across them still reaches whatever is below.
    raycastTarget = false;
}

void CanvasModel::Reflect(TypeBuilder<CanvasModel>& t) {
    t.Field("target", &CanvasModel::target)
        .Field("scale", &CanvasModel::scale)
        .Field("rotation", &CanvasModel::rotation)
        .Field("lightDirection", &CanvasModel::lightDirection)
        .Field("lightColor", &CanvasModel::lightColor)
        .Field("ambientColor", &CanvasModel::ambientColor);
}

Transform* CanvasModel::modelRoot() const {
    if (Transform* t = target.get()) return t;
    return gameObject() ? gameObject()->transform() : nullptr;
}

// Uses the same chain as the draw code: mesh to root space, then the model's rotation, then
// pixels.
Matrix4 CanvasModel::MeshToPixels(int index) const {
    if (index < 0 || index >= meshCount()) return Matrix4(1.f);
    return _toPixels * _rotationMatrix * _items[static_cast<size_t>(index)].local;
}

// Each level multiplies its pose onto local, so an item's matrix leads straight to root space. The
// root enters with the identity, which leaves its own pose out. An inactive object ends the walk
// for its whole subtree.
void CanvasModel::Collect(Transform* t, const Matrix4& local, bool isRoot) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    if (!isRoot) {
        // UI nodes below are drawn by the canvas pass; a nested model draws its own subtree.
        if (RectTransform::Of(go)) return;
        if (go->GetComponent<CanvasModel>()) return;
    }
    if (MeshRenderer* r = go->GetComponent<MeshRenderer>()) {
        // Claimed even while disabled, so enabling it later never flashes it into the world.
        r->ClaimForCanvas(this, modelRoot());
        MeshFilter* f = r->enabled() ? r->filter() : nullptr;
        Mesh* mesh = f ? f->mesh() : nullptr;
        Material* mat = r->sharedMaterial();
        if (mesh && mat && !mesh->triangles.empty() && !mesh->vertices.empty() && !IsSky(mat)) {
            Item& item = _items.emplace_back();
            item.renderer = r;
            item.mesh = mesh;
            item.material = mat;
            item.meshVersion = mesh->version;
            item.local = local;
        }
    }
    const auto& children = t->children();
    for (size_t i = 0; i < children.size(); ++i)
        Collect(children[i], local * LocalMatrix(children[i]), false);
}

// Visits children that Collect would skip, such as inactive ones, because they may have been
// claimed in an earlier pass while they were active.
void CanvasModel::Release(Transform* t) {
    if (MeshRenderer* r = t->gameObject()->GetComponent<MeshRenderer>()) r->ReleaseFromCanvas(this);
    for (Transform* child : t->children())
        Release(child);
}

// Compares everything the bounds depend on: rotation, mesh, mesh version and local matrix.
// Materials are left out since they do not move vertices. An edited mesh is noticed only if its
// version changes.
bool CanvasModel::BoundsUnchanged(const Quaternion& rot) const {
    if (!_hasBounds || rot != _measuredRotation || _measured.size() != _items.size()) return false;
    for (size_t i = 0; i < _items.size(); ++i) {
        const Item& a = _items[i];
        const Item& b = _measured[i];
        if (a.mesh != b.mesh || a.meshVersion != b.meshVersion || a.local != b.local) return false;
    }
    return true;
}

void CanvasModel::MeasureBounds(const Matrix4& rot) {
    // The vertices themselves, not their boxes: a tilted sphere still fits edge to edge.
    Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Item& item : _items) {
        const Matrix4 m = rot * item.local;
        for (const Vector3& v : item.mesh->vertices) {
            Vector3 p = Vector3(m * Vector4(v, 1.f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    bool finite = std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(lo.z) &&
                  std::isfinite(hi.x) && std::isfinite(hi.y) && std::isfinite(hi.z);
    // With no items lo keeps its huge starting value and stays above hi; a vertex that overflows
    // to infinity fails the finite test. Either way there are no bounds and nothing is drawn.
    _hasBounds = !_items.empty() && finite && lo.x <= hi.x;
    _boundsMin = _hasBounds ? lo : Vector3(0.f);
    _boundsMax = _hasBounds ? hi : Vector3(0.f);
    _measured = _items;  // same capacity from the second measure on
}

void CanvasModel::Populate(UiDrawContext& ctx) {
    _items.clear();
    // Reset up front, so a pass that stops early does not report the previous pass's scale or
    // rectangle.
    _appliedScale = 0.f;
    _pixelBounds = Rect{};
    Transform* root = modelRoot();
    // The old subtree is released before Collect claims the new one. If the two overlap, releasing
    // later would undo the fresh claims.
    if (!(_claimedRoot == root)) {
        // Turned to another subtree: the old one goes back to the world.
        if (Transform* old = _claimedRoot.get()) Release(old);
        _claimedRoot = root;
    }
    if (!root) return;
    Collect(root, Matrix4(1.f), true);

    const bool finiteEuler =
        std::isfinite(rotation.x) && std::isfinite(rotation.y) && std::isfinite(rotation.z);
    // One component that is not finite drops the whole rotation, which keeps NaN out of the
    // matrices and the bounds.
    const Vector3 euler = finiteEuler ? rotation : Vector3(0.f);
    const Quaternion rot = Quat::Euler(euler);
    _rotationMatrix = glm::mat4_cast(rot);
    // Measuring walks every vertex, so a model that stands still reuses its cached bounds.
    if (!BoundsUnchanged(rot)) {
        _measuredRotation = rot;
        MeasureBounds(_rotationMatrix);
    }
    if (_items.empty() || !_hasBounds) return;

    const Rect& r = ctx.rect;
    const Vector3 size = _boundsMax - _boundsMin;
    Vector3 offset(0.f);
    if (scale > 0.f && std::isfinite(scale)) {
        _appliedScale = scale;
    } else {
        constexpr float EPS = 1e-6f;
        // The tighter axis decides: bounds 2 wide and 4 high in a 100 by 100 rectangle allow 50
        // and 25, so the scale is 25. An axis with almost no extent is left out to avoid a huge
        // quotient; if both are flat, fit stays infinite and the scale becomes 0. Depth plays no
        // part.
        float fit = std::numeric_limits<float>::infinity();
        if (size.x > EPS) fit = std::min(fit, std::max(r.width, 0.f) / size.x);
        if (size.y > EPS) fit = std::min(fit, std::max(r.height, 0.f) / size.y);
        _appliedScale = std::isfinite(fit) ? fit : 0.f;
        // Brings the middle of the bounds to the origin, which _toPixels then places at the
        // rectangle's centre.
        offset = -(_boundsMin + _boundsMax) * 0.5f;
    }
    if (_appliedScale <= 0.f) return;

    // The canvas maps the rectangle into pixels in x and y only (its z scale stays 1); give the
    // model a depth scale to match, so it keeps its shape and its normals.
    const Matrix4& w = ctx.world;
    // The square root of the area factor is the mean scale of the two axes: 2 by 8 gives an area
    // of 16 and a depth scale of 4. The absolute value keeps it positive for a mirrored canvas.
    const float zs = std::sqrt(std::fabs(w[0][0] * w[1][1] - w[0][1] * w[1][0]));
    if (!(zs > 1e-6f) || !std::isfinite(zs)) return;  // a panel scaled to nothing
    Matrix4 flat(1.f);
    // These are columns, as glm stores them: the x and y axes, the depth axis, then the
    // translation.
    flat[0] = Vector4(w[0][0], w[0][1], 0.f, 0.f);
    flat[1] = Vector4(w[1][0], w[1][1], 0.f, 0.f);
    flat[2] = Vector4(0.f, 0.f, zs, 0.f);
    flat[3] = Vector4(w[3][0], w[3][1], 0.f, 1.f);
    const Vector3 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.f);
    // Read from right to left: centre the bounds if fitted, scale, move to the rectangle's centre,
    // then map to pixels.
    _toPixels = flat * glm::translate(Matrix4(1.f), centre) *
                glm::scale(Matrix4(1.f), Vector3(_appliedScale)) *
                glm::translate(Matrix4(1.f), offset);

    Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick the corner: 5 is max x, min y, max z. All eight are needed
        // because a rotated canvas can make any of them the outermost.
        Vector3 c((i & 1) ? _boundsMax.x : _boundsMin.x, (i & 2) ? _boundsMax.y : _boundsMin.y,
                  (i & 4) ? _boundsMax.z : _boundsMin.z);
        Vector3 p = Vector3(_toPixels * Vector4(c, 1.f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    _pixelBounds = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};

    const Color tint = DrawColor(ctx.groupAlpha);
    // The scale and pixel bounds are ready by now, so a pass without drawing still reports them.
    // The negated test also rejects a NaN alpha.
    if (!ctx.draw || !ctx.list || !(tint.a > 0.002f)) return;

    const Matrix4 meshBase = _toPixels * _rotationMatrix;
    _order.clear();
    for (size_t i = 0; i < _items.size(); ++i) {
        Item& item = _items[i];
        Vector4 c = meshBase * item.local * Vector4(item.mesh->boundsCenter(), 1.f);
        item.depth = c.z;
        _order.push_back(static_cast<uint32_t>(i));
    }
    // Far to near, so see-through parts blend over what is behind them; insertion sort: a few
    // meshes and no allocation.
    for (size_t i = 1; i < _order.size(); ++i) {
        uint32_t k = _order[i];
        size_t j = i;
        // The strict comparison keeps meshes of equal depth in the order they were collected.
        // Depths 5, 9 and 7 give the order 1, 2, 0.
        while (j > 0 && _items[_order[j - 1]].depth < _items[k].depth) {
            _order[j] = _order[j - 1];
            --j;
        }
        _order[j] = k;
    }

    Model2D& m = ctx.list->BeginModel();
    m.pixelBounds = _pixelBounds;
    // Depth grows away from the viewer, so the smallest corner z is the near end.
    m.nearZ = lo.z;
    m.farZ = hi.z;
    m.lightDirection = lightDirection;
    m.lightColor = lightColor;
    m.ambientColor = ambientColor;
    m.tint = tint;
    for (uint32_t k : _order) {
        const Item& item = _items[k];
        ctx.list->AddModelMesh(ModelMesh2D{item.mesh, item.material, meshBase * item.local});
    }
}

}  // namespace engine
