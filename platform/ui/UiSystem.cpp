/*
 * Lays out and draws the root canvases once per frame after late update, and answers pointer
 * queries from the result. LayoutNow sorts the canvases and walks each tree through Visit, which
 * passes matrix, alpha and group flags down from parent to child and appends hit quads in draw
 * order. Raycast reads that list backwards, so its answers reflect the last layout, not transforms
 * moved since.
 */
#include "platform/ui/UiSystem.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Overlay2D.h"
#include "platform/render/WindowHost.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/QuadHit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine {

namespace {
// Scale applies first, then rotation, then translation, so a local position is not affected by the
// object's own scale.
Matrix4 LocalMatrix(const Transform* t) {
    Matrix4 m = glm::translate(Matrix4(1.f), t->localPosition());
    m *= glm::mat4_cast(t->localRotation());
    return glm::scale(m, t->localScale());
}
}  // namespace

UiSystem::UiSystem() {
    Engine& e = Engine::Get();
    _hook = e.AddHook(Phase::AfterLateUpdate, [this] { LayoutNow(); });
    e.Service<EventSystem>();  // pointers reach the widgets as soon as there is UI
}

UiSystem::~UiSystem() {
    // The hook captures this, so it must go before the object does; the engine itself may already
    // be gone by then.
    if (Engine::Exists()) Engine::Get().RemoveHook(_hook);
}

bool UiSystem::drawing() const {
    if (drawMode == DrawMode::Always) return true;
    if (drawMode == DrawMode::Never) return false;
    return WindowHost::Current() != nullptr;
}

void UiSystem::AddCanvas(Canvas* c) {
    // Adding a canvas twice keeps its first serial and so its place among canvases of equal
    // sortingOrder.
    for (Canvas* k : _canvases)
        if (k == c) return;
    c->_enableSerial = ++_serial;
    _canvases.push_back(c);
}

void UiSystem::RemoveCanvas(Canvas* c) {
    std::erase(_canvases, c);
}

DrawList2D& UiSystem::drawList() {
    return Overlay2D::List();
}

Font* UiSystem::DefaultFont() {
    if (!_defaultFontTried) {
        // Set before loading, so a missing font is looked up and warned about once, not for every
        // label.
        _defaultFontTried = true;
        _defaultFont = Font::Default();
        if (!_defaultFont)
            Debug::LogWarning(
                "Text: the default font fonts/DejaVuSans.ttf is missing; labels "
                "draw as plain quads");
    }
    return _defaultFont;
}

void UiSystem::LayoutNow() {
    _hits.clear();
    // Insertion sort: a handful of canvases, stable, and no allocation.
    for (size_t i = 1; i < _canvases.size(); ++i) {
        Canvas* c = _canvases[i];
        size_t j = i;
        // Ties fall back to the enable serial: orders 1, 0, 0 with serials 1, 2, 3 end up as
        // serials 2, 3, 1, the last on top.
        while (j > 0 && (_canvases[j - 1]->sortingOrder > c->sortingOrder ||
                         (_canvases[j - 1]->sortingOrder == c->sortingOrder &&
                          _canvases[j - 1]->_enableSerial > c->_enableSerial))) {
            _canvases[j] = _canvases[j - 1];
            --j;
        }
        _canvases[j] = c;
    }
    _ctx.draw = drawing();
    // Without drawing the list is null, yet the walk still runs, so layout and hit targets stay
    // current.
    _ctx.list = _ctx.draw ? &drawList() : nullptr;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    for (size_t i = 0; i < _canvases.size(); ++i) {
        Canvas* c = _canvases[i];
        RectTransform* rt = c->rectTransform();
        if (!rt || !c->isRootCanvas()) continue;
        float scale = c->scaleFactor();
        rt->LayoutAsRoot(w, h, scale);
        Rect screen{0.f, 0.f, w, h};
        Visit(rt, Matrix4(1.f), screen, 1.f, true, true, scale);
    }
}

void UiSystem::Visit(RectTransform* rt, const Matrix4& parentWorld, const Rect& parentRect,
                     float alpha, bool interactable, bool blocks, float scale) {
    // A root canvas already got its rectangle from LayoutAsRoot; the others are laid out here
    // against their parent's.
    const Rect& r =
        rt->_canvas && rt->_canvas->isRootCanvas() ? rt->laidOutRect() : rt->Layout(parentRect);
    Matrix4 world = parentWorld * LocalMatrix(rt->transform());
    rt->_worldMatrix = world;
    rt->_hasWorldMatrix = true;
    if (CanvasGroup* g = rt->_group) {
        // A non-finite alpha counts as opaque. Nested groups multiply: 0.5 inside 0.5 gives 0.25,
        // or 0.5 if the inner one ignores its parents.
        float a = std::isfinite(g->alpha) ? Mathf::Clamp01(g->alpha) : 1.f;
        if (g->ignoreParentGroups) {
            alpha = a;
            interactable = g->interactable;
            blocks = g->blocksRaycasts;
        } else {
            alpha *= a;
            interactable = interactable && g->interactable;
            blocks = blocks && g->blocksRaycasts;
        }
    }
    if (Selectable* s = rt->_selectable) s->RefreshVisual(interactable);
    if (Graphic* g = rt->_graphic) {
        _ctx.world = world;
        _ctx.rect = r;
        _ctx.groupAlpha = alpha;
        _ctx.canvasScale = scale;
        g->Populate(_ctx);
        // Alpha plays no part here, so a fully transparent graphic still catches pointers.
        if (g->raycastTarget && blocks) {
            HitTarget& hit = _hits.emplace_back();
            hit.graphic = g;
            // Four transformed corners, not a rectangle, so rotated graphics are hit by their real
            // outline.
            const Vector2 local[4] = {
                {r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
            for (int i = 0; i < 4; ++i) {
                Vector4 p = world * Vector4(local[i], 0.f, 1.f);
                hit.corners[i] = {p.x, p.y};
            }
        }
    }
    const auto& children = rt->transform()->children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject* go = children[i]->gameObject();
        if (!go->activeInHierarchy()) continue;
        // Children come after their parent's graphic and hit entry, which puts them above it. A
        // child without a RectTransform ends the walk for its whole subtree.
        if (RectTransform* child = RectTransform::Of(go))
            Visit(child, world, r, alpha, interactable, blocks, scale);
    }
}

Graphic* UiSystem::Raycast(const Vector2& p) const {
    for (size_t i = _hits.size(); i-- > 0;) {
        const HitTarget& h = _hits[i];
        Graphic* g = h.graphic.get();
        // A graphic may have been destroyed, disabled or changed since the layout, so its state is
        // checked again.
        if (!g || !g->isActiveAndEnabled() || !g->raycastTarget) continue;
        if (InsideQuad(h.corners, p)) return g;
    }
    return nullptr;
}

}  // namespace engine
