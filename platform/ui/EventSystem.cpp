#include "platform/ui/EventSystem.h"

#include <SDL2/SDL.h>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/WindowHost.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/QuadHit.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {
// After the input module has turned the raw events into this frame's touches.
constexpr int EVENT_HOOK_ORDER = Input::HOOK_ORDER + 100;

PointerHandler* AsHandler(Component* c) {
    return c ? dynamic_cast<PointerHandler*>(c) : nullptr;
}
}  // namespace

EventSystem::EventSystem() {
    _hook = Engine::Get().AddHook(
        Phase::Input, [this] { Process(); }, EVENT_HOOK_ORDER);
    // The ball's steering asks the input module whether a finger is over the UI.
    Input::SetPointerOverUiTest([](int fingerId) {
        EventSystem* es = EventSystem::Find();
        return es && es->IsPointerOverGameObject(fingerId);
    });
}

EventSystem::~EventSystem() {
    if (Engine::Exists()) Engine::Get().RemoveHook(_hook);
}

EventSystem::Pointer* EventSystem::Slot(int fingerId, bool create) {
    for (auto& p : _pointers)
        if (p.fingerId == fingerId) return &p;
    if (!create) return nullptr;
    for (auto& p : _pointers)
        if (p.fingerId == -2) {
            p = Pointer{};
            p.fingerId = fingerId;
            return &p;
        }
    return nullptr;  // more fingers than we track: the extra ones are ignored
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    if (fingerId < 0) return RaycastTopmost(Input::mousePosition()) != nullptr;
    for (const auto& p : _pointers)
        if (p.fingerId == fingerId) return p.over;
    return false;
}

Graphic* EventSystem::RaycastTopmost(const Vector2& screenPoint) const {
    UiSystem* ui = UiSystem::Find();
    if (!ui) return nullptr;
    const auto& hits = ui->hitTargets();
    for (size_t i = hits.size(); i-- > 0;) {
        Graphic* g = hits[i].graphic.get();
        if (!g || !g->isActiveAndEnabled() || !g->raycastTarget) continue;
        if (!InsideQuad(hits[i].corners, screenPoint)) continue;
        // Checked now, not at the last layout: a panel faded or switched off since then
        // lets the pointer through at once.
        if (!CanvasGroup::LetsPointerReach(g->transform())) continue;
        return g;
    }
    return nullptr;
}

Component* EventSystem::FindHandler(Graphic* hit) {
    if (!hit) return nullptr;
    for (Transform* t = hit->transform(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (AsHandler(c.get()) && c->isActiveAndEnabled() && !c->IsDestroying()) return c.get();
    return nullptr;
}

void EventSystem::Release(Pointer& p, const PointerEventData& e, bool cancelled) {
    Component* pressed = p.handler.get();
    p.pressed = false;
    p.handler.Reset();
    if (PointerHandler* h = AsHandler(pressed)) {
        h->OnPointerUp(e);
        if (!cancelled && FindHandler(e.hit) == pressed) h->OnPointerClick(e);
    }
}

void EventSystem::Process() {
    // The frame's typing goes to the focused field; it comes through the input module, so a
    // recorded session types its text again on replay.
    if (InputField* f = _focused.get()) {
        if (!Input::inputString().empty()) f->InsertText(Input::inputString());
        if (Input::GetKeyDown(KeyCode::Backspace)) f->DeleteBackward();
        if (Input::GetKeyDown(KeyCode::Return)) f->Submit();
    }
    for (auto& p : _pointers)
        p.frame = p.fingerId == -2 ? -1 : 0;  // 0: not seen yet
    for (const Touch& t : Input::touches()) {
        Pointer* p = Slot(t.fingerId, true);
        if (!p) continue;
        p->frame = 1;
        Graphic* hit = RaycastTopmost(t.position);
        p->over = hit != nullptr;
        PointerEventData e;
        e.fingerId = t.fingerId;
        e.position = t.position;
        e.pressPosition = p->pressPosition;
        e.delta = t.deltaPosition;
        e.hit = hit;
        switch (t.phase) {
            case TouchPhase::Began: {
                if (p->pressed) Release(*p, e, true);
                p->pressed = true;
                p->pressPosition = e.pressPosition = t.position;
                Component* h = FindHandler(hit);
                // A press anywhere else ends text entry.
                if (InputField* f = _focused.get(); f && static_cast<Component*>(f) != h)
                    f->OnDeselect();
                if (Component* sel = _selected.get(); sel && sel != h)
                    if (PointerHandler* ph = AsHandler(sel); ph && sel != _focused.get())
                        ph->OnDeselect();
                _selected = h;
                p->handler = h;
                if (PointerHandler* ph = AsHandler(h)) ph->OnPointerDown(e);
                break;
            }
            case TouchPhase::Moved:
                if (p->pressed)
                    if (PointerHandler* ph = AsHandler(p->handler.get())) ph->OnDrag(e);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                if (p->pressed) Release(*p, e, false);
                break;
            case TouchPhase::Canceled:
                if (p->pressed) Release(*p, e, true);
                break;
        }
        p->lastPosition = t.position;
    }
    // Fingers that vanished without an end: cancel their press and free the slot.
    for (auto& p : _pointers) {
        if (p.frame != 0) continue;
        if (p.pressed) {
            PointerEventData e;
            e.fingerId = p.fingerId;
            e.position = p.lastPosition;
            e.pressPosition = p.pressPosition;
            Release(p, e, true);
        }
        p = Pointer{};
    }
}

void EventSystem::SetFocus(InputField* field) {
    if (InputField* old = _focused.get(); old && old != field) old->DeactivateInputField();
    _focused = field;
    if (WindowHost::Current()) SDL_StartTextInput();
}

void EventSystem::ClearFocus(InputField* field) {
    if (_focused.get() != field) return;
    _focused.Reset();
    if (WindowHost::Current()) SDL_StopTextInput();
}

void EventSystem::HandleSdlEvent(const SDL_Event& e) {
    InputField* f = _focused.get();
    if (!f) return;
    if (e.type == SDL_TEXTINPUT) {
        f->InsertText(e.text.text);
    } else if (e.type == SDL_KEYDOWN) {
        SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_BACKSPACE) f->DeleteBackward();
        if (k == SDLK_RETURN || k == SDLK_KP_ENTER) f->Submit();
    }
}

GameObject* EventSystem::currentSelectedGameObject() const {
    Component* c = _selected.get();
    return c ? c->gameObject() : nullptr;
}

}  // namespace engine
