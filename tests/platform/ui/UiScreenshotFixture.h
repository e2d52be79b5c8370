/*
 * Lets screenshot tests skip themselves where no display is set, place plain coloured boxes on the
 * canvas, and read one texture pixel back as a colour in the 0 to 1 range.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>

#include "UiFixture.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace engine::test {

// Draws a real canvas in a window (under Xvfb in ctest) and checks pixels of the saved PNG.
class UiScreenshot : public UiFixture {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
        UiFixture::SetUp();
    }
    static Color Pixel(const Texture& t, float x, float y) {
        int px = Mathf::Clamp(static_cast<int>(x), 0, t.width - 1);
        // Row 0 is the top while y counts up from the bottom: at height 100, y 0 reads row 99, and
        // y 100 gives -1, which is clamped to 0.
        int py = Mathf::Clamp(t.height - 1 - static_cast<int>(y), 0, t.height - 1);
        const uint8_t* p = &t.pixels[(static_cast<size_t>(py) * t.width + px) * 4];
        return Color(p[0], p[1], p[2], p[3]) / 255.f;
    }
    Image* Box(const char* name, RectTransform* parent, Vector2 aMin, Vector2 aMax, Vector2 pos,
               Vector2 size, Color c) {
        RectTransform* r = MakeRect(name, parent, aMin, aMax, {0.5f, 0.5f}, pos, size);
        auto* img = r->gameObject()->AddComponent<Image>();
        img->color = c;
        return img;
    }
};

}  // namespace engine::test
