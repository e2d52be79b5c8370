#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

union SDL_Event;

namespace engine {

class WindowHost;
class InputReplay;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// "Began", "Moved", ... as written in recorded input files.
std::string_view TouchPhaseName(TouchPhase phase);
// False for an unknown name.
bool ParseTouchPhase(std::string_view name, TouchPhase& out);

struct Touch {
    int fingerId = 0;
    Vector2 position{0.f};       // pixels, (0, 0) bottom-left
    Vector2 deltaPosition{0.f};  // since the last frame
    float deltaTime = 0.f;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// Touches of this frame. On the desktop the left mouse button is finger 0. Tests and replays
// inject touches; the window host feeds real ones.
//
// Raw events (SDL, injected) queue up between frames and turn into this frame's touch list in
// the Input phase, so every reader of a frame sees the same list. A finger that goes down and up
// within one frame still shows Began in one frame and Ended in the next.
class Input : public EngineService {
public:
    Input();
    ~Input() override;
    static Input& Get() { return Engine::Get().Service<Input>(); }

    // Runs first in the Input phase; other input users (the UI event system) hook in after it.
    static constexpr int HOOK_ORDER = -100;
    static constexpr int MAX_TOUCHES = 10;

    static int touchCount();
    // A touch with fingerId -1 and phase Canceled (and one warning) when out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // Button 0 follows finger 0 (the mouse, or the first finger on a touch screen); buttons 1
    // and 2 are the right and middle mouse buttons.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static bool touchSupported();
    static bool multiTouchEnabled();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The text typed this frame (UTF-8; the window's text input, or injected), recorded and
    // replayed with the touches and keys.
    static const std::string& inputString();

    // Scripted input for the headless host: the finger's state for the next frame.
    static void InjectTouchDown(int fingerId, Vector2 position);
    static void InjectTouchMove(int fingerId, Vector2 position);
    static void InjectTouchUp(int fingerId, Vector2 position);
    static void InjectTouchCancel(int fingerId);
    static void InjectKeyDown(KeyCode key);
    static void InjectText(std::string_view utf8);
    static void InjectKeyUp(KeyCode key);

    // The UI's hit test: is this finger (-1: the mouse pointer) over a UI element? Set by the UI
    // event system; false while none is set.
    static void SetPointerOverUiTest(std::function<bool(int fingerId)> test);
    static bool IsPointerOverUi(int fingerId = -1);

    // Turns one SDL event into queued raw input. The window host's events reach it on their
    // own once a window is open; tests call it with made-up events.
    void HandleSdlEvent(const SDL_Event& ev);

private:
    friend class InputReplay;
    enum class RawKind : uint8_t {
        Down,
        Move,
        Up,
        Cancel,
        KeyDown,
        KeyUp,
        ButtonDown,
        ButtonUp,
        Pointer
    };
    struct RawEvent {
        RawKind kind;
        int finger;  // finger id, or mouse button for Button*
        Vector2 position;
        KeyCode key;
    };
    struct Slot {
        int fingerId;
        Vector2 position;
        Vector2 previous;  // position at the end of the last frame
        bool began, moved, ended, canceled;
    };
    // An SDL finger or the mouse, and the finger id it was given.
    struct FingerLink {
        int64_t touchDevice;
        int64_t sdlFinger;
        int fingerId;
        bool mouse;
    };

    void Frame();
    void ProcessRawEvents();
    void ApplyKey(KeyCode key, bool down);
    void UpdateMouseFromTouches();
    void SetReplayedFrame(const Touch* touches, size_t touchCount, const KeyCode* keysDown,
                          size_t downCount, const KeyCode* keysUp, size_t upCount,
                          std::string_view text = {});
    void AttachToWindow(WindowHost* host);
    void Push(RawKind kind, int finger, Vector2 position, KeyCode key = KeyCode::None);
    int LinkFinger(int64_t device, int64_t finger, bool mouse);
    int FindLink(int64_t device, int64_t finger, bool mouse) const;
    void Unlink(int fingerId);
    Vector2 WindowPointToScreen(float x, float y) const;
    Slot* FindSlot(int fingerId);
    bool IsDeferred(int fingerId) const;

    std::vector<RawEvent> _pending;
    std::string _pendingText, _text;  // typed for the next frame; typed this frame
    std::vector<RawEvent> _applying;
    std::vector<int> _deferred;
    std::vector<Slot> _slots;
    std::vector<Touch> _touches;
    std::vector<FingerLink> _links;
    std::array<bool, KEY_CODE_COUNT> _keyHeld{};
    std::array<bool, KEY_CODE_COUNT> _keyDown{};
    std::array<bool, KEY_CODE_COUNT> _keyUp{};
    std::array<bool, 3> _buttonHeld{};
    std::array<bool, 3> _buttonDown{};
    std::array<bool, 3> _buttonUp{};
    Vector2 _mousePosition{0.f};
    std::function<bool(int)> _pointerOverUi;
    WindowHost* _window = nullptr;
    int _windowHandler = 0;
    int _hook = 0;
    bool _warnedBadIndex = false;
};

}  // namespace engine
