/*
 * Turns a JSON list into method calls bound to components, and runs them. Reading checks the shape
 * of an entry and finds its method in the type registry, while ids go to the read context with
 * callbacks that fill in the entry once the object is known. Invoke then only picks the method
 * form and the value to pass, and logs a lost target or a thrown standard exception. Copying a
 * list keeps the methods and plain values but maps the object references.
 */
#include "platform/ui/PersistentCall.h"

#include <exception>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

// The component of type info that a target id stands for: the component itself, or the first
// of that type on the object (or on the component's object).
Component* FindTarget(Object* o, const TypeInfo& info) {
    if (!o) return nullptr;
    // Compares registered types, and IsA lets a method of a base type fit a component of a
    // subclass.
    auto fits = [&info](const Component* c) {
        const TypeInfo* t = TypeRegistry::Get().OfObject(*c);
        return t && t->IsA(&info);
    };
    auto* comp = dynamic_cast<Component*>(o);
    // A fitting component is taken itself, even when an earlier one on its object would fit as
    // well.
    if (comp && fits(comp)) return comp;
    GameObject* go = comp ? comp->gameObject() : dynamic_cast<GameObject*>(o);
    if (!go) return nullptr;
    for (const auto& c : go->components())
        if (fits(c.get())) return c.get();
    return nullptr;
}

// For messages: a component goes by its object's name when it has an object, and null reads as
// "none".
std::string NameOf(const Object* o) {
    if (auto* c = dynamic_cast<const Component*>(o))
        return c->gameObject() ? c->gameObject()->name() : c->name();
    return o ? o->name() : "none";
}

// The kind the method declares, not the JSON, decides how the value is read, so call.method must
// be set before this runs. An Int refuses 2.5, while a Float takes both 3 and 2.5.
void ReadArgument(const Json& a, PersistentCall& call, const std::string& prefix,
                  ReadContext& ctx) {
    MethodArg& out = call.argument;
    out.kind = call.method->arg;
    auto wrong = [&] {
        throw FieldError(prefix + "takes " + MethodArgKindName(out.kind) + ", got " + JsonKind(a));
    };
    switch (out.kind) {
        case MethodArgKind::Bool:
            if (!a.is_boolean()) wrong();
            out.b = a.get<bool>();
            break;
        case MethodArgKind::Int:
            if (!a.is_number_integer()) wrong();
            out.i = a.get<int>();
            break;
        case MethodArgKind::Float:
            if (!a.is_number()) wrong();
            out.f = a.get<float>();
            break;
        case MethodArgKind::String:
            if (!a.is_string()) wrong();
            out.s = a.get<std::string>();
            break;
        case MethodArgKind::Object: {
            const MethodInfo* m = call.method;
            MethodArg* slot = &out;
            // For an id this may run after the function has returned, so it holds its own copy of
            // the prefix. The slot points into the call, which must stay in place until then. A
            // null object passes; only an object of the wrong type is an error.
            auto assign = [m, slot, prefix](Object* o) {
                Object* cast = m->castObject(o);
                if (o && !cast)
                    throw FieldError(prefix + "the argument '" + NameOf(o) +
                                     "' is not of the type the method takes");
                slot->object = cast;
            };
            if (a.is_null()) break;
            if (a.is_object() && a.contains("id") && a["id"].is_number_integer())
                ctx.ResolveLocal(a["id"].get<int64_t>(), assign);
            else if (a.is_string())
                assign(ctx.LoadAsset(a.get<std::string>()));
            else
                wrong();
            break;
        }
        case MethodArgKind::None:
            break;
    }
}

void ReadOne(const Json& e, PersistentCall& call, size_t index, ReadContext& ctx,
             MethodArgKind eventKind) {
    std::string prefix = "call [" + std::to_string(index) + "]: ";
    if (!e.is_object())
        throw FieldError(prefix +
                         "expected {\"target\": {\"id\": n}, \"method\": "
                         "\"Type.Method\"}, got " +
                         JsonKind(e));
    // A misspelt key fails the load instead of being silently ignored.
    for (auto it = e.begin(); it != e.end(); ++it)
        if (it.key() != "target" && it.key() != "method" && it.key() != "argument")
            throw FieldError(prefix + "unknown key '" + it.key() +
                             "' (a call has target, method and argument)");
    if (!e.contains("method") || !e["method"].is_string())
        throw FieldError(prefix + "needs a \"method\": \"Type.Method\"");
    // Kept before the checks that follow, so their messages can name the method as well as the
    // index.
    call.label = e["method"].get<std::string>();
    prefix = "call [" + std::to_string(index) + "] " + call.label + ": ";
    // Splits at the last dot, so "A.B.Run" gives type "A.B" and method "Run". "Run", ".Run" and
    // "A." are refused.
    const size_t dot = call.label.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == call.label.size())
        throw FieldError(prefix + "the method must be written \"Type.Method\"");
    const std::string typeName = call.label.substr(0, dot);
    const std::string methodName = call.label.substr(dot + 1);
    const TypeInfo* info = TypeRegistry::Get().Find(typeName);
    // Abstract bases count too: their methods reach every subclass.
    if (!info) throw FieldError(prefix + "unknown component type");

    const std::function<void(Object*)>* noArg = info->FindMethod(methodName);
    const MethodInfo* withArg = info->FindArgMethod(methodName);
    if (!noArg && !withArg) throw FieldError(prefix + "no such registered method");
    // An argument in the data demands the form that takes one. Without it the plain form wins,
    // even if the name also has a form that could take the event's value; that form is used only
    // when its kind equals the event's.
    if (e.contains("argument")) {
        if (!withArg) throw FieldError(prefix + "takes no argument");
        call.method = withArg;
        ReadArgument(e["argument"], call, prefix, ctx);
    } else if (noArg) {
        call.noArgMethod = noArg;
    } else if (eventKind != MethodArgKind::None && withArg->arg == eventKind) {
        call.method = withArg;
        call.passesEventValue = true;
    } else {
        throw FieldError(prefix + "needs an \"argument\" (" + MethodArgKindName(withArg->arg) +
                         ")");
    }

    if (!e.contains("target") || e["target"].is_null())
        throw FieldError(prefix + "needs a \"target\": {\"id\": n}");
    const Json& t = e["target"];
    if (!t.is_object() || !t.contains("id") || !t["id"].is_number_integer())
        throw FieldError(prefix + "the target must be {\"id\": n} of this file, got " +
                         JsonKind(t));
    PersistentCall* slot = &call;
    // The target is searched by the type named in the method, so the id of a game object ends up
    // as its first component of that type. The callback writes through the slot, which must still
    // be at the same address when it runs.
    ctx.ResolveLocal(t["id"].get<int64_t>(), [slot, info, prefix](Object* o) {
        Component* c = FindTarget(o, *info);
        if (!c) throw FieldError(prefix + "the target '" + NameOf(o) + "' has no " + info->name);
        slot->target = c;
    });
}

}  // namespace

void PersistentCall::Invoke(const MethodArg* eventValue) const {
    // The target can be destroyed after loading, so it is looked up on each call.
    Component* c = target.get();
    if (!c) {
        Debug::LogWarning("UI call " + label + ": its target is gone; skipped");
        return;
    }
    // An exception ends here, so the code that raised the event carries on. When the event's value
    // is wanted but none was passed, the stored argument is used.
    try {
        if (noArgMethod)
            (*noArgMethod)(c);
        else if (method)
            method->call(c, passesEventValue && eventValue ? *eventValue : argument);
    } catch (const std::exception& e) {
        Debug::LogError("UI call " + label + " threw: " + e.what());
    }
}

void ReadPersistentCalls(const Json& v, std::vector<PersistentCall>& out, ReadContext& ctx,
                         MethodArgKind eventKind) {
    if (!v.is_array())
        throw FieldError(std::string("expected a list of calls, got ") + JsonKind(v));
    // Clearing first gives fresh elements, so nothing from an earlier read survives in them.
    out.clear();
    out.resize(v.size());  // sized once: queued fix-ups keep the elements' addresses
    for (size_t i = 0; i < v.size(); ++i)
        ReadOne(v[i], out[i], i, ctx, eventKind);
}

void CopyPersistentCalls(const std::vector<PersistentCall>& src, std::vector<PersistentCall>& dst,
                         const CloneMap& map) {
    // After this copy the references still point at the source's objects; the loop then maps them.
    dst = src;
    for (size_t i = 0; i < dst.size(); ++i) {
        dst[i].target = static_cast<Component*>(map.Map(src[i].target.get()));
        dst[i].argument.object = map.Map(src[i].argument.object.get());
    }
}

}  // namespace engine
