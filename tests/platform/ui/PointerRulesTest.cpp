#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine::test {

namespace {
constexpr Vector2 BUTTON{540.f, 960.f};  // the Play button, 200 × 100 in the middle
constexpr Vector2 TITLE{540.f, 1700.f};  // the title label near the top
constexpr Vector2 EMPTY{100.f, 300.f};   // only the shop panel's background, when it is shown
}  // namespace

// A start menu over the 3D view: a Play button, a title label, and a shop panel on top whose
// full-screen background and buy button sit under a canvas group (shown, faded or hidden).
class UiPointerRules : public UiFixture {
public:
    void SetUp() override {
        UiFixture::SetUp();
        RectTransform* playRect =
            MakeRect("Play", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
        playRect->gameObject()->AddComponent<Image>();
        play = playRect->gameObject()->AddComponent<Button>();
        play->onClick.AddListener([this] { ++plays; });
        RectTransform* titleRect = MakeRect("Title", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f},
                                            {0.5f, 0.5f}, {0, 740}, {800, 200});
        title = titleRect->gameObject()->AddComponent<Text>();
        title->SetText("Skyroll");
        title->raycastTarget = false;  // as every label is
        shop = MakeRect("Shop", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        shopGroup = shop->gameObject()->AddComponent<CanvasGroup>();
        shopGroup->alpha = 0.f;
        shop->gameObject()->AddComponent<Image>();  // dims the view behind the shop
        RectTransform* buyRect =
            MakeRect("Buy", shop, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -500}, {200, 100});
        buyRect->gameObject()->AddComponent<Image>();
        buyGroup = buyRect->gameObject()->AddComponent<CanvasGroup>();
        host->Step();
    }

    // What the ball's steering sees through a drag that starts at p.
    struct Drag {
        bool atPress, whileMoving;
    };
    Drag DragFrom(Vector2 p) {
        Input::InjectTouchDown(0, p);
        host->Step();
        bool atPress = Input::IsPointerOverUi();
        Input::InjectTouchMove(0, p + Vector2(30.f, 20.f));
        host->Step();
        bool moving = Input::IsPointerOverUi();
        Input::InjectTouchUp(0, p + Vector2(30.f, 20.f));
        host->Step();
        return {atPress, moving};
    }

    Button* play = nullptr;
    Text* title = nullptr;
    RectTransform* shop = nullptr;
    CanvasGroup* shopGroup = nullptr;
    CanvasGroup* buyGroup = nullptr;
    int plays = 0;
};

struct OverUiCase {
    const char* name;
    std::function<void(UiPointerRules&)> arrange;
    Vector2 at;
    bool overUi;
};

class UiPointerOverUi : public UiPointerRules, public ::testing::WithParamInterface<OverUiCase> {};

TEST_P(UiPointerOverUi, DragStartCountsAsOverUiOnlyOnVisibleTargets) {
    const OverUiCase& c = GetParam();
    if (c.arrange) c.arrange(*this);
    host->Step();
    Drag d = DragFrom(c.at);
    EXPECT_EQ(d.atPress, c.overUi);
    EXPECT_EQ(d.whileMoving, c.overUi);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UiPointerOverUi,
    ::testing::Values(
        OverUiCase{"visibleButton", nullptr, BUTTON, true},
        OverUiCase{"label", nullptr, TITLE, false},
        OverUiCase{"panelFadedToZero", nullptr, EMPTY, false},
        OverUiCase{"panelShown", [](auto& t) { t.shopGroup->alpha = 1.f; }, EMPTY, true},
        OverUiCase{"panelHalfFaded", [](auto& t) { t.shopGroup->alpha = 0.5f; }, EMPTY, true},
        OverUiCase{"panelNotBlocking",
                   [](auto& t) {
                       t.shopGroup->alpha = 1.f;
                       t.shopGroup->blocksRaycasts = false;
                   },
                   EMPTY, false},
        OverUiCase{"panelInactive",
                   [](auto& t) {
                       t.shopGroup->alpha = 1.f;
                       t.shop->gameObject()->SetActive(false);
                   },
                   EMPTY, false},
        // A group that ignores its parents keeps its own alpha under a faded panel.
        OverUiCase{"childIgnoringTheFadedParent",
                   [](auto& t) { t.buyGroup->ignoreParentGroups = true; },
                   {540.f, 460.f},
                   true},
        OverUiCase{"childOfTheFadedParent", nullptr, {540.f, 460.f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiPointerRules, FadedPanelOnTopLetsThePressReachTheButtonUnderIt) {
    DragFrom(BUTTON);
    EXPECT_EQ(plays, 1);
    // Shown again: its background takes the press at once, without waiting for a new layout.
    shopGroup->alpha = 1.f;
    EXPECT_EQ(EventSystem::Get().RaycastTopmost(BUTTON)->gameObject(), shop->gameObject());
    DragFrom(BUTTON);
    EXPECT_EQ(plays, 1);
    // Fading it out, it lets go the moment it reaches 0.
    shopGroup->alpha = 0.0005f;
    EXPECT_EQ(EventSystem::Get().RaycastTopmost(BUTTON)->gameObject(), play->gameObject());
}

}  // namespace engine::test
