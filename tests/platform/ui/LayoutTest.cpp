/*
 * Checks where UI rectangles land in pixels, from a single anchored node up to scaled, safe-area
 * and multi-canvas setups. The tests build nodes with MakeRect, change them through setters or the
 * fixture's canvas, call host->Step() to run a frame, then compare pixel rectangles. Two
 * parameterised suites run tables of anchor and canvas scale cases, and single tests cover
 * nesting, setters, refused values and draw order. Where an expectation follows a setter with no
 * Step between, the value must be right at once.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/core/Transform.h"

namespace engine::test {

namespace {
// x and y name the lower-left corner and y grows upwards, so a box hanging from the top of the
// 1920 high screen has a large y.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}
}  // namespace

// Screen 1080 × 1920, canvas scale 1: pixel rectangles of a child with various anchors/pivots.
struct AnchorCase {
    // Becomes the last part of the test's name through the lambda below, so it must be unique in
    // the table and hold letters, digits or underscores.
    const char* name;
    // Anchors are fractions of the parent and pivot is a fraction of the node itself. pos moves
    // the pivot away from the anchors, and size is added to the span between the anchors, so with
    // equal anchors it is the plain size.
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    Rect expected;  // pixels
};

class AnchorLayout : public UiFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorLayout, PlacesTheRectangle) {
    const AnchorCase& c = GetParam();
    RectTransform* rt = MakeRect("node", nullptr, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
    host->Step();
    ExpectRect(PixelRect(rt), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    // The world position of the Transform is the pivot, in pixels.
    Vector3 p = rt->position();
    // Works back from the expected rectangle to the pivot. For "center" that is 490 + 0.5 * 100 =
    // 540, the middle of the screen.
    EXPECT_NEAR(p.x, c.expected.x + c.pivot.x * c.expected.width, 0.01f);
    EXPECT_NEAR(p.y, c.expected.y + c.pivot.y * c.expected.height, 0.01f);
}

// Two rows worked through. stretchWithInset: the anchors span 1080 × 1920, so the size is 1080 -
// 40 = 1040 by 1920 - 100 = 1820, and centring it leaves 20 and 50 at the edges. pivotOffCenter:
// the pivot sits at (540, 960), so the corner is 540 - 0.25 * 200 = 490 and 960 - 0.75 * 100 =
// 885.
INSTANTIATE_TEST_SUITE_P(
    Table, AnchorLayout,
    ::testing::Values(
        AnchorCase{"center",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {100, 50},
                   {490, 935, 100, 50}},
        AnchorCase{
            "bottomLeftPivotZero", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        AnchorCase{"topRightPivotOne",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -20},
                   {100, 50},
                   {970, 1850, 100, 50}},
        AnchorCase{"stretchFull", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
        AnchorCase{"stretchWithInset",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-40, -100},
                   {20, 50, 1040, 1820}},
        AnchorCase{
            "topStretchRow", {0, 1}, {1, 1}, {0.5f, 1}, {0, -62}, {0, 120}, {0, 1738, 1080, 120}},
        AnchorCase{"pivotOffCenter",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.25f, 0.75f},
                   {0, 0},
                   {200, 100},
                   {490, 885, 200, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, ChildLaysOutInsideItsParent) {
    RectTransform* panel =
        MakeRect("panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 300});
    // The anchors run up the panel's right edge at x = 100 + 400 = 500. The pivot is 10 left of it
    // at 490 and the box 50 wide, so it starts at 440. The height is 300 - 20 = 280, centred on y
    // = 350, so it starts at 210.
    RectTransform* child = MakeRect("child", panel, {1, 0}, {1, 1}, {1, 0.5f}, {-10, 0}, {50, -20});
    host->Step();
    ExpectRect(PixelRect(child), 440, 210, 50, 280);
    // rect() is right before any layout ran for a fresh node too.
    RectTransform* fresh = MakeRect("fresh", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // rect() is local and measured from the pivot, so a centred pivot puts the corner at minus
    // half the size. No Step has run since the node was made.
    ExpectRect(fresh->rect(), -200, -150, 400, 300);
}

TEST_F(UiFixture, ParentResizeMovesAnchoredChildren) {
    RectTransform* panel = MakeRect("panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 300});
    RectTransform* corner = MakeRect("corner", panel, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
    host->Step();
    ExpectRect(PixelRect(corner), 390, 290, 10, 10);
    // The corner node itself is not touched. Its anchor is the panel's top right, so it must
    // follow from 400 - 10 = 390 to 600 - 10 = 590.
    panel->SetSizeDelta({600, 500});
    host->Step();
    ExpectRect(PixelRect(corner), 590, 490, 10, 10);
}

TEST_F(UiFixture, MovingTheTransformUpdatesTheAnchoredPosition) {
    RectTransform* rt = MakeRect("node", nullptr, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
    host->Step();
    // A world-position move (what a position tween does) is kept, not undone by the layout.
    rt->transform()->SetPosition({300.f, 400.f, 0.f});
    host->Step();
    // With anchors and pivot at zero and a canvas scale of 1, the anchored position equals the
    // world position in pixels, so the numbers can be compared directly.
    EXPECT_NEAR(rt->anchoredPosition().x, 300.f, 0.01f);
    EXPECT_NEAR(rt->anchoredPosition().y, 400.f, 0.01f);
    ExpectRect(PixelRect(rt), 300, 400, 50, 50);
    // And an anchored-position write moves the Transform at once.
    rt->SetAnchoredPosition({20.f, 30.f});
    EXPECT_NEAR(rt->position().x, 20.f, 0.01f);
    EXPECT_NEAR(rt->position().y, 30.f, 0.01f);
}

TEST_F(UiFixture, OffsetsAndSizeWithAnchors) {
    RectTransform* rt = MakeRect("node", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The offsets are measured from the matching anchor corners: left 10, bottom 20, right 1080 -
    // 30 = 1050, top 1920 - 40 = 1880, which gives 1040 × 1860.
    rt->SetOffsetMin({10.f, 20.f});
    rt->SetOffsetMax({-30.f, -40.f});
    host->Step();
    ExpectRect(PixelRect(rt), 10, 20, 1040, 1860);
    // true picks the horizontal axis. The anchors still span 1080, so the size delta has to make
    // up the difference, 500 - 1080 = -580, and the width is right without another Step.
    rt->SetSizeWithCurrentAnchors(true, 500.f);
    EXPECT_NEAR(rt->rect().width, 500.f, 0.01f);
}

TEST_F(UiFixture, LocalScaleAppliesAroundThePivot) {
    RectTransform* rt = MakeRect("node", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 50});
    // The pivot is the lower-left corner, so that point stays at (100, 100) and the box grows
    // right and up to 200 × 100.
    rt->SetLocalScale({2.f, 2.f, 1.f});
    host->Step();
    ExpectRect(PixelRect(rt), 100, 100, 200, 100);
}

TEST_F(UiFixture, NonFiniteValuesAreRefused) {
    RectTransform* rt = MakeRect("node");
    // One bad component refuses the whole vector: the finite 5 is not taken either, and both
    // values stay at MakeRect's defaults.
    rt->SetAnchoredPosition({NAN, 5.f});
    rt->SetSizeDelta({INFINITY, 1.f});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0.f, 0.f));
    EXPECT_EQ(rt->sizeDelta(), Vector2(100.f, 100.f));
}

// Canvas scaler, scale with screen size, reference 1920 × 1080.
struct ScalerCase {
    int width, height;
    // 0 follows the width ratio, 1 the height ratio, and values between blend the two on a log
    // scale.
    float match;
    float expectedScale;
};

class ScalerLayout : public UiFixture, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(ScalerLayout, ScalesTheCanvas) {
    const ScalerCase& c = GetParam();
    Start(c.width, c.height);
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920.f, 1080.f};
    scaler->matchWidthOrHeight = c.match;
    // The scaler's settings reach the canvas during a Step, so scaleFactor() is read after it.
    host->Step();
    EXPECT_NEAR(canvas->scaleFactor(), c.expectedScale, 1e-4f);
    Rect r = canvasObject->GetComponent<RectTransform>()->rect();
    // The canvas rectangle is in canvas units, pixels divided by the scale: 2340 / 1.21875 = 1920
    // wide when matching the width.
    EXPECT_NEAR(r.width, c.width / c.expectedScale, 0.01f);
    EXPECT_NEAR(r.height, c.height / c.expectedScale, 0.01f);
    // A full-stretch child covers the screen in pixels whatever the scale.
    RectTransform* full = MakeRect("full", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Unlike the stretched child, a fixed box scales in both position and size: at scale 0.5 it
    // lands at (5, 5) and is 50 × 50.
    RectTransform* box = MakeRect("box", nullptr, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 100});
    host->Step();
    ExpectRect(PixelRect(full), 0, 0, static_cast<float>(c.width), static_cast<float>(c.height));
    ExpectRect(PixelRect(box), 10 * c.expectedScale, 10 * c.expectedScale, 100 * c.expectedScale,
               100 * c.expectedScale);
}

INSTANTIATE_TEST_SUITE_P(Table, ScalerLayout,
                         ::testing::Values(ScalerCase{2340, 1080, 0.f, 2340.f / 1920.f},
                                           ScalerCase{2340, 1080, 1.f, 1.f},
                                           // 2^(lerp(log2 1.21875, log2 1, 0.5)) = sqrt(1.21875)
                                           ScalerCase{2340, 1080, 0.5f, 1.1039701f},
                                           ScalerCase{1920, 1080, 0.f, 1.f},
                                           ScalerCase{1920, 1080, 0.5f, 1.f},
                                           ScalerCase{1920, 1080, 1.f, 1.f},
                                           ScalerCase{960, 540, 0.5f, 0.5f}));

TEST_F(UiFixture, ScalerModesAndBadReference) {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {540.f, 960.f};
    // The screen is 1080 / 540 = 2 times the reference width and 960 / 960 = 1 times its height.
    // Expand takes the smaller ratio and Shrink the larger.
    scaler->screenMatchMode = ScreenMatchMode::Expand;
    EXPECT_NEAR(scaler->ComputeScale(1080, 960), 1.f, 1e-5f);
    scaler->screenMatchMode = ScreenMatchMode::Shrink;
    EXPECT_NEAR(scaler->ComputeScale(1080, 960), 2.f, 1e-5f);
    // A zero reference side would mean dividing by zero, and the negative factor below would
    // mirror the canvas. Both fall back to a scale of 1.
    scaler->referenceResolution = {0.f, 960.f};
    EXPECT_EQ(scaler->ComputeScale(1080, 960), 1.f);
    scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = -3.f;
    EXPECT_EQ(scaler->ComputeScale(1080, 960), 1.f);
}

TEST_F(UiFixture, SafeAreaAnchorsFitTheSafeRectangle) {
    // A notch at the top and a home bar at the bottom; the game fits a rect to the safe area by
    // dividing it by the canvas's pixel rectangle.
    Start(1080, 2340);
    engine->settings.safeArea = Rect{0.f, 102.f, 1080.f, 2118.f};
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.f, 1920.f};
    scaler->matchWidthOrHeight = 1.f;
    RectTransform* safe = MakeRect("safe", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Rect area = Screen::safeArea();
    Rect px = canvas->pixelRect();
    // Anchors are fractions, so the division gives 102 / 2340 at the bottom and 2220 / 2340 at the
    // top, and these hold whatever scale the scaler sets later.
    safe->SetAnchorMin({area.x / px.width, area.y / px.height});
    safe->SetAnchorMax({area.xMax() / px.width, area.yMax() / px.height});
    RectTransform* topBar = MakeRect("top", safe, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    host->Step();
    ExpectRect(PixelRect(safe), 0, 102, 1080, 2118);
    float s = canvas->scaleFactor();
    // The bar hangs from the safe area's top edge, 102 + 2118 = 2220. Its height of 100 canvas
    // units becomes 121.875 pixels at a scale of 2340 / 1920.
    ExpectRect(PixelRect(topBar), 0, 2220 - 100 * s, 1080, 100 * s);
}

TEST_F(UiFixture, CanvasesDrawInSortingOrder) {
    auto makeCanvas = [&](const char* name, int order) {
        GameObject* go = engine->CreateGameObject(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->sortingOrder = order;
        return go;
    };
    // Made in the opposite order to the one expected, so creation order alone could not pass.
    GameObject* top = makeCanvas("top", 10);
    makeCanvas("bottom", -5);
    auto names = [&] {
        std::vector<std::string> out;
        for (Canvas* c : UiSystem::Get().canvases())
            out.push_back(c->gameObject()->name());
        return out;
    };
    host->Step();
    EXPECT_EQ(names(), (std::vector<std::string>{"bottom", "Canvas", "top"}));
    // An inactive canvas leaves the list by the next Step, and the order of the others is kept.
    top->SetActive(false);
    host->Step();
    EXPECT_EQ(names(), (std::vector<std::string>{"bottom", "Canvas"}));
}

}  // namespace engine::test
