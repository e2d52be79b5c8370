/*
 * Checks how injected input and SDL events turn into the touches, mouse buttons, keys and typed
 * text that game code reads. Events are only gathered when sent; a Step then runs a frame, which
 * publishes them as that frame's state, so the tests send, step and look, in that order. Mouse,
 * Finger and Key build bare SDL events and Send hands them straight to the input handler, without
 * a window or SDL's own queue. Phases sums up a frame's touches as one string, for tests that
 * follow a finger over several frames.
 */
#include <SDL2/SDL.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// "0:Began 1:Moved" for this frame's touches, in list order.
std::string Phases() {
    std::ostringstream s;
    for (const Touch& t : Input::touches()) {
        // Nothing has been written before the first touch, so it gets no leading space. A frame
        // without touches gives an empty string.
        if (s.tellp() > 0) s << ' ';
        s << t.fingerId << ':' << TouchPhaseName(t.phase);
    }
    return s.str();
}

class InputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Get();
    }
    // SDL_Event is a union, so the fields are written through the member that belongs to the type.
    // Fields not set here stay zero, the button's pressed state among them, so the type alone
    // tells press from release.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                           Uint32 which = 0) {
        SDL_Event ev{};
        ev.type = type;
        if (type == SDL_MOUSEMOTION) {
            ev.motion.x = x;
            ev.motion.y = y;
            ev.motion.which = which;
        } else {
            ev.button.x = x;
            ev.button.y = y;
            ev.button.button = button;
            ev.button.which = which;
        }
        return ev;
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1 with y growing downwards.
    // The default device differs from SDL_MOUSE_TOUCHID, which marks touches that SDL makes up
    // from the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y,
                            SDL_TouchID device = 7) {
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.touchId = device;
        ev.tfinger.fingerId = id;
        ev.tfinger.x = x;
        ev.tfinger.y = y;
        return ev;
    }
    // Only the keycode is filled in, not the scancode. A nonzero repeat marks the key-downs sent
    // while a key is held.
    static SDL_Event Key(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
        SDL_Event ev{};
        ev.type = type;
        ev.key.keysym.sym = k;
        ev.key.repeat = repeat;
        return ev;
    }
    void Send(const SDL_Event& ev) { Input::Get().HandleSdlEvent(ev); }
};

// Each case: what is injected before each frame, and the phases that frame shows.
struct PhaseCase {
    // Both lists need the same length: expected is read with the index of frames.
    const char* name;
    std::vector<std::function<void()>> frames;
    std::vector<std::string> expected;
};

TEST_F(InputTest, PhasesFollowTheFingerFrameByFrame) {
    // These helpers inject nothing themselves; they return a function that does so when its frame
    // comes. Where a case needs two inputs in one frame, it calls the returned functions at once
    // inside a lambda of its own, hence the double brackets.
    auto down = [](int f, float x) { return [=] { Input::InjectTouchDown(f, {x, 100}); }; };
    auto move = [](int f, float x) { return [=] { Input::InjectTouchMove(f, {x, 100}); }; };
    auto up = [](int f, float x) { return [=] { Input::InjectTouchUp(f, {x, 100}); }; };
    auto none = [] {};
    // A touch shows one phase per frame, and input that needs more is spread over later frames. Up
    // and down in one frame give Ended now and Began in the next, even though nothing new is
    // injected then. Moved compares with the position of the frame before: the second move to 20
    // is Stationary, and so is going to 30 and back to 10. Touches are listed in the order they
    // went down, not by id.
    const std::vector<PhaseCase> cases = {
        {"drag",
         {down(0, 10), none, move(0, 20), move(0, 20), up(0, 25), none},
         {"0:Began", "0:Stationary", "0:Moved", "0:Stationary", "0:Ended", ""}},
        {"a tap inside one frame is still seen",
         {[=] { down(0, 10)(), up(0, 10)(); }, none, none},
         {"0:Began", "0:Ended", ""}},
        {"moving back to where it was is no move",
         {down(0, 10), [=] { move(0, 30)(), move(0, 10)(); }},
         {"0:Began", "0:Stationary"}},
        {"lifted and put down again in one frame",
         {down(0, 10), [=] { up(0, 10)(), down(0, 50)(); }, none, none},
         {"0:Began", "0:Ended", "0:Began", "0:Stationary"}},
        {"cancel",
         {down(3, 10), [] { Input::InjectTouchCancel(3); }, none},
         {"3:Began", "3:Canceled", ""}},
        {"two fingers keep their order",
         {down(1, 10), [=] { down(0, 40)(), move(1, 12)(); }, up(1, 12), none},
         {"1:Began", "1:Moved 0:Began", "1:Ended 0:Stationary", "0:Stationary"}},
        {"moves and lifts of a finger never put down are dropped",
         {[=] { move(4, 10)(), up(4, 10)(); }, none},
         {"", ""}},
    };
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            c.frames[i]();
            Step();
            EXPECT_EQ(Phases(), c.expected[i]) << "frame " << i;
        }
        // Lift everything so the next case starts clean.
        for (const Touch& t : Input::touches())
            Input::InjectTouchUp(t.fingerId, t.position);
        // A lifted finger is listed as Ended for one frame and is gone in the next, so a single
        // step would not empty the list.
        Step(3);
        ASSERT_EQ(Input::touchCount(), 0);
    }
}

TEST_F(InputTest, DeltaIsThePixelMoveSinceTheLastFrame) {
    Input::InjectTouchDown(0, {10, 20});
    Step();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    // Several moves in one frame add up to one delta.
    Input::InjectTouchMove(0, {12, 25});
    Input::InjectTouchMove(0, {15, 30});
    Step();
    // From (10, 20) through (12, 25) to (15, 30): the delta is measured from the last frame's
    // position and gives (5, 10), not the (3, 5) of the last move.
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.position, Vector2(15, 30));
    EXPECT_EQ(t.deltaPosition, Vector2(5, 10));
    EXPECT_FLOAT_EQ(t.deltaTime, 1.f / 60.f);
    Step();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    // The position given with the lift counts as movement as well: 14 - 15 = -1.
    Input::InjectTouchUp(0, {14, 30});
    Step();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(-1, 0));
}

TEST_F(InputTest, LeftMouseButtonIsFingerZeroWithYFromTheBottom) {
    // No window: window points are screen pixels (540 x 960).
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // SDL counts y from the top, the engine from the bottom: 960 - 200 = 760.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 760));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Send(Mouse(SDL_MOUSEMOTION, 110, 180));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The pointer went up from 200 to 180 in window points, which is +20 once y is flipped.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 20));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(110, 780));

    Send(Mouse(SDL_MOUSEBUTTONUP, 110, 180));
    Step();
    // In the frame of the release the touch is still listed, while GetMouseButton is already
    // false.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    // A hover move with no button pressed moves the pointer only.
    Send(Mouse(SDL_MOUSEMOTION, 5, 960));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vector2(5, 0));
}

TEST_F(InputTest, SdlFingersGetSmallIdsAndDuplicatesAreIgnored) {
    // The mouse comes first and takes finger 0, so the real finger below gets 1, the lowest id
    // still free, in place of SDL's large one.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0));
    Send(Finger(SDL_FINGERDOWN, 987654, 0.25f, 0.25f));
    // SDL's made-up twins of the same input must not become touches of their own.
    Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 7, 7, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // 0.25 * 540 = 135 across, and (1 - 0.25) * 960 = 720 from the bottom.
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(135, 720));

    Send(Finger(SDL_FINGERUP, 987654, 0.25f, 0.25f));
    Send(Mouse(SDL_MOUSEBUTTONUP, 0, 0));
    // The first step shows both touches as Ended, the second drops them. Only then are ids 0 and 1
    // free again.
    Step(2);
    // Freed ids are handed out again from the lowest.
    Send(Finger(SDL_FINGERDOWN, 55, 0.f, 1.f));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(0, 0));
}

TEST_F(InputTest, LosingFocusCancelsHeldTouches) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    // The second step takes the touch past Began, so it is a held one that gets cancelled.
    Step(2);
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(ev);
    Step();
    EXPECT_EQ(Phases(), "0:Canceled");
    // A cancelled touch must also release the mouse button, or code that waits for the release
    // would go on dragging.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The button's release arrives later, where no touch is left to end.
    Send(Mouse(SDL_MOUSEBUTTONUP, 10, 10));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, EscapeAndTheBackKeyAreTheBackButton) {
    // Each round ends with the key up and its GetKeyUp frame over, so the second key starts from a
    // released Escape.
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SCOPED_TRACE(k);
        Send(Key(SDL_KEYDOWN, k));
        Step();
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
        EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
        Send(Key(SDL_KEYDOWN, k, 1));  // auto-repeat is no new press
        Step();
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
        EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
        Send(Key(SDL_KEYUP, k));
        Step();
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
        EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
        Step();
        EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    }
    // Several keys may go down in one frame, and each is reported.
    Send(Key(SDL_KEYDOWN, SDLK_a));
    Send(Key(SDL_KEYDOWN, SDLK_3));
    Send(Key(SDL_KEYDOWN, SDLK_F13));  // not a key we know: ignored
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha3));
    // The unknown key must not be stored as a press of None.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::None));
}

// The window's text input is the next frame's typed text, all of it, and only that frame's.
TEST_F(InputTest, WindowTextInputIsTheFramesTypedText) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "Zo\xC3\xAB");
    Send(text);
    // The same event is overwritten before any step, so the first text must have been copied when
    // it was sent. The two pieces are joined in the order they came.
    std::strcpy(text.text.text, "!");
    Send(text);
    EXPECT_EQ(Input::inputString(), "");
    Step();
    EXPECT_EQ(Input::inputString(), "Zo\xC3\xAB!");
    Step();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, InputReadInUpdateIsThisFramesInput) {
    // Injected before the frame, seen by Update of that same frame.
    struct Reader : Component {
        // Stays -1 if no Update ever sees the touch begin.
        int began = -1;
        void Update() override {
            if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began)
                began = static_cast<int>(Time::frameCount());
        }
    };
    auto* r = eng().CreateGameObject("reader")->AddComponent<Reader>();
    // A first frame without touches. The touch comes before the second one, so 2 is the only right
    // answer: 1 can't happen, and 3 would mean input arrives a frame late.
    Step();
    Input::InjectTouchDown(0, {1, 1});
    Step();
    EXPECT_EQ(r->began, 2);
}

TEST_F(InputTest, BadTouchIndexGivesANoneTouchAndOneWarning) {
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_EQ(t.phase, TouchPhase::Canceled);
    // A second bad index, negative this time. It must not add a warning to the one from the call
    // above, so a mistake made in every frame can't flood the log.
    Input::GetTouch(-5);
    int warnings = 0;
    for (auto& [level, msg] : logs)
        warnings += level == LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
    // Button and key numbers outside the known range read as not pressed.
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(9999)));
}

TEST_F(InputTest, PointerOverUiAsksTheUiTest) {
    // With no test installed, no pointer counts as being over the UI.
    EXPECT_FALSE(Input::IsPointerOverUi(0));
    std::vector<int> asked;
    Input::SetPointerOverUiTest([&](int finger) {
        asked.push_back(finger);
        return finger == 2;
    });
    EXPECT_TRUE(Input::IsPointerOverUi(2));
    EXPECT_FALSE(Input::IsPointerOverUi());
    // Called without an argument, the query passes -1 on to the test.
    EXPECT_EQ(asked, (std::vector<int>{2, -1}));
    // The installed function refers to the local list asked, so it has to be removed before this
    // test returns.
    Input::SetPointerOverUiTest(nullptr);
    EXPECT_FALSE(Input::IsPointerOverUi(2));
}

TEST_F(InputTest, MoreFingersThanTheLimitAreDropped) {
    // All go down before one step, three more than fit. The surplus must be dropped and not push
    // out fingers already held.
    for (int i = 0; i < Input::MAX_TOUCHES + 3; ++i)
        Input::InjectTouchDown(i, {1, 1});
    Step();
    EXPECT_EQ(Input::touchCount(), Input::MAX_TOUCHES);
}

}  // namespace
