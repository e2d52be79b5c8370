#pragma once
#include <cmath>

#include "platform/async/Task.h"
#include "platform/core/Application.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

// Screen pixels to the units of a canvas whose rectangle is `canvas`, both sizes read at the
// moment of the call so a resized window converts right. (0, 0) while either size is empty.
inline engine::Vector2 PixelsToCanvas(engine::Vector2 pixel, const engine::RectTransform* canvas,
                                      engine::Vector2 fallbackCanvasSize) {
    const engine::Vector2 screen(static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height()));
    engine::Vector2 size = fallbackCanvasSize;
    if (canvas) {
        const engine::Rect r = canvas->rect();
        size = engine::Vector2(r.width, r.height);
    }
    if (!(screen.x > 0.f && screen.y > 0.f && size.x > 0.f && size.y > 0.f))
        return engine::Vector2(0.f);
    const engine::Vector2 out(pixel.x * size.x / screen.x, pixel.y * size.y / screen.y);
    return std::isfinite(out.x) && std::isfinite(out.y) ? out : engine::Vector2(0.f);
}

// The canvas's size becomes the scaler's reference (and `*referenceResolution`) once the canvas
// has had its first layout, unless `self`, whose field that is, is gone by then.
template <class Owner>
engine::Task AdoptCanvasSizeAsReference(engine::Ref<Owner> self,
                                        engine::Ref<engine::RectTransform> canvasRect,
                                        engine::Ref<engine::CanvasScaler> scaler,
                                        engine::Vector2* referenceResolution) {
    co_await engine::Task::NextFrame();
    if (!self) co_return;
    engine::CanvasScaler* s = scaler.get();
    engine::RectTransform* r = canvasRect.get();
    if (!s || !r) co_return;
    const engine::Rect rect = r->rect();
    s->referenceResolution = engine::Vector2(rect.width, rect.height);
    *referenceResolution = s->referenceResolution;
}
