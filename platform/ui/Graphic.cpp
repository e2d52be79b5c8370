#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() {
    _rect = RectTransform::Of(gameObject());
    if (!_rect) _rect = gameObject()->AddComponent<RectTransform>();
}

void Graphic::OnEnable() {
    if (_rect) _rect->_graphic = this;
}

void Graphic::OnDisable() {
    if (_rect && _rect->_graphic == this) _rect->_graphic = nullptr;
}

void Graphic::OnDestroy() {
    OnDisable();
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color * _tint;
    c.a *= groupAlpha;
    return c;
}

void Graphic::EmitQuad(UiDrawContext& ctx, const Vector2& p0, const Vector2& p1, const Vector4& uv,
                       const Color& c, Texture* tex, bool alphaMask) {
    const Matrix4& m = ctx.world;
    auto world = [&m](float x, float y) {
        Vector4 w = m * Vector4(x, y, 0.f, 1.f);
        return Vector2(w.x, w.y);
    };
    Quad2D q;
    q.corners[0] = world(p0.x, p0.y);
    q.corners[1] = world(p0.x, p1.y);
    q.corners[2] = world(p1.x, p1.y);
    q.corners[3] = world(p1.x, p0.y);
    q.uv[0] = {uv.x, uv.y + uv.w};
    q.uv[1] = {uv.x, uv.y};
    q.uv[2] = {uv.x + uv.z, uv.y};
    q.uv[3] = {uv.x + uv.z, uv.y + uv.w};
    q.color = c;
    q.texture = tex;
    q.alphaMask = alphaMask;
    ctx.list->Add(q);
}

void Graphic::EmitCorners(UiDrawContext& ctx, const Vector2 local[4], const Vector2 uv[4],
                          const Color& c, Texture* tex) {
    Quad2D q;
    for (int i = 0; i < 4; ++i) {
        Vector4 w = ctx.world * Vector4(local[i].x, local[i].y, 0.f, 1.f);
        q.corners[i] = {w.x, w.y};
        q.uv[i] = uv[i];
    }
    q.color = c;
    q.texture = tex;
    ctx.list->Add(q);
}

}  // namespace engine
