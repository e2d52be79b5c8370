/*
 * Turns SDL events and injected input into a per-frame snapshot of touches, keys, mouse buttons
 * and text. Events are queued in _pending as they arrive and applied once per frame by
 * ProcessRawEvents, which keeps a slot for each finger that is down and rebuilds _touches from the
 * slots. The left mouse button travels as a finger, and the finger with id 0 in turn drives mouse
 * button 0. While a replay plays, its recorded frame takes the place of the queued events. The
 * static getters read the snapshot, so their answers change when Frame runs, not when an event
 * arrives.
 */
#include "platform/input/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplay.h"
#include "platform/render/WindowHost.h"

namespace engine {

namespace {

// Indexed by the value of TouchPhase, so the order here must follow the enum. Both name functions
// below depend on it.
constexpr std::string_view PHASE_NAMES[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};

KeyCode FromSdlKey(SDL_Keycode k) {
    // SDL's letter and digit codes are consecutive, and KeyCode has to be as well: SDLK_c is
    // SDLK_a + 2 and becomes KeyCode::A + 2.
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

// Gives the index into the key arrays, or -1 for 0 and for values past the end. Callers must test
// for -1 before indexing.
int KeyIndex(KeyCode k) {
    int i = static_cast<int>(k);
    return i > 0 && i < KEY_CODE_COUNT ? i : -1;
}

}  // namespace

std::string_view TouchPhaseName(TouchPhase phase) {
    auto i = static_cast<size_t>(phase);
    return i < std::size(PHASE_NAMES) ? PHASE_NAMES[i] : "Canceled";
}

// The match is exact, including case; on failure out keeps its old value.
bool ParseTouchPhase(std::string_view name, TouchPhase& out) {
    for (size_t i = 0; i < std::size(PHASE_NAMES); ++i)
        if (PHASE_NAMES[i] == name) {
            out = static_cast<TouchPhase>(i);
            return true;
        }
    return false;
}

Input::Input() {
    // Sized once so the frame's work never allocates.
    _pending.reserve(64);
    _applying.reserve(64);
    _deferred.reserve(MAX_TOUCHES);
    _slots.reserve(MAX_TOUCHES);
    _touches.reserve(MAX_TOUCHES);
    _links.reserve(MAX_TOUCHES);
    _pendingText.reserve(64);
    _text.reserve(64);
    _hook = Engine::Get().AddHook(
        Phase::Input, [this] { Frame(); }, HOOK_ORDER);
    if (WindowHost* host = WindowHost::Current()) AttachToWindow(host);
}

Input::~Input() {
    // The window host may already be gone (services go in reverse order of creation).
    if (_window && WindowHost::Current() == _window) _window->RemoveEventHandler(_windowHandler);
}

void Input::AttachToWindow(WindowHost* host) {
    _window = host;
    _windowHandler = host->AddEventHandler([this](const SDL_Event& ev) { HandleSdlEvent(ev); });
}

// ---- The frame

void Input::Frame() {
    // The constructor may have run before a window existed, so attaching is tried again each frame
    // until there is one.
    if (!_window) {
        if (WindowHost* host = WindowHost::Current()) AttachToWindow(host);
    }
    Engine& e = Engine::Get();
    InputReplay* replay = e.FindService<InputReplay>();
    if (replay && replay->_playing) {
        _pending.clear();  // live input does not mix into a replay
        _pendingText.clear();
        replay->PlayNext(*this);
    } else {
        ProcessRawEvents();
    }
    // Runs after both branches, because a replayed frame carries touches but no mouse state;
    // button 0 and, with finger 0 down, the pointer position are derived again here.
    UpdateMouseFromTouches();
    // Recorded last, so the file gets the same touches, keys and text that the getters return for
    // this frame.
    if (InputRecorder* rec = e.FindService<InputRecorder>(); rec && rec->_file)
        rec->WriteFrame(_touches, _keyDown, _keyUp, _text, e.unscaledDeltaTime());
}

// The pointer is good only until _slots grows or shrinks.
Input::Slot* Input::FindSlot(int fingerId) {
    for (Slot& s : _slots)
        if (s.fingerId == fingerId) return &s;
    return nullptr;
}

bool Input::IsDeferred(int fingerId) const {
    return std::find(_deferred.begin(), _deferred.end(), fingerId) != _deferred.end();
}

void Input::ProcessRawEvents() {
    // A finger that ended stays for the rest of its frame so that Ended or Canceled can be read,
    // and is dropped here at the start of the next one.
    std::erase_if(_slots, [](const Slot& s) { return s.ended || s.canceled; });
    for (Slot& s : _slots) {
        s.previous = s.position;
        s.began = s.moved = false;
    }
    _keyDown.fill(false);
    _keyUp.fill(false);
    _buttonDown.fill(false);
    _buttonUp.fill(false);

    // _applying was left empty, so the swap gives _pending an empty buffer that already has
    // capacity. Events put off below go into _pending ahead of anything that arrives later, which
    // keeps each finger's events in order.
    _applying.swap(_pending);
    _pending.clear();
    _text.swap(_pendingText);
    _pendingText.clear();
    _deferred.clear();
    for (const RawEvent& ev : _applying) {
        switch (ev.kind) {
            case RawKind::KeyDown:
                ApplyKey(ev.key, true);
                continue;
            case RawKind::KeyUp:
                ApplyKey(ev.key, false);
                continue;
            case RawKind::ButtonDown:
            case RawKind::ButtonUp: {
                bool down = ev.kind == RawKind::ButtonDown;
                // For button events the finger field carries the button number, 1 for right or 2
                // for middle when it comes from SDL.
                auto b = static_cast<size_t>(ev.finger);
                if (down && !_buttonHeld[b]) _buttonDown[b] = true;
                if (!down && _buttonHeld[b]) _buttonUp[b] = true;
                _buttonHeld[b] = down;
                continue;
            }
            case RawKind::Pointer:
                _mousePosition = ev.position;
                continue;
            default:
                break;
        }
        // Once one event of a finger waits for the next frame, so do all its later ones.
        if (IsDeferred(ev.finger)) {
            _pending.push_back(ev);
            continue;
        }
        Slot* s = FindSlot(ev.finger);
        bool finished = s && (s->ended || s->canceled);
        bool defer = false;
        // A finger shows at most one of Began and Ended per frame. If a double tap (Down, Up,
        // Down, Up) arrives within one frame, it is spread over four: Began, Ended, Began, Ended.
        // The second Down waits because the slot is still finished in frame two.
        switch (ev.kind) {
            case RawKind::Down:
                if (finished) {
                    defer = true;
                } else if (s) {
                    // A second Down for a finger that is already held counts as a move, so one
                    // finger never takes two slots.
                    s->position = ev.position;
                    s->moved = true;
                } else if (static_cast<int>(_slots.size()) < MAX_TOUCHES) {
                    _slots.push_back(
                        {ev.finger, ev.position, ev.position, true, false, false, false});
                }
                break;
            case RawKind::Move:
                if (s && !finished) {
                    s->position = ev.position;
                    s->moved = true;
                }
                break;
            case RawKind::Up:
            case RawKind::Cancel:
                if (!s || finished) break;
                if (s->began) {
                    defer = true;  // Began must be seen for a frame first
                } else if (ev.kind == RawKind::Up) {
                    s->position = ev.position;
                    s->ended = true;
                } else {
                    // The position stays at the last known point, since a cancel carries no real
                    // one.
                    s->canceled = true;
                }
                break;
            default:
                break;
        }
        if (defer) {
            _deferred.push_back(ev.finger);
            _pending.push_back(ev);
        }
    }
    _applying.clear();

    const float dt = Engine::Get().unscaledDeltaTime();
    _touches.clear();
    for (const Slot& s : _slots) {
        Touch t;
        t.fingerId = s.fingerId;
        t.position = s.position;
        // Covers all moves of the frame together: from (10, 10) through (12, 10) to (15, 10) gives
        // (5, 0). A move in the same frame as the Down shifts the Began position instead and is
        // not reported as a delta.
        t.deltaPosition = s.began ? Vector2(0.f) : s.position - s.previous;
        t.deltaTime = dt;
        // Began is tested first because a new slot may also have moved. A finger that moved and
        // came back to where it started the frame counts as Stationary.
        if (s.began)
            t.phase = TouchPhase::Began;
        else if (s.ended)
            t.phase = TouchPhase::Ended;
        else if (s.canceled)
            t.phase = TouchPhase::Canceled;
        else if (s.moved && s.position != s.previous)
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        _touches.push_back(t);
    }
}

// Sets the down and up flags only on a change of state. A key pressed and released within one
// frame sets both flags and ends up not held, so GetKeyDown still reports the tap.
void Input::ApplyKey(KeyCode key, bool down) {
    int i = KeyIndex(key);
    if (i < 0) return;
    if (down && !_keyHeld[i]) _keyDown[i] = true;
    if (!down && _keyHeld[i]) _keyUp[i] = true;
    _keyHeld[i] = down;
}

void Input::UpdateMouseFromTouches() {
    const Touch* first = nullptr;
    for (const Touch& t : _touches)
        if (t.fingerId == 0) {
            first = &t;
            break;
        }
    bool held = first && first->phase != TouchPhase::Ended && first->phase != TouchPhase::Canceled;
    _buttonDown[0] = first && first->phase == TouchPhase::Began;
    // Compares against the held state of the previous frame, so it must come before the next line
    // overwrites it. The release is also reported when finger 0 vanishes without an Ended phase.
    _buttonUp[0] = _buttonHeld[0] && !held;
    _buttonHeld[0] = held;
    if (first) _mousePosition = first->position;
}

void Input::SetReplayedFrame(const Touch* touches, size_t touchCount, const KeyCode* keysDown,
                             size_t downCount, const KeyCode* keysUp, size_t upCount,
                             std::string_view text) {
    _text.assign(text);
    // Live fingers are forgotten, so one still down when the replay stops is ignored until it is
    // pressed again.
    _slots.clear();
    _touches.clear();
    for (size_t i = 0; i < touchCount && i < static_cast<size_t>(MAX_TOUCHES); ++i)
        _touches.push_back(touches[i]);
    _keyDown.fill(false);
    _keyUp.fill(false);
    _buttonDown.fill(false);
    _buttonUp.fill(false);
    // Presses go before releases, so a key tapped within one recorded frame sets both flags again.
    for (size_t i = 0; i < downCount; ++i)
        ApplyKey(keysDown[i], true);
    for (size_t i = 0; i < upCount; ++i)
        ApplyKey(keysUp[i], false);
}

// ---- Raw events

void Input::Push(RawKind kind, int finger, Vector2 position, KeyCode key) {
    // Queues only; no visible state changes until the next frame applies the event.
    _pending.push_back({kind, finger, position, key});
}

// There is a single mouse link, so device and finger are not compared when mouse is true. Returns
// -1 when nothing is linked.
int Input::FindLink(int64_t device, int64_t finger, bool mouse) const {
    for (const FingerLink& l : _links)
        if (l.mouse == mouse && (mouse || (l.touchDevice == device && l.sdlFinger == finger)))
            return l.fingerId;
    return -1;
}

// Maps SDL's finger ids to small ones that are reused after release. With 0 and 2 in use the next
// finger gets 1; a finger that is already linked keeps its id.
int Input::LinkFinger(int64_t device, int64_t finger, bool mouse) {
    int id = FindLink(device, finger, mouse);
    if (id >= 0) return id;
    // The lowest id no finger holds, so the mouse (or the first finger) is 0.
    for (id = 0;; ++id) {
        bool used = false;
        for (const FingerLink& l : _links)
            used |= l.fingerId == id;
        if (!used) break;
    }
    _links.push_back({device, finger, id, mouse});
    return id;
}

void Input::Unlink(int fingerId) {
    std::erase_if(_links, [fingerId](const FingerLink& l) { return l.fingerId == fingerId; });
}

Vector2 Input::WindowPointToScreen(float x, float y) const {
    // SDL counts window points from the top; the screen is in drawable pixels from the bottom.
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    // Falls back to a scale of 1 when there is no window or its size is zero, which also avoids
    // dividing by zero.
    float ww = sw, wh = sh;
    if (_window && _window->window()) {
        int w = 0, h = 0;
        SDL_GetWindowSize(_window->window(), &w, &h);
        if (w > 0 && h > 0) {
            ww = static_cast<float>(w);
            wh = static_cast<float>(h);
        }
    }
    // In a 400x300 point window with an 800x600 drawable, the point (100, 50) becomes (200, 500).
    return {x * sw / ww, sh - y * sh / wh};
}

void Input::HandleSdlEvent(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // made up from the mouse
            // SDL gives finger positions as fractions of the window from the top left. On a screen
            // 1000 pixels high, y = 0.25 becomes 750 from the bottom.
            Vector2 p{ev.tfinger.x * static_cast<float>(Screen::width()),
                      (1.f - ev.tfinger.y) * static_cast<float>(Screen::height())};
            if (ev.type == SDL_FINGERDOWN) {
                Push(RawKind::Down, LinkFinger(ev.tfinger.touchId, ev.tfinger.fingerId, false), p);
                return;
            }
            int id = FindLink(ev.tfinger.touchId, ev.tfinger.fingerId, false);
            // The finger has no link, for instance because losing focus cleared it, so there is no
            // touch to move or end.
            if (id < 0) return;
            Push(ev.type == SDL_FINGERUP ? RawKind::Up : RawKind::Move, id, p);
            // The id is free again before the queued Up is applied. A new finger may take it in
            // the same frame; its Down then waits until the old touch has been seen to end.
            if (ev.type == SDL_FINGERUP) Unlink(id);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) return;  // made up from a finger
            Vector2 p = WindowPointToScreen(static_cast<float>(ev.button.x),
                                            static_cast<float>(ev.button.y));
            bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            // Sent for every button and for plain motion, so mousePosition follows the mouse even
            // when no button is held.
            Push(RawKind::Pointer, 0, p);
            if (ev.button.button == SDL_BUTTON_LEFT) {
                if (down) {
                    Push(RawKind::Down, LinkFinger(0, 0, true), p);
                } else if (int id = FindLink(0, 0, true); id >= 0) {
                    Push(RawKind::Up, id, p);
                    Unlink(id);
                }
            } else if (ev.button.button == SDL_BUTTON_RIGHT ||
                       ev.button.button == SDL_BUTTON_MIDDLE) {
                // SDL numbers the middle button 2 and the right one 3, while the getters here use
                // 1 for right and 2 for middle.
                int b = ev.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                Push(down ? RawKind::ButtonDown : RawKind::ButtonUp, b, p);
            }
            return;
        }
        case SDL_MOUSEMOTION: {
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
            Vector2 p = WindowPointToScreen(static_cast<float>(ev.motion.x),
                                            static_cast<float>(ev.motion.y));
            Push(RawKind::Pointer, 0, p);
            // Motion becomes a touch move only while the left button is held, that is, while the
            // mouse has a link.
            if (int id = FindLink(0, 0, true); id >= 0) Push(RawKind::Move, id, p);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (ev.key.repeat) return;
            KeyCode k = FromSdlKey(ev.key.keysym.sym);
            if (k == KeyCode::None) return;
            Push(ev.type == SDL_KEYDOWN ? RawKind::KeyDown : RawKind::KeyUp, 0, {}, k);
            return;
        }
        case SDL_TEXTINPUT:
            _pendingText += ev.text.text;
            return;
        case SDL_WINDOWEVENT:
            // Fingers and the button may be released where the window cannot see it.
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The links go once the cancels are queued, so a release that arrives afterwards
                // finds no link and is ignored.
                for (const FingerLink& l : _links)
                    Push(RawKind::Cancel, l.fingerId, {});
                _links.clear();
            }
            return;
        default:
            return;
    }
}

// ---- The static facade

int Input::touchCount() {
    return static_cast<int>(Get()._touches.size());
}

Touch Input::GetTouch(int index) {
    Input& in = Get();
    if (index >= 0 && index < static_cast<int>(in._touches.size()))
        return in._touches[static_cast<size_t>(index)];
    // Warns once per Input object, so a bad index used every frame does not flood the log. The
    // caller gets a canceled touch with finger id -1.
    if (!in._warnedBadIndex) {
        in._warnedBadIndex = true;
        Debug::LogWarning("Input.GetTouch(" + std::to_string(index) + "): there are only " +
                          std::to_string(in._touches.size()) + " touches");
    }
    Touch none;
    none.fingerId = -1;
    none.phase = TouchPhase::Canceled;
    return none;
}

// The vector is refilled every frame, so copy what must outlast the current one.
const std::vector<Touch>& Input::touches() {
    return Get()._touches;
}

bool Input::GetMouseButton(int button) {
    // The range test comes before the cast, so a negative or too large button number reads as not
    // pressed.
    return button >= 0 && button < 3 && Get()._buttonHeld[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < 3 && Get()._buttonDown[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < 3 && Get()._buttonUp[static_cast<size_t>(button)];
}
Vector2 Input::mousePosition() {
    return Get()._mousePosition;
}
bool Input::touchSupported() {
    return true;
}
bool Input::multiTouchEnabled() {
    return true;
}

bool Input::GetKey(KeyCode key) {
    int i = KeyIndex(key);
    return i >= 0 && Get()._keyHeld[static_cast<size_t>(i)];
}
bool Input::GetKeyDown(KeyCode key) {
    int i = KeyIndex(key);
    return i >= 0 && Get()._keyDown[static_cast<size_t>(i)];
}
const std::string& Input::inputString() {
    return Get()._text;
}
bool Input::GetKeyUp(KeyCode key) {
    int i = KeyIndex(key);
    return i >= 0 && Get()._keyUp[static_cast<size_t>(i)];
}

// Injected touches share the queue with real ones and follow the same one-frame rules, but their
// ids are used as given, without a link. Positions are in screen pixels from the bottom left.
void Input::InjectTouchDown(int fingerId, Vector2 position) {
    Get().Push(RawKind::Down, fingerId, position);
}
void Input::InjectTouchMove(int fingerId, Vector2 position) {
    Get().Push(RawKind::Move, fingerId, position);
}
void Input::InjectTouchUp(int fingerId, Vector2 position) {
    Get().Push(RawKind::Up, fingerId, position);
}
void Input::InjectTouchCancel(int fingerId) {
    Get().Push(RawKind::Cancel, fingerId, {});
}
void Input::InjectText(std::string_view utf8) {
    Get()._pendingText += utf8;
}
void Input::InjectKeyDown(KeyCode key) {
    Get().Push(RawKind::KeyDown, 0, {}, key);
}
void Input::InjectKeyUp(KeyCode key) {
    Get().Push(RawKind::KeyUp, 0, {}, key);
}

void Input::SetPointerOverUiTest(std::function<bool(int fingerId)> test) {
    Get()._pointerOverUi = std::move(test);
}

// Answers false until a test has been set.
bool Input::IsPointerOverUi(int fingerId) {
    Input& in = Get();
    return in._pointerOverUi ? in._pointerOverUi(fingerId) : false;
}

}  // namespace engine
