#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"
#include "UiFixture.h"
#include "platform/data/Resources.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace engine::test {

namespace {
auto& counting = AllocationCounter::counting;
auto& allocations = AllocationCounter::allocations;
}  // namespace

// A drawn canvas of outlined, shadowed rich text and sliced, filled and simple sheet sprites:
// once laid out, a frame allocates nothing, even while colours, fill, alpha and a timer's text
// change.
TEST_F(UiFixture, SteadyDrawnFramesDoNotAllocate) {
    if (!AllocationCounter::available) GTEST_SKIP() << "the allocator is not ours to count";
    auto tex = std::make_unique<Texture>(64, 64);
    auto frame = std::make_unique<Sprite>(tex.get(), Rect{2, 2, 40, 40});
    frame->border = {12, 12, 12, 12};
    RectTransform* panel =
        MakeRect("panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100});
    auto* sliced = panel->gameObject()->AddComponent<Image>();
    sliced->sprite = frame.get();
    sliced->type = ImageType::Sliced;
    RectTransform* barRect =
        MakeRect("bar", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 60});
    auto* bar = barRect->gameObject()->AddComponent<Image>();
    bar->sprite = frame.get();
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Radial360;
    RectTransform* label =
        MakeRect("label", panel, {0, 1}, {1, 1}, {0.5f, 1.f}, {0, -40}, {0, 300});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetFont(Resources::Get().Load<Font>("fonts/Comfortaa-Bold.ttf"));
    text->SetFontSize(120.f);
    text->SetText("<color=#ffd23f>GO</color><size=80>!</size> ✓");
    text->outline.enabled = true;
    text->shadow.enabled = true;
    // A timer that changes every frame, in the label's own colour markup.
    RectTransform* timerRect =
        MakeRect("timer", panel, {0, 0}, {1, 0}, {0.5f, 0.f}, {0, 40}, {0, 100});
    auto* timer = timerRect->gameObject()->AddComponent<Text>();
    timer->SetFontSize(60.f);
    timer->SetText("<color=#ffffff>0123456789:</color>");  // every glyph it will need
    host->Step(5);
    ASSERT_GT(Quads().quads().size(), 50u);
    allocations = 0;
    counting = true;
    for (int i = 0; i < 30; ++i) {
        bar->SetFillAmount(static_cast<float>(i) / 30.f);
        text->color.a = 1.f - static_cast<float>(i) / 60.f;
        text->outline.distance = 2.f + static_cast<float>(i % 3);
        char clock[40];
        std::snprintf(clock, sizeof clock, "<color=#ffffff>0:%02d</color>", 59 - i);
        timer->SetText(clock);
        host->Step();
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(text->_layoutCount, 1);
}

}  // namespace engine::test
