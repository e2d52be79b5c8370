/*
 * Ties a canvas to its rectangle and scaler, and keeps it listed with the UI system while it is
 * enabled. Awake sets up the links that the other methods read.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("sortingOrder", &Canvas::sortingOrder);
}

Rect Canvas::pixelRect() const {
    return Rect{0.f, 0.f, static_cast<float>(Screen::width()),
                static_cast<float>(Screen::height())};
}

float Canvas::scaleFactor() const {
    // The lookup covers calls made while _scaler is not filled in yet.
    CanvasScaler* s = _scaler ? _scaler : GetComponent<CanvasScaler>();
    if (!s || !s->enabled()) return 1.f;
    return s->ComputeScale(static_cast<float>(Screen::width()),
                           static_cast<float>(Screen::height()));
}

// Only enabled canvases above count, so disabling an outer canvas turns a nested one into a root.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        RectTransform* r = RectTransform::Of(t->gameObject());
        if (r && r->_canvas && r->_canvas->isActiveAndEnabled()) return false;
    }
    return true;
}

void Canvas::Awake() {
    _rect = RectTransform::Of(gameObject());
    if (!_rect) _rect = gameObject()->AddComponent<RectTransform>();
    _rect->_canvas = this;
    if (!_scaler) _scaler = GetComponent<CanvasScaler>();
}

void Canvas::OnEnable() {
    UiSystem::Get().AddCanvas(this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveCanvas(this);
}

void Canvas::OnDestroy() {
    OnDisable();
    // Clears the link only if it still points here, so another canvas's link is left alone.
    if (_rect && _rect->_canvas == this) _rect->_canvas = nullptr;
}

}  // namespace engine
