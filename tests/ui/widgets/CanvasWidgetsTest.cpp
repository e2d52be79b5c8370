/*
 * Checks how two canvas widgets follow the screen: one picks the scaler's match value from the
 * aspect ratio, the other fits a rectangle to the safe area and raises a shared event when the
 * screen changes. The screen comes from host settings, which each fixture supplies at the start
 * and SetScreen alters during a test. Anchors are fractions of the screen size, so with a size of
 * zero the fit stays pending until a real size arrives. The helpers' watch state is static, which
 * is why it is reset on both sides of a test.
 */
#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/panels/UiPanelTypes.h"
#include "ui/widgets/CanvasHelper.h"
#include "ui/widgets/CanvasScalerUI.h"

namespace {

// The helpers' shared watch state outlives an engine: each test starts it afresh.
void ResetScreenWatch() {
    CanvasHelper::helpers.clear();
    CanvasHelper::OnResolutionOrOrientationChanged.Clear();
    CanvasHelper::screenChangeVarsInitialized = false;
    CanvasHelper::lastOrientation = engine::ScreenOrientation::LandscapeLeft;
    CanvasHelper::lastResolution = {0.f, 0.f};
    CanvasHelper::lastSafeArea = {};
}

class CanvasFixture : public EngineFixture {
protected:
    void SetUp() override {
        ResetScreenWatch();
        EngineFixture::SetUp();
        RegisterUiPanelTypes();
    }
    void TearDown() override {
        // The engine goes first, with the helpers in it; clearing the shared list afterwards
        // leaves no pointer to them for the next test.
        EngineFixture::TearDown();
        ResetScreenWatch();
    }
    // A root canvas built as a scene load builds it: every component first, then creation.
    engine::GameObject* CanvasObject(bool autoScale = true, bool withScalerUi = true,
                                     bool withHelper = false) {
        engine::GameObject* go = eng().CreateGameObject("Canvas", true);
        go->AddComponent<engine::RectTransform>();
        canvas = go->AddComponent<engine::Canvas>();
        scaler = go->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080.f, 1920.f};
        // Neither 0 nor 1, the values the ratio leads to, so a scaler that was left alone can be
        // told apart.
        scaler->matchWidthOrHeight = 0.5f;
        if (withScalerUi) {
            scalerUi = go->AddComponent<CanvasScalerUI>();
            scalerUi->AutoScale = autoScale;
        }
        if (withHelper) {
            engine::GameObject* area = eng().CreateGameObject("SafeArea", true);
            area->transform()->SetParent(go->transform(), false);
            safeArea = area->AddComponent<engine::RectTransform>();
            helper = go->AddComponent<CanvasHelper>();
            helper->canvas = canvas;
            helper->safeAreaTransform = safeArea;
        }
        eng().PlaceInScene(go, nullptr);
        return go;
    }
    // Only changes the settings; the widgets notice at the next stepped frame.
    void SetScreen(int w, int h, engine::Rect safe) {
        eng().settings.screenWidth = w;
        eng().settings.screenHeight = h;
        eng().settings.safeArea = safe;
    }

    // Overwritten by each CanvasObject call, so a test with two canvases must first save the
    // pointers of the earlier one.
    engine::Canvas* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
    CanvasScalerUI* scalerUi = nullptr;
    CanvasHelper* helper = nullptr;
    engine::RectTransform* safeArea = nullptr;
};

struct AspectCase {
    const char* name;
    int width, height;
    bool autoScale;
    float match;
};

void PrintTo(const AspectCase& c, std::ostream* os) {
    *os << c.name;
}

class CanvasAspect : public CanvasFixture, public ::testing::WithParamInterface<AspectCase> {
protected:
    engine::HostSettings Settings() override {
        engine::HostSettings s;
        s.screenWidth = GetParam().width;
        s.screenHeight = GetParam().height;
        // The whole screen is safe here, so the cases differ only in ratio and AutoScale.
        s.safeArea = {0.f, 0.f, static_cast<float>(s.screenWidth),
                      static_cast<float>(s.screenHeight)};
        return s;
    }
};

TEST_P(CanvasAspect, PicksTheMatchFromTheRatio) {
    // No frame is stepped before the check: the match must be set while the canvas is being
    // created.
    CanvasObject(GetParam().autoScale);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, GetParam().match);
}

const AspectCase ASPECT_CASES[] = {
    {"Tall2340x1080", 2340, 1080, true, 1.f},  {"Wide1920x1080", 1920, 1080, true, 0.f},
    {"ExactlyTwo", 2160, 1080, true, 1.f},     {"Portrait", 1080, 1920, true, 0.f},
    {"AutoScaleOff", 2340, 1080, false, 0.5f},
};
INSTANTIATE_TEST_SUITE_P(Cases, CanvasAspect, ::testing::ValuesIn(ASPECT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

class CanvasWithoutSize : public CanvasFixture {
protected:
    engine::HostSettings Settings() override {
        engine::HostSettings s;
        s.screenWidth = 0;
        s.screenHeight = 0;
        s.safeArea = {0.f, 120.f, 2340.f, 960.f};
        return s;
    }
};

TEST_F(CanvasWithoutSize, FitsNothingThenFitsAtTheNextScreenChange) {
    CanvasObject(true, true, true);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.5f) << "untouched";
    EXPECT_TRUE(scalerUi->IsFitPending());
    EXPECT_TRUE(helper->IsFitPending());
    // A fit against the zero width would compute 0 / 0 here, which is NaN.
    EXPECT_FALSE(std::isnan(safeArea->anchorMin().x));
    Step();

    // Only the resolution changes; the safe area was already the final one.
    SetScreen(2340, 1080, {0.f, 120.f, 2340.f, 960.f});
    Step();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1.f);
    EXPECT_FALSE(scalerUi->IsFitPending());
    EXPECT_FALSE(helper->IsFitPending());
    // The safe area starts 120 above the bottom of 1080 and is 960 high, so it ends at 1080 and
    // the upper anchor is 1.
    EXPECT_FLOAT_EQ(safeArea->anchorMin().y, 120.f / 1080.f);
    EXPECT_FLOAT_EQ(safeArea->anchorMax().y, 1.f);
    EXPECT_FLOAT_EQ(safeArea->anchorMax().x, 1.f);
}

class CanvasHelperTest : public CanvasFixture {
protected:
    engine::HostSettings Settings() override {
        engine::HostSettings s;
        s.screenWidth = 1080;
        s.screenHeight = 2340;
        s.safeArea = {0.f, 0.f, 1080.f, 2220.f};
        s.mobile = true;
        return s;
    }
};

TEST_F(CanvasHelperTest, ARotationRaisesOneChangeAndRefitsEveryCanvas) {
    // Set before the canvases are built, so the portrait start is the state that later frames are
    // compared with, and the two quiet frames raise nothing.
    eng().orientation = engine::ScreenOrientation::Portrait;
    CanvasObject(false, false, true);
    CanvasHelper* first = helper;
    engine::RectTransform* firstArea = safeArea;
    CanvasObject(false, false, true);
    EXPECT_FLOAT_EQ(firstArea->anchorMax().y, 2220.f / 2340.f);
    int raised = 0;
    CanvasHelper::OnResolutionOrOrientationChanged.Add([&] { ++raised; });
    Step(2);
    EXPECT_EQ(raised, 0);

    // Orientation, size and safe area all change before one frame, and two helpers are alive, yet
    // the event is raised once.
    eng().orientation = engine::ScreenOrientation::LandscapeLeft;
    SetScreen(2340, 1080, {120.f, 0.f, 2100.f, 1080.f});
    Step();
    EXPECT_EQ(raised, 1);
    for (engine::RectTransform* area : {firstArea, safeArea}) {
        // The left edge is at 120 and the right edge at 120 + 2100 = 2220, both divided by the
        // width of 2340.
        EXPECT_FLOAT_EQ(area->anchorMin().x, 120.f / 2340.f);
        EXPECT_FLOAT_EQ(area->anchorMax().x, 2220.f / 2340.f);
        EXPECT_FLOAT_EQ(area->anchorMax().y, 1.f);
    }

    // The watch passes to the next helper when the first goes.
    engine::Destroy(first->gameObject());
    // Destruction takes effect at the end of the frame, so this step removes the first helper
    // before the screen changes again.
    Step();
    SetScreen(1080, 2340, {0.f, 0.f, 1080.f, 2340.f});
    Step();
    // The second raise can only come from the helper that is left.
    EXPECT_EQ(raised, 2);
    EXPECT_FLOAT_EQ(safeArea->anchorMax().y, 1.f);
}

}  // namespace
