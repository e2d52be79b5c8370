/*
 * Injects touches, typed text and keys, runs frames with host->Step() and checks how buttons,
 * toggles, sliders and input fields respond. The UiEvents fixture puts one counted button in the
 * middle of a full-size panel, and the tests aim at it or add further widgets to the same panel.
 * Injected input is only looked at after a Step, whereas SDL events handed straight to EventSystem
 * change the field at once. Listeners record what they receive in counters or vectors, so the
 * tests can check how often an event fired as well as the final state. The closing UiEvent test
 * needs neither host nor fixture.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace engine::test {

namespace {
// The button spans x 440 to 640 and y 910 to 1010 around this point. A change to the button's size
// or anchors must keep INSIDE in that area and OUTSIDE off it.
constexpr Vector2 INSIDE{540.f, 960.f};  // centre of the 200 × 100 button
constexpr Vector2 OUTSIDE{100.f, 100.f};
}  // namespace

// Shared scene for the pointer tests. GoogleTest builds a new fixture object for each test, so
// clicks starts at 0 and no widget carries over from one test to the next.
class UiEvents : public UiFixture {
protected:
    // The base SetUp must come first, since MakeRect and host depend on what it prepares. The
    // panel's anchors run from 0 to 1 with zero extra size, so it fills its parent; the button's
    // anchors meet at 0.5, which centres it.
    void SetUp() override {
        UiFixture::SetUp();
        panel = MakeRect("panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        buttonRect =
            MakeRect("button", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
        image = buttonRect->gameObject()->AddComponent<Image>();
        button = buttonRect->gameObject()->AddComponent<Button>();
        // The lambda holds this, so it counts into the running test's own fixture.
        button->onClick.AddListener([this] { ++clicks; });
        host->Step();  // lay out once so the hit test knows the button
    }

    // Plays one whole gesture with finger 0. Press, move and release each get a frame of their
    // own, so the event system sees the finger at its new place before it lifts. When both points
    // are equal the move frame is left out, which makes a plain tap two frames long.
    void Tap(Vector2 down, Vector2 up) {
        Input::InjectTouchDown(0, down);
        host->Step();
        if (up != down) {
            Input::InjectTouchMove(0, up);
            host->Step();
        }
        Input::InjectTouchUp(0, up);
        host->Step();
    }

    RectTransform* panel = nullptr;
    RectTransform* buttonRect = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

// One row of the click table: where the finger goes down and up, the state of the button and its
// group, and the number of clicks that must follow.
struct ClickCase {
    const char* name;
    Vector2 down, up;
    bool interactable;
    int groupMode;  // 0 none, 1 group not interactable, 2 group not blocking raycasts
    int expectedClicks;
};

class ClickTable : public UiEvents, public ::testing::WithParamInterface<ClickCase> {};

// Runs one gesture against one combination of button and group state. The group sits on the panel,
// the button's parent, so modes 1 and 2 also show that a group's settings reach down to its
// children.
TEST_P(ClickTable, ClickFiresOnlyOnReleaseOverThePressedButton) {
    const ClickCase& c = GetParam();
    button->interactable = c.interactable;
    if (c.groupMode) {
        auto* g = panel->gameObject()->AddComponent<CanvasGroup>();
        // Each mode turns off exactly one flag: mode 1 gives interactable false with
        // blocksRaycasts true, mode 2 the reverse. A failing row therefore points to a single
        // rule.
        g->interactable = c.groupMode != 1;
        g->blocksRaycasts = c.groupMode != 2;
        host->Step();
    }
    Tap(c.down, c.up);
    EXPECT_EQ(clicks, c.expectedClicks);
}

// The second row releases at (639, 1009), one pixel inside the button's top right corner at (640,
// 1010), so it fails if the hit area shrinks. The outside rows show that press and release must
// both land on the button.
INSTANTIATE_TEST_SUITE_P(
    Table, ClickTable,
    ::testing::Values(ClickCase{"pressAndReleaseInside", INSIDE, INSIDE, true, 0, 1},
                      ClickCase{"releaseNearTheEdge", INSIDE, {639.f, 1009.f}, true, 0, 1},
                      ClickCase{"pressOutside", OUTSIDE, OUTSIDE, true, 0, 0},
                      ClickCase{"pressOutsideReleaseInside", OUTSIDE, INSIDE, true, 0, 0},
                      ClickCase{"movedOffBeforeRelease", INSIDE, OUTSIDE, true, 0, 0},
                      ClickCase{"notInteractable", INSIDE, INSIDE, false, 0, 0},
                      ClickCase{"groupNotInteractable", INSIDE, INSIDE, true, 1, 0},
                      ClickCase{"groupDoesNotBlockRaycasts", INSIDE, INSIDE, true, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Invoke calls the listeners directly without passing through the pointer path, so interactable
// blocks touches but not code.
TEST_F(UiEvents, ProgrammaticClickWorksWhileNotInteractable) {
    button->interactable = false;
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
}

// The cover is 400 by 400 around the same centre, so it hides the whole button. It has an Image
// but no Button, which shows that a plain graphic is enough to stop a press.
TEST_F(UiEvents, TopmostTargetTakesThePress) {
    // A later sibling covering the button is drawn on top and takes the press.
    RectTransform* cover =
        MakeRect("cover", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto* coverImage = cover->gameObject()->AddComponent<Image>();
    host->Step();
    Tap(INSIDE, INSIDE);
    EXPECT_EQ(clicks, 0);
    // Not a raycast target: the press goes through to the button.
    coverImage->raycastTarget = false;
    // clicks is still 0 from the first tap, so the 1 expected below comes from the second tap
    // alone.
    host->Step();
    Tap(INSIDE, INSIDE);
    EXPECT_EQ(clicks, 1);
}

// The hit test and the click may end at different objects: the raycast returns the label, which
// has no click handling of its own, and the click goes to the Button on its parent.
TEST_F(UiEvents, ChildLabelPassesThePressToItsButton) {
    RectTransform* label =
        MakeRect("label", buttonRect, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetText("Play");
    text->raycastTarget = true;  // labels catch nothing by default
    host->Step();
    // Without this check the test would also pass if the label were never hit and the button took
    // the press itself.
    EXPECT_EQ(EventSystem::Get().RaycastTopmost(INSIDE)->gameObject(), label->gameObject());
    Tap(INSIDE, INSIDE);
    EXPECT_EQ(clicks, 1);
}

// The answer is kept per finger id: finger 0 rests on the button, finger 1 on bare ground, and
// finger 7 never touched the screen, which must give false and not fail.
TEST_F(UiEvents, PointerOverUiPerFinger) {
    Input::InjectTouchDown(0, INSIDE);
    Input::InjectTouchDown(1, OUTSIDE);
    host->Step();
    EventSystem& es = EventSystem::Get();
    EXPECT_TRUE(es.IsPointerOverGameObject(0));
    EXPECT_FALSE(es.IsPointerOverGameObject(1));
    EXPECT_FALSE(es.IsPointerOverGameObject(7));
    // The input module asks the same question for the ball's steering.
    EXPECT_TRUE(Input::IsPointerOverUi(0));
    EXPECT_FALSE(Input::IsPointerOverUi(1));
    // The test follows the finger as it moves.
    Input::InjectTouchMove(0, OUTSIDE);
    host->Step();
    EXPECT_FALSE(es.IsPointerOverGameObject(0));
    // A hidden panel is not over anything.
    Input::InjectTouchMove(0, INSIDE);
    // Finger 0 was moved back over the button just before this, so the false below must come from
    // hiding the panel and not from the finger's position.
    panel->gameObject()->SetActive(false);
    host->Step();
    host->Step();
    EXPECT_FALSE(es.IsPointerOverGameObject(0));
}

// The tint is brought up to date during a Step, so each change of state is followed by one before
// the colour is compared. The order is normal, pressed, normal, disabled.
TEST_F(UiEvents, PressTintsAndDisabledTints) {
    host->Step();
    EXPECT_EQ(image->_tint, button->colors.normalColor);
    Input::InjectTouchDown(0, INSIDE);
    host->Step();
    EXPECT_EQ(image->_tint, button->colors.pressedColor);
    Input::InjectTouchUp(0, INSIDE);
    host->Step();
    EXPECT_EQ(image->_tint, button->colors.normalColor);
    button->interactable = false;
    host->Step();
    EXPECT_EQ(image->_tint, button->colors.disabledColor);
}

// The event system remembers the pressed object between frames, and here that object goes away
// before the finger lifts. The release must then do nothing. The test does not touch buttonRect,
// image or button after Destroy.
TEST_F(UiEvents, DestroyedButtonBetweenPressAndReleaseIsSafe) {
    Input::InjectTouchDown(0, INSIDE);
    host->Step();
    Destroy(buttonRect->gameObject());
    host->Step();
    Input::InjectTouchUp(0, INSIDE);
    host->Step();
    EXPECT_EQ(clicks, 0);
}

// Three ways to set the value are told apart: SetIsOn notifies on a change, SetIsOnWithoutNotify
// stays silent, and a tap flips and notifies. The toggle starts on, so the silent call turns it
// off, the tap turns it on (true) and the last SetIsOn turns it off (false), which leaves two
// entries.
TEST_F(UiEvents, ToggleFlipsOnClickAndNotifiesOnChangeOnly) {
    RectTransform* r = MakeRect("toggle", panel, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    r->gameObject()->AddComponent<Image>();
    auto* toggle = r->gameObject()->AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    toggle->SetIsOn(true);  // already on: no event
    toggle->SetIsOnWithoutNotify(false);
    host->Step();
    Tap({50.f, 50.f}, {50.f, 50.f});
    EXPECT_TRUE(toggle->isOn());
    toggle->SetIsOn(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// The bar runs from x = 100 to 500, and the value is the finger's share of that width: (400 - 100)
// / 400 = 0.75 for the press and (300 - 100) / 400 = 0.5 for the drag.
TEST_F(UiEvents, SliderValueClampsAndFollowsTheDrag) {
    RectTransform* r = MakeRect("slider", panel, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 40});
    r->gameObject()->AddComponent<Image>();
    RectTransform* fill = MakeRect("fill", r, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* slider = r->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider->SetValue(2.f);
    EXPECT_EQ(slider->value(), 1.f);
    // NaN compares false with both ends of the range, so it needs a rule of its own; it becomes
    // the minimum, 0.
    slider->SetValue(NAN);
    EXPECT_EQ(slider->value(), 0.f);
    slider->SetValue(0.25f);
    host->Step();
    // A quarter of the 400 wide bar is 100. The fill follows the value only after a Step.
    EXPECT_NEAR(PixelRect(fill).width, 100.f, 0.01f);
    // Press at 3/4 of the bar, drag to 1/2.
    Input::InjectTouchDown(0, {400.f, 120.f});
    host->Step();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    Input::InjectTouchMove(0, {300.f, 120.f});
    host->Step();
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    Input::InjectTouchUp(0, {300.f, 120.f});
    host->Step();
    // The five events are 1, 0, 0.25, 0.75 and 0.5; the release adds none because the value stays
    // the same. The count is taken before the range changes below, so it does not depend on what
    // they send.
    ASSERT_EQ(seen.size(), 5u);
    slider->SetRange(0.f, 10.f);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->value(), 3.f);
}

// Feeds SDL events directly to the event system. The limit counts code points, not bytes: the
// first text uses three of the five places although it is four bytes long, so only "ab" of "abc"
// still fits.
TEST_F(UiEvents, InputFieldTakesKeyboardTextWithinItsLimit) {
    RectTransform* r = MakeRect("field", panel, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 60});
    r->gameObject()->AddComponent<Image>();
    RectTransform* label = MakeRect("label", r, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* text = label->gameObject()->AddComponent<Text>();
    auto* field = r->gameObject()->AddComponent<InputField>();
    field->textComponent = text;
    field->SetCharacterLimit(5);
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    host->Step();

    // Typing before focus does nothing.
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    std::strcpy(ev.text.text, "x");
    EventSystem::Get().HandleSdlEvent(ev);
    EXPECT_EQ(field->text(), "");

    Tap({10.f, 10.f}, {10.f, 10.f});
    ASSERT_TRUE(field->isFocused());
    std::strcpy(ev.text.text, "Zo\xC3\xAB");  // "Zoë": three code points, four bytes
    EventSystem::Get().HandleSdlEvent(ev);
    std::strcpy(ev.text.text, "abc");  // only two fit
    EventSystem::Get().HandleSdlEvent(ev);
    // The literal is split because a hex escape takes in the hex digits that follow it: written as
    // one string, the a and b would become part of \xAB.
    EXPECT_EQ(field->text(),
              "Zo\xC3\xAB"
              "ab");
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    EventSystem::Get().HandleSdlEvent(key);
    EventSystem::Get().HandleSdlEvent(key);
    EventSystem::Get().HandleSdlEvent(key);
    // Three backspaces take away b, a and then both bytes of the ë, so no half character is left
    // behind.
    EXPECT_EQ(field->text(), "Zo");  // the two-byte letter went in one step
    EXPECT_EQ(text->text(), "Zo");
    // A press elsewhere ends the edit.
    Tap(OUTSIDE, OUTSIDE);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Zo"}));
    // Two accepted texts and three backspaces make five changes; the text typed before focus adds
    // none.
    EXPECT_EQ(changes.size(), 5u);
    // Text set by code is cut to the limit as well.
    field->SetText("longer than five");
    EXPECT_EQ(field->text(), "longe");
}

// Typing as the window (or a replayed recording) gives it: through the input module, a frame
// at a time, with backspace and enter as keys.
TEST_F(UiEvents, InputFieldTakesTheFramesTypingFromTheInput) {
    RectTransform* r = MakeRect("field", panel, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 60});
    r->gameObject()->AddComponent<Image>();
    auto* field = r->gameObject()->AddComponent<InputField>();
    std::vector<std::string> ends;
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    host->Step();
    Input::InjectText("ignored");  // nothing has the focus
    host->Step();
    Tap({10.f, 10.f}, {10.f, 10.f});
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "");
    Input::InjectText("An");
    // Both pieces arrive before the same Step and must be joined in the order they were injected.
    Input::InjectText("nx");
    host->Step();
    EXPECT_EQ(field->text(), "Annx");
    Input::InjectKeyDown(KeyCode::Backspace);
    host->Step();
    // The key stays down for one frame and is up in the next; a field that went on deleting in
    // either frame would lose more than the x.
    Input::InjectKeyUp(KeyCode::Backspace);
    host->Step();
    EXPECT_EQ(field->text(), "Ann") << "one letter per press";
    Input::InjectKeyDown(KeyCode::Return);
    host->Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Ann"}));
}

// Invoke must cope with a listener list that changes under it and with a listener that throws. The
// first call adds 1 to a and 1 to b. The second skips the removed listener, adds 2 through the
// plain one and 2 * 100 through the one added meanwhile, so b ends at 203.
TEST(UiEvent, ListenersMayRemoveThemselvesWhileInvoked) {
    UiEvent<int> ev;
    int a = 0, b = 0;
    // Declared ahead and captured by reference, because the id is known only once AddListener has
    // returned.
    int idA = 0;
    idA = ev.AddListener([&](int v) {
        a += v;
        ev.RemoveListener(idA);
        ev.AddListener([&](int w) { b += w * 100; });  // runs from the next invoke
    });
    ev.AddListener([&](int v) { b += v; });
    // The exception must stay inside Invoke, otherwise the first call would end the test.
    ev.AddListener([](int) { throw std::runtime_error("boom"); });
    ev.Invoke(1);
    ev.Invoke(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1 + 2 + 200);
    ev.RemoveAllListeners();
    EXPECT_EQ(ev.GetListenerCount(), 0);
}

}  // namespace engine::test
