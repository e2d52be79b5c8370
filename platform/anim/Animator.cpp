/*
 * Plays a controller's states on an object and its children. EnsureReady notices a new controller,
 * copies its parameters and binds every state's curves and events to live targets; the setters
 * then just change the copied parameters. Each Advance moves the time, fires the events passed,
 * tries one transition and writes the pose of whichever state is then current. Event calls can run
 * any game code, so the entry serial and the controller pointer are compared after each call to
 * tell whether the step may go on.
 */
#include "platform/anim/Animator.h"

#include <cmath>
#include <string>

#include "platform/anim/AnimatedPropertyRegistry.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return nameHash == Animator::StringToHash(name);
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller)
        .Field("updateMode", &Animator::updateMode)
        .Field("speed", &Animator::speed);
}

Animator::~Animator() {
    if (auto* sys = AnimatorSystem::Find()) sys->Remove(this);
}

void Animator::OnEnable() {
    AnimatorSystem::Get().Add(this);
    // As on the usual engines, an animator that was switched off starts over: default state
    // and default parameters.
    if (_wasDisabled) {
        _wasDisabled = false;
        // If the controller was swapped meanwhile, EnsureReady has already reset once and the
        // second reset changes nothing but the entry serial. Existing bindings are kept.
        if (EnsureReady()) ResetToDefaults();
    } else {
        EnsureReady();
    }
}

void Animator::OnDisable() {
    if (auto* sys = AnimatorSystem::Find()) sys->Remove(this);
    _wasDisabled = true;
    // As on the usual engines, what the animator moved goes back to where it stood before, so
    // a pooled object comes back in its authored pose.
    for (const RestPose& r : _restPoses) {
        // A child destroyed since binding is skipped.
        Transform* tr = r.transform.get();
        if (!tr) continue;
        // Starts from the current values and replaces just the masked axes. With mask 5 (bits 0
        // and 2), x and z go back while y keeps what game code gave it.
        Vector3 v[3] = {tr->localPosition(), tr->localEulerAngles(), tr->localScale()};
        for (int k = 0; k < 3; ++k)
            for (int a = 0; a < 3; ++a)
                if (r.masks[k] & (1u << a)) v[k][a] = r.values[k][a];
        if (r.masks[0]) tr->SetLocalPosition(v[0]);
        if (r.masks[1]) tr->SetLocalEulerAngles(v[1]);
        if (r.masks[2]) tr->SetLocalScale(v[2]);
    }
}

void Animator::RememberRestPose(Transform* tr, int vector, int axis) {
    for (RestPose& r : _restPoses)
        if (r.transform.get() == tr) {
            // The first value recorded for an axis stands. A clip bound later may find the object
            // already moved by an earlier one, and that must not become the rest pose. Rebind and
            // a change of controller keep this list too.
            if (!(r.masks[vector] & (1u << axis))) {
                const Vector3 now[3] = {tr->localPosition(), tr->localEulerAngles(),
                                        tr->localScale()};
                r.values[vector][axis] = now[vector][axis];
                r.masks[vector] |= uint8_t(1u << axis);
            }
            return;
        }
    RestPose r{tr, {tr->localPosition(), tr->localEulerAngles(), tr->localScale()}, {0, 0, 0}};
    // All nine values were copied above, but just this axis is marked as valid; another axis is
    // read afresh when it is first bound.
    r.masks[vector] = uint8_t(1u << axis);
    _restPoses.push_back(r);
}

void Animator::WarnOnce(const std::string& line) {
    // One warning for the animator's whole life, whatever its text, so a faulty call made every
    // frame does not flood the log.
    if (_warned) return;
    _warned = true;
    Debug::LogWarning("animator on '" + (gameObject() ? gameObject()->name() : name()) +
                      "': " + line);
}

bool Animator::EnsureReady() {
    AnimatorController* c = controller.get();
    // The usual path is this one comparison, which is why the public calls can afford to come
    // through here each time. Without a controller it returns false.
    if (c == _boundController) return c != nullptr;
    _boundController = c;
    _bindings.clear();
    _params.clear();
    // Stays at -1 when the controller has been removed, and Advance and GetCurrentStateInfo stop
    // on it.
    _state = -1;
    if (!c) return false;
    c->Compile();
    _bindings.resize(c->states.size());
    ResetToDefaults();
    // Every state is bound now, while the animator comes up: binding builds lists, and a state
    // first entered mid-play (a coin's jump) would otherwise allocate in a steady frame.
    for (int i = 0; i < static_cast<int>(_bindings.size()); ++i)
        Bind(i);
    return true;
}

void Animator::ResetToDefaults() {
    AnimatorController* c = _boundController;
    // The copies must keep the controller's parameter order, because compiled conditions refer to
    // a parameter by its index in this list.
    _params.clear();
    for (auto& p : c->parameters)
        _params.push_back(
            {StringToHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    Enter(c->defaultStateIndex(), 0.f);
}

void Animator::Rebind() {
    // The current state, its time and the parameters stay as they are. An emptied binding is
    // filled again when Advance next calls Bind for that state.
    for (auto& b : _bindings)
        b = StateBinding{};
}

Animator::Param* Animator::FindParam(int id, AnimatorControllerParameterType want,
                                     const char* what) {
    if (!EnsureReady()) {
        WarnOnce("no controller, so nothing to set");
        return nullptr;
    }
    for (auto& p : _params) {
        if (p.hash != id) continue;
        bool boolish = want == AnimatorControllerParameterType::Bool ||
                       want == AnimatorControllerParameterType::Trigger;
        bool isBoolish = p.type == AnimatorControllerParameterType::Bool ||
                         p.type == AnimatorControllerParameterType::Trigger;
        // SetBool and GetBool also accept a trigger, but SetTrigger and ResetTrigger refuse a
        // plain bool. Int and Float must match exactly.
        bool fits = p.type == want ||
                    (boolish && isBoolish && want == AnimatorControllerParameterType::Bool);
        if (!fits) {
            WarnOnce(std::string(what) + " on a parameter of another type");
            return nullptr;
        }
        return &p;
    }
    WarnOnce(std::string(what) + ": the controller has no such parameter (hash " +
             std::to_string(id) + ")");
    return nullptr;
}

bool Animator::HasParameter(int id) {
    if (!EnsureReady()) return false;
    for (auto& p : _params)
        if (p.hash == id) return true;
    return false;
}

void Animator::SetBool(int id, bool value) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Bool, "SetBool")) p->b = value;
}
bool Animator::GetBool(int id) {
    Param* p = FindParam(id, AnimatorControllerParameterType::Bool, "GetBool");
    return p && p->b;
}
// The trigger stays set until a transition that tests it is taken, ResetTrigger clears it or the
// defaults are restored.
void Animator::SetTrigger(int id) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Trigger, "SetTrigger"))
        p->b = true;
}
void Animator::ResetTrigger(int id) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Trigger, "ResetTrigger"))
        p->b = false;
}
void Animator::SetInteger(int id, int value) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Int, "SetInteger")) p->i = value;
}
int Animator::GetInteger(int id) {
    Param* p = FindParam(id, AnimatorControllerParameterType::Int, "GetInteger");
    return p ? p->i : 0;
}
void Animator::SetFloat(int id, float value) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Float, "SetFloat"))
        p->f = std::isfinite(value) ? value : 0.f;
}
float Animator::GetFloat(int id) {
    Param* p = FindParam(id, AnimatorControllerParameterType::Float, "GetFloat");
    return p ? p->f : 0.f;
}

void Animator::Play(int stateNameHash, float normalizedTime) {
    if (!EnsureReady()) {
        WarnOnce("no controller, so no state to play");
        return;
    }
    int s = _boundController->FindState(stateNameHash);
    if (s < 0) {
        WarnOnce("Play: the controller has no such state (hash " + std::to_string(stateNameHash) +
                 ")");
        return;
    }
    float n = std::isfinite(normalizedTime) && normalizedTime > 0.f ? normalizedTime : 0.f;
    // Turns the normalized time into seconds: 0.5 in a state 2 seconds long starts at 1.
    Enter(s, n * StateLength(s));
    // Enter has marked the state fresh. Starting part-way takes that back, so an event lying
    // exactly on the start point is not fired.
    _fresh = n <= 0.f;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() {
    AnimatorStateInfo info;
    if (!EnsureReady() || _state < 0) return info;
    float len = StateLength(_state);
    info.nameHash = _boundController->stateHashes()[static_cast<size_t>(_state)];
    // Not wrapped for loops: 2.5 means halfway through the third pass. StateLength is above 0, so
    // the division holds.
    info.normalizedTime = _time / len;
    info.length = len;
    AnimationClip* clip = _boundController->states[static_cast<size_t>(_state)].clip.get();
    info.loop = clip && clip->loop;
    return info;
}

void Animator::Enter(int state, float time) {
    _state = state;
    _time = time;
    _fresh = true;
    // Counts re-entry of the same state as well, which a comparison of state indexes would miss.
    ++_enterSerial;
}

float Animator::StateLength(int state) {
    AnimationClip* clip = _boundController->states[static_cast<size_t>(state)].clip.get();
    float len = clip ? clip->Length() : 0.f;
    return len > 0.f ? len : 1.f;  // an empty state still passes its exit times
}

namespace {

// "localPosition.x" → vector 0, axis 0; false for anything else.
bool ParseTransformProperty(const std::string& p, int& vector, int& axis) {
    static const char* const NAMES[] = {"localPosition.", "localEulerAngles.", "localScale.",
                                        "localRotation."};
    for (int v = 0; v < 4; ++v) {
        std::string_view n = NAMES[v];
        // Exactly one character may follow the prefix, so "localPosition.xy" is no match.
        if (p.size() != n.size() + 1 || p.compare(0, n.size(), n) != 0) continue;
        char c = p.back();
        if (c < 'x' || c > 'z') return false;
        // "localRotation." shares the Euler vector with "localEulerAngles.".
        vector = v == 3 ? 1 : v;
        axis = c - 'x';
        return true;
    }
    return false;
}

}  // namespace

Animator::StateBinding& Animator::Bind(int state) {
    StateBinding& b = _bindings[static_cast<size_t>(state)];
    if (b.bound) return b;
    // Set before the work, so a state without a clip or with curves that fail is not retried, and
    // its warnings not repeated, on each frame.
    b.bound = true;
    b.clip = _boundController->states[static_cast<size_t>(state)].clip.get();
    if (!b.clip) return b;
    // Has to come before the loops below: it may erase and reorder events, and the receiver lists
    // are matched to events by index.
    b.clip->Prepare();
    const std::string who = "clip '" + b.clip->name() + "' on '" + gameObject()->name() + "'";
    for (const ClipCurve& curve : b.clip->curves) {
        if (curve.keys.empty()) continue;
        Transform* tr = curve.path.empty() ? transform() : transform()->Find(curve.path);
        if (!tr) {
            Debug::LogWarning(who + ": no child '" + curve.path + "'; '" + curve.property +
                              "' is not animated");
            continue;
        }
        Channel ch{&curve, -1, 0, 0, nullptr, nullptr, nullptr};
        int vector = 0, axis = 0;
        if (curve.property == "active") {
            ch.vector = 3;
            ch.object = tr->gameObject();
        } else if (ParseTransformProperty(curve.property, vector, axis)) {
            ch.vector = vector;
            ch.axis = axis;
            // Curves on the same transform share one target, so their axes are written together.
            // "localPosition.x" and "localPosition.y" on one child give a single target with
            // position mask 3.
            for (size_t i = 0; i < b.targets.size() && ch.target < 0; ++i)
                if (b.targets[i].transform.get() == tr) ch.target = static_cast<int>(i);
            if (ch.target < 0) {
                ch.target = static_cast<int>(b.targets.size());
                b.targets.push_back({tr, {}, {0, 0, 0}});
            }
            b.targets[static_cast<size_t>(ch.target)].masks[vector] |= uint8_t(1u << axis);
            RememberRestPose(tr, vector, axis);
        } else {
            // Splits at the first dot: "Image.color.a" becomes type "Image" and property
            // "color.a". Without a dot the whole text is the type and the property is empty.
            size_t dot = curve.property.find('.');
            std::string type = curve.property.substr(0, dot);
            std::string prop = dot == std::string::npos ? "" : curve.property.substr(dot + 1);
            ch.property = AnimatedPropertyRegistry::Find(type, prop);
            Component* comp = AnimatedPropertyRegistry::FindComponent(tr->gameObject(), type);
            if (!ch.property || !comp || !ch.property->set) {
                Debug::LogWarning(who + ": '" + curve.property + "' " +
                                  (ch.property
                                       ? "has no " + type + " on '" + tr->gameObject()->name() + "'"
                                       : std::string("is not an animatable property")));
                continue;
            }
            ch.vector = 4;
            ch.component = comp;
        }
        b.channels.push_back(ch);
    }
    for (const AnimationEvent& e : b.clip->events) {
        std::vector<EventReceiver> receivers;
        // The animator's own object first; a model animated under its pick-up or trap root
        // hands the event up to the nearest ancestor that takes it.
        for (Transform* at = transform(); at && receivers.empty(); at = at->parent()) {
            for (auto& c : at->gameObject()->components()) {
                const TypeInfo* info = TypeRegistry::Get().OfObject(*c);
                const std::function<void(Object*)>* m =
                    info ? info->FindMethod(e.functionName) : nullptr;
                // Each component on this object that has the method is added. The climb then
                // stops, so ancestors further up do not hear the event.
                if (m) receivers.push_back({c.get(), m});
            }
        }
        if (receivers.empty())
            Debug::LogWarning(who + ": event '" + e.functionName + "' has no receiver");
        // Stored even when empty, so receivers[i] goes on matching events[i].
        b.receivers.push_back(std::move(receivers));
    }
    return b;
}

// Fires events after `from` up to and including `to`; inclusiveStart adds `from` itself. An event
// at 0.5 thus fires once across the steps 0.4 to 0.5 and 0.5 to 0.6. False means a call has
// stopped the animator or changed its state or controller, and the caller must drop the step, as
// `b` may be out of date.
bool Animator::FireEvents(StateBinding& b, float from, float to, bool inclusiveStart) {
    const std::vector<AnimationEvent>& events = b.clip->events;
    if (events.empty()) return true;
    const float len = b.clip->Length();
    // Becomes empty if a call destroys the animator, so it has to be tested before any member is
    // read.
    const Ref<Animator> self(this);
    const uint32_t serial = _enterSerial;
    AnimatorController* ctrl = _boundController;

    auto fire = [&](size_t e) {
        for (const EventReceiver& r : b.receivers[e]) {
            if (Component* c = r.component.get()) (*r.method)(c);
            // The call may have despawned, disabled or destroyed us, or changed the state.
            if (!self || !isActiveAndEnabled() || _enterSerial != serial ||
                controller.get() != ctrl)
                return false;
        }
        return true;
    };
    auto fireIn = [&](float lo, float hi, bool incl) {
        for (size_t e = 0; e < events.size(); ++e) {
            float t = events[e].time;
            if ((incl ? t >= lo : t > lo) && t <= hi && !fire(e)) return false;
        }
        return true;
    };

    // All events of a zero-length clip sit at 0 and fire once, on entry.
    if (len <= 0.f) return inclusiveStart ? fireIn(0.f, 0.f, true) : true;
    if (!b.clip->loop) {
        // The clip already ended in an earlier step, so nothing is left to fire.
        if (from > len) return true;
        return fireIn(from, std::fmin(to, len), inclusiveStart);
    }
    double k0 = std::floor(from / len), k1 = std::floor(to / len);
    if (k1 - k0 > 16) k0 = k1 - 16;  // a huge step: only the last passes matter
    // Each turn covers one pass in clip time. With length 1, a step from 0.9 to 1.2 gives 0.9 to 1
    // in pass 0, then 0 to 0.2 in pass 1. Passes after the first include their start, so an event
    // at 0 fires on every wrap.
    for (double k = k0; k <= k1; ++k) {
        float base = static_cast<float>(k) * len;
        float lo = std::fmax(from, base) - base;
        float hi = std::fmin(to, base + len) - base;
        if (!fireIn(lo, hi, k == k0 ? inclusiveStart : true)) return false;
    }
    return true;
}

namespace {
// Whether normalized time passed the exit time between n0 and n1; below 1 it recurs each loop.
bool Crossed(float n0, float n1, float exit, bool inclusive) {
    // From 1 upwards the exit time counts total time since entry, so 1.5 is passed once, midway
    // through the second loop.
    if (exit >= 1.f) return (inclusive ? n0 <= exit : n0 < exit) && exit <= n1;
    // Finds the first loop k whose exit point lies beyond n0. For exit 0.75 and a step from 1.7 to
    // 1.8, floor(0.95) + 1 is 1, and 1.75 is within the step.
    float k = inclusive ? std::ceil(n0 - exit) : std::floor(n0 - exit) + 1.f;
    if (k < 0.f) k = 0.f;
    return k + exit <= n1;
}
}  // namespace

// Transitions are tried in compiled order and the first that passes is taken, so that order is
// their priority. At most one is taken per Advance.
bool Animator::TryTransition(float n0, float n1, bool inclusiveStart) {
    for (const auto& t : _boundController->compiledTransitions()) {
        if (t.from >= 0 && t.from != _state) continue;
        // A negative `from` matches any state. Without this test, a bool left on would restart its
        // own target state every frame.
        if (t.from < 0 && t.to == _state && !t.canTransitionToSelf) continue;
        if (t.hasExitTime && !Crossed(n0, n1, t.exitTime, inclusiveStart)) continue;
        bool pass = true;
        for (const auto& c : t.conditions) {
            const Param& p = _params[static_cast<size_t>(c.parameter)];
            float v =
                p.type == AnimatorControllerParameterType::Int ? static_cast<float>(p.i) : p.f;
            switch (c.mode) {
                case AnimatorConditionMode::If:
                    pass = p.b;
                    break;
                case AnimatorConditionMode::IfNot:
                    pass = !p.b;
                    break;
                case AnimatorConditionMode::Greater:
                    pass = v > c.threshold;
                    break;
                case AnimatorConditionMode::Less:
                    pass = v < c.threshold;
                    break;
                case AnimatorConditionMode::Equals:
                    // Equality works on integers, with the threshold rounded: 2.6 compares as 3.
                    pass = p.i == static_cast<int>(std::lround(c.threshold));
                    break;
                case AnimatorConditionMode::NotEqual:
                    pass = p.i != static_cast<int>(std::lround(c.threshold));
                    break;
            }
            if (!pass) break;
        }
        // A transition that fails leaves its triggers set, so one later in the list or in a later
        // frame can still use them.
        if (!pass) continue;
        // A transition uses up the triggers it tested.
        for (const auto& c : t.conditions) {
            Param& p = _params[static_cast<size_t>(c.parameter)];
            if (p.type == AnimatorControllerParameterType::Trigger) p.b = false;
        }
        // The new state starts at 0; time left over from this step is not carried into it.
        Enter(t.to, 0.f);
        return true;
    }
    return false;
}

void Animator::Apply(StateBinding& b, float time) {
    if (!b.clip || b.channels.empty()) return;
    const float len = b.clip->Length();
    float t = time;
    // With length 1, time 2.5 shows 0.5 in a looping clip, while a clip that does not loop holds
    // its last pose at 1. A loop exactly at its end shows time 0.
    if (len > 0.f) t = b.clip->loop ? std::fmod(time, len) : std::fmin(time, len);
    for (auto& target : b.targets) {
        Transform* tr = target.transform.get();
        if (!tr) continue;
        // Channels the clip does not key keep their current value.
        if (target.masks[0] && target.masks[0] != 7) target.values[0] = tr->localPosition();
        if (target.masks[1] && target.masks[1] != 7) target.values[1] = tr->localEulerAngles();
        if (target.masks[2] && target.masks[2] != 7) target.values[2] = tr->localScale();
    }
    for (const Channel& ch : b.channels) {
        float v = ch.curve->Evaluate(t);
        if (ch.vector <= 2) {
            b.targets[static_cast<size_t>(ch.target)].values[ch.vector][ch.axis] = v;
        } else if (ch.vector == 3) {
            GameObject* go = ch.object.get();
            // Calls SetActive just when the state differs, so a held value does not switch the
            // object again each frame.
            if (go && go->activeSelf() != (v > 0.5f)) go->SetActive(v > 0.5f);
        } else if (Component* c = ch.component.get()) {
            ch.property->set(c, v);
        }
    }
    for (auto& target : b.targets) {
        // Looked up again, since the setters and SetActive above may have run code that destroyed
        // the transform.
        Transform* tr = target.transform.get();
        if (!tr) continue;
        if (target.masks[0]) tr->SetLocalPosition(target.values[0]);
        if (target.masks[1]) tr->SetLocalEulerAngles(target.values[1]);
        if (target.masks[2]) tr->SetLocalScale(target.values[2]);
    }
}

void Animator::Advance(float deltaTime) {
    if (!EnsureReady() || _state < 0) return;
    const float sp = std::isfinite(speed) && speed > 0.f ? speed : 0.f;
    float stateSpeed = _boundController->states[static_cast<size_t>(_state)].speed;
    stateSpeed = std::isfinite(stateSpeed) && stateSpeed > 0.f ? stateSpeed : 0.f;
    float step = deltaTime * sp * stateSpeed;
    // The negated test also catches NaN. A step of 0 still checks transitions and applies the
    // pose.
    if (!(step >= 0.f) || !std::isfinite(step)) step = 0.f;

    StateBinding& b = Bind(_state);
    const float t0 = _time, t1 = _time + step;
    const bool fresh = _fresh;
    // The flag and the time are stored before events fire. If an event calls Play, its new time
    // and fresh mark then survive, because nothing here overwrites them afterwards.
    _fresh = false;
    _time = t1;
    // On false, leaves without touching another member, as the animator itself may be gone.
    if (b.clip && !FireEvents(b, t0, t1, fresh)) return;
    const float len = StateLength(_state);
    TryTransition(t0 / len, t1 / len, fresh);
    // Binds by the current index again because a transition may have changed it. The new state's
    // pose at time 0 then shows in this same frame, while its events at 0 wait for the next
    // Advance.
    Apply(Bind(_state), _time);
}

}  // namespace engine
