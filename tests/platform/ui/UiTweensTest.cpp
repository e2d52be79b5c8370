/*
 * Checks that fades and slides land exactly on their targets, and that destroying an object ends
 * the tween on its rect.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace engine::test {

TEST_F(UiFixture, FadesAndSlidesReachTheirTargets) {
    RectTransform* r = MakeRect("panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    auto* group = r->gameObject()->AddComponent<CanvasGroup>();
    auto* label = r->gameObject()->AddComponent<Text>();
    UiTweens::Fade(group, 0.f, 0.1f).SetEase(Ease::Linear);
    UiTweens::Fade(label, 0.25f, 0.1f).SetEase(Ease::Linear);
    UiTweens::AnchorPosX(r, 260.f, 0.2f).SetEase(Ease::Linear);
    UiTweens::AnchorPosY(r, -62.f, 0.2f).SetEase(Ease::Linear);
    host->Advance(0.1f);
    EXPECT_NEAR(r->anchoredPosition().x, 130.f, 15.f);  // halfway, both axes at once
    // 0.3 s in all is past both durations, so the exact comparisons below hold only if the last
    // update writes the target itself, not a value close to it.
    host->Advance(0.2f);
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_EQ(label->color.a, 0.25f);
    // A fade touches alpha alone; red keeps the 1 it started with.
    EXPECT_EQ(label->color.r, 1.f);
    EXPECT_EQ(r->anchoredPosition(), Vector2(260.f, -62.f));
    EXPECT_NEAR(r->position().x, 260.f, 1e-3f);
}

TEST_F(UiFixture, DestroyingTheTargetKillsItsTween) {
    RectTransform* r = MakeRect("panel");
    UiTweens::AnchorPos(r, {500.f, 500.f}, 1.f);
    // One frame first, so that the destruction meets a running tween.
    host->Step();
    EXPECT_TRUE(Tweens::IsTweening(r));
    Destroy(r->gameObject());
    host->Advance(1.5f);  // would crash if the setter still ran on the dead rect
    SUCCEED();
}

}  // namespace engine::test
