#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiFieldChecks.h"

namespace engine {

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount_, ui_checks::UnitInterval)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
}

void Image::SetFillAmount(float v) {
    if (ui_checks::UnitInterval(v)) {
        if (std::isnan(v)) {
            Debug::LogWarning("Image '" + (gameObject() ? gameObject()->name() : std::string()) +
                              "': fill amount is not a number; using 0");
            v = 0.f;
        }
        // Code may hand in a progress past either end; a file may not (the loader refuses it).
        v = Mathf::Clamp01(v);
    }
    fillAmount_ = v;
}

void Image::Populate(UiDrawContext& ctx) {
    if (!ctx.draw) return;
    Color c = DrawColor(ctx.groupAlpha);
    if (c.a <= 0.f) return;
    Sprite* sp = sprite.get();
    if (!sp && sprite.WasSet() && !_warnedMissing) {
        _warnedMissing = true;
        Debug::LogWarning("Image '" + gameObject()->name() +
                          "': its sprite is gone; drawing a plain quad");
    }
    Texture* tex = sp ? sp->texture : nullptr;
    Vector4 uv = sp ? sp->UvRect() : Vector4(0.f, 0.f, 1.f, 1.f);
    Rect r = ctx.rect;
    if (preserveAspect && sp && sp->rect.width > 0.f && sp->rect.height > 0.f && r.height > 0.f) {
        float spriteAspect = sp->rect.width / sp->rect.height;
        if (r.width / r.height > spriteAspect) {
            float w = r.height * spriteAspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / spriteAspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    switch (type) {
        case ImageType::Filled:
            EmitFilled(ctx, r, uv, c, tex);
            return;
        case ImageType::Sliced:
            if (sp && sp->border != Vector4(0.f)) {
                EmitSliced(ctx, r, c);
                return;
            }
            break;
        case ImageType::Simple:
            break;
    }
    EmitQuad(ctx, {r.x, r.y}, {r.xMax(), r.yMax()}, uv, c, tex, false);
}

void Image::EmitFilled(UiDrawContext& ctx, const Rect& r, const Vector4& uv, const Color& c,
                       Texture* tex) {
    float f = fillAmount_;
    if (f <= 0.f) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        bool horizontal = fillMethod == FillMethod::Horizontal;
        bool fromFar = fillOrigin == 1;  // right or top
        float n0 = fromFar ? 1.f - f : 0.f, n1 = fromFar ? 1.f : f;
        Vector2 p0{r.x, r.y}, p1{r.xMax(), r.yMax()};
        Vector4 u = uv;
        if (horizontal) {
            p0.x = r.x + r.width * n0;
            p1.x = r.x + r.width * n1;
            u.x = uv.x + uv.z * n0;
            u.z = uv.z * (n1 - n0);
        } else {
            p0.y = r.y + r.height * n0;
            p1.y = r.y + r.height * n1;
            // v runs downward: the bottom of the image is the end of the uv rect.
            u.y = uv.y + uv.w * (1.f - n1);
            u.w = uv.w * (n1 - n0);
        }
        EmitQuad(ctx, p0, p1, u, c, tex, false);
        return;
    }
    EmitRadial(ctx, r, uv, c, tex);
}

namespace {
// Where a ray from c (inside or on the unit square) at angle a leaves the square.
Vector2 RayToSquare(Vector2 c, float radians) {
    Vector2 d{std::cos(radians), std::sin(radians)};
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1.f - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.f - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    if (t > 1e8f) t = 0.f;
    return c + d * t;
}
}  // namespace

void Image::EmitRadial(UiDrawContext& ctx, const Rect& r, const Vector4& uv, const Color& c,
                       Texture* tex) {
    // Work in the unit square, so fill amount maps to angle as on a square image, then stretch.
    Vector2 center;
    float start = 0.f, sweep = 0.f;
    float dir = fillClockwise ? -1.f : 1.f;
    int o = std::clamp(fillOrigin, 0, 3);
    if (fillMethod == FillMethod::Radial360) {
        static const float STARTS[4] = {-90.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
        center = {0.5f, 0.5f};
        start = STARTS[o];
        sweep = 360.f;
    } else if (fillMethod == FillMethod::Radial180) {
        static const Vector2 CENTERS[4] = {{0.5f, 0.f}, {0.f, 0.5f}, {0.5f, 1.f}, {1.f, 0.5f}};
        static const float INWARD[4] = {90.f, 0.f, -90.f, 180.f};
        center = CENTERS[o];
        start = INWARD[o] - dir * 90.f;
        sweep = 180.f;
    } else {
        static const Vector2 CENTERS[4] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
        static const float INWARD[4] = {45.f, -45.f, -135.f, 135.f};
        center = CENTERS[o];
        start = INWARD[o] - dir * 45.f;
        sweep = 90.f;
    }
    float total = sweep * fillAmount_;
    // Break the fan where the rays cross a corner, so each piece is a triangle on one edge.
    float cuts[8];
    int n = 0;
    cuts[n++] = 0.f;
    static const Vector2 CORNERS[4] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
    for (const Vector2& k : CORNERS) {
        Vector2 d = k - center;
        if (glm::dot(d, d) < 1e-8f) continue;
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        float along = std::fmod((a - start) * dir + 720.f, 360.f);  // progress along the sweep
        if (along > 1e-4f && along < total - 1e-4f) cuts[n++] = along;
    }
    cuts[n++] = total;
    std::sort(cuts, cuts + n);
    auto toLocal = [&r](Vector2 p) { return Vector2(r.x + p.x * r.width, r.y + p.y * r.height); };
    auto toUv = [&uv](Vector2 p) { return Vector2(uv.x + p.x * uv.z, uv.y + (1.f - p.y) * uv.w); };
    for (int i = 0; i + 1 < n; ++i) {
        if (cuts[i + 1] - cuts[i] < 1e-5f) continue;
        Vector2 a = RayToSquare(center, (start + dir * cuts[i]) * Mathf::Deg2Rad);
        Vector2 b = RayToSquare(center, (start + dir * cuts[i + 1]) * Mathf::Deg2Rad);
        Vector2 pts[4] = {toLocal(center), toLocal(a), toLocal(b), toLocal(b)};
        Vector2 uvs[4] = {toUv(center), toUv(a), toUv(b), toUv(b)};
        EmitCorners(ctx, pts, uvs, c, tex);
    }
}

void Image::EmitSliced(UiDrawContext& ctx, const Rect& r, const Color& c) {
    Sprite* sp = sprite.get();
    Texture* tex = sp->texture;
    float tw = tex && tex->width > 0 ? static_cast<float>(tex->width) : 1.f;
    float th = tex && tex->height > 0 ? static_cast<float>(tex->height) : 1.f;
    Vector4 b = sp->border;  // left, bottom, right, top in sprite pixels = canvas units
    // Borders wider than the rectangle shrink in proportion.
    float sx = b.x + b.z > r.width && b.x + b.z > 0.f ? r.width / (b.x + b.z) : 1.f;
    float sy = b.y + b.w > r.height && b.y + b.w > 0.f ? r.height / (b.y + b.w) : 1.f;
    float xs[4] = {r.x, r.x + b.x * sx, r.xMax() - b.z * sx, r.xMax()};
    float ys[4] = {r.y, r.y + b.y * sy, r.yMax() - b.w * sy, r.yMax()};
    const Rect& s = sp->rect;
    // Texture coordinates run top-down; ys run bottom-up.
    float us[4] = {s.x / tw, (s.x + b.x) / tw, (s.xMax() - b.z) / tw, s.xMax() / tw};
    float vs[4] = {s.yMax() / th, (s.yMax() - b.y) / th, (s.y + b.w) / th, s.y / th};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0.f || ys[j + 1] - ys[j] <= 0.f) continue;
            Vector4 uv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            EmitQuad(ctx, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, uv, c, tex, false);
        }
}

}  // namespace engine
