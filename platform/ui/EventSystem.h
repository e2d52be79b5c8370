#pragma once
#include <array>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandler.h"

union SDL_Event;

namespace engine {

class Component;
class GameObject;
class Graphic;
class InputField;

// Turns this frame's touches into widget events, right after input is read: a press goes to the
// topmost raycast target under the finger (as laid out in the last frame) and the nearest
// pointer handler above it; a click fires on release over the handler that was pressed.
// Canvas groups that do not block raycasts or are faded out (CanvasGroup::LetsPointerReach)
// let the pointer through, in the hit test and in the pointer-over-UI test alike;
// non-interactable widgets still catch it but do not act.
class EventSystem : public EngineService {
public:
    EventSystem();
    ~EventSystem() override;
    static EventSystem& Get() { return Engine::Get().Service<EventSystem>(); }
    static EventSystem* Find() {
        return Engine::Exists() ? Engine::Get().FindService<EventSystem>() : nullptr;
    }
    // The engine's event system (made on first use).
    static EventSystem* current() { return Engine::Exists() ? &Get() : nullptr; }

    // Is this finger (or, for -1, the mouse) over a raycast target of the UI this frame?
    bool IsPointerOverGameObject(int fingerId = -1) const;
    // The topmost raycast target under a screen point.
    Graphic* RaycastTopmost(const Vector2& screenPoint) const;

    // Processes the frame's touches now (the frame loop calls it after the input phase).
    void Process();

    // Keyboard focus of a text field; the windowed host's SDL text input follows it.
    void SetFocus(InputField* field);
    void ClearFocus(InputField* field);
    InputField* focusedField() const { return _focused.get(); }
    // One SDL keyboard event (text input, backspace, enter) for the focused field at once. The
    // window's own typing reaches the field through the input module instead (Process).
    void HandleSdlEvent(const SDL_Event& e);

    GameObject* currentSelectedGameObject() const;

    static constexpr int MAX_POINTERS = 10;

private:
    struct Pointer {
        int fingerId = -2;  // -2: slot free
        bool pressed = false;
        bool over = false;
        int64_t frame = -1;  // frame of the last touch seen
        Ref<Component> handler;
        Vector2 pressPosition{0.f};
        Vector2 lastPosition{0.f};
    };
    Pointer* Slot(int fingerId, bool create);
    static Component* FindHandler(Graphic* hit);
    void Release(Pointer& p, const PointerEventData& e, bool cancelled);

    std::array<Pointer, MAX_POINTERS> _pointers;
    Ref<InputField> _focused;
    Ref<Component> _selected;
    int _hook = 0;
};

}  // namespace engine
