#pragma once
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Math.h"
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
