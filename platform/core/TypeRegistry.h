#pragma once
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

using Json = nlohmann::json;
class Component;
class GameObject;

// A field that cannot be read; the loader adds the file, object and component to the message.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A type that cannot be registered (a name taken by another type, a base that disagrees with an
// earlier registration). The message is one line naming the type.
struct TypeRegistrationError : std::logic_error {
    using std::logic_error::logic_error;
};

// A type's own name: its class name without namespaces. A type registered as a base on demand
// goes by it until a registration names it otherwise.
std::string ClassName(std::type_index t);

// What reading a field needs from the loader: in-file references resolve after the whole file is
// built, asset references load through the resources.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Queues `assign` to run with the object or component of that local id once all are built.
    virtual void ResolveLocal(int64_t localId, std::function<void(Object*)> assign) = 0;
    // Loads the asset at path; nullptr (with a FieldError thrown) when it cannot be had.
    virtual Object* LoadAsset(const std::string& path) = 0;
};

// Maps originals to copies while a tree is cloned, so references inside it point at the copy.
struct CloneMap {
    std::unordered_map<const Object*, Object*> map;
    Object* Map(Object* o) const {
        if (!o) return nullptr;
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    }
};

// What a registered method takes: nothing, or one value of these kinds.
enum class MethodArgKind { None, Bool, Int, Float, String, Object };
const char* MethodArgKindName(MethodArgKind k);

// One argument of a call by name, as scene data gives it.
struct MethodArg {
    MethodArgKind kind = MethodArgKind::None;
    bool b = false;
    int i = 0;
    float f = 0.f;
    std::string s;
    Ref<Object> object;  // reads as none once its target is gone
};

// A method taking one argument, callable by name (scene-wired UI calls).
struct MethodInfo {
    MethodArgKind arg = MethodArgKind::None;
    // For Object arguments: the value as the parameter type (a component of an object, an
    // object of a component), or nullptr when it does not fit.
    Object* (*castObject)(Object*) = nullptr;
    std::function<void(Object* target, const MethodArg& a)> call;
};

struct FieldInfo {
    std::string name;
    std::function<void(void* obj, const Json& v, ReadContext& ctx)> read;
    std::function<void(const void* src, void* dst, const CloneMap& m)> copy;
};

// Reflected fields of a component, data asset or nested record type.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    // Registered on demand as another type's base, under its class name, before its own
    // registration: that one may still give it its name.
    bool namedOnDemand = false;
    std::function<std::unique_ptr<Object>()> create;  // empty for records and abstract bases
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, std::function<void(Object*)>> methods;  // called by name
    std::unordered_map<std::string, MethodInfo> argMethods;                 // one argument, by name
    const FieldInfo* FindField(const std::string& n) const;
    const std::function<void(Object*)>* FindMethod(const std::string& n) const;
    // The one-argument method of that name, here or on a base type.
    const MethodInfo* FindArgMethod(const std::string& n) const;
    bool IsA(const TypeInfo* other) const;
    // Copies every reflected field (base types first) from src to dst.
    void CopyFields(const void* src, void* dst, const CloneMap& m) const;
};

struct EnumInfo {
    std::vector<std::pair<std::string, int>> values;
    bool flags = false;  // any combination of the values' bits is a value too
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    // Refuses (TypeRegistrationError) a name that another type holds.
    TypeInfo& Add(std::string name, std::type_index t);
    TypeInfo& Add(TypeInfo info);
    // Gives a registered type another name; refused when another type holds it.
    void Rename(TypeInfo& info, std::string name);
    TypeInfo* FindMutable(std::type_index t);
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index t) const;
    template <class T>
    const TypeInfo* Of() const {
        return Find(std::type_index(typeid(T)));
    }
    const TypeInfo* OfObject(const Object& o) const { return Find(std::type_index(typeid(o))); }

    template <class E>
    void AddEnum(std::vector<std::pair<std::string, int>> values, bool flags = false) {
        EnumInfo& e = enums_[std::type_index(typeid(E))];
        if (e.values != values || e.flags != flags) e = EnumInfo{std::move(values), flags};
    }
    const EnumInfo* FindEnum(std::type_index t) const;

private:
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
};

// ---- How each kind of field is read from JSON and copied.

template <class T, class = void>
struct FieldTraits;

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

const char* JsonKind(const Json& v);

template <>
struct FieldTraits<bool> {
    static void Read(const Json& v, bool& out, ReadContext&) {
        if (!v.is_boolean()) throw FieldError(std::string("expected a bool, got ") + JsonKind(v));
        out = v.get<bool>();
    }
};

// A number that the field's type holds exactly (integers) or without overflow (floats); what
// would wrap or become infinite is refused.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& v, T& out, ReadContext&) {
        if (!v.is_number()) throw FieldError(std::string("expected a number, got ") + JsonKind(v));
        using L = std::numeric_limits<T>;
        if constexpr (std::is_integral_v<T>) {
            if (!v.is_number_integer()) throw FieldError("expected an integer");
            // Files hold 64-bit integers: unsigned when not negative, signed otherwise.
            bool fits;
            if (v.is_number_unsigned()) {
                fits = v.get<uint64_t>() <= static_cast<uint64_t>(L::max());
            } else {
                const int64_t i = v.get<int64_t>();
                fits = i >= static_cast<int64_t>(L::min()) &&
                       (i < 0 || static_cast<uint64_t>(i) <= static_cast<uint64_t>(L::max()));
            }
            if (!fits)
                throw FieldError(v.dump() + " is out of range (" + std::to_string(L::min()) +
                                 " to " + std::to_string(L::max()) + ")");
        } else {
            const double d = v.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(L::max()))
                throw FieldError(v.dump() + " is out of range for a " +
                                 (sizeof(T) == sizeof(float) ? "float" : "number"));
        }
        out = v.get<T>();
    }
};

template <>
struct FieldTraits<std::string> {
    static void Read(const Json& v, std::string& out, ReadContext&) {
        if (!v.is_string()) throw FieldError(std::string("expected a string, got ") + JsonKind(v));
        out = v.get<std::string>();
    }
};

int ReadEnumValue(const Json& v, std::type_index t);

template <class E>
concept FlagEnum = requires(E a, E b) {
    { a | b } -> std::same_as<E>;
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const Json& v, T& out, ReadContext&) {
        out = static_cast<T>(ReadEnumValue(v, std::type_index(typeid(T))));
    }
};

void ReadFloats(const Json& v, float* out, int n, const char* what);

template <>
struct FieldTraits<Vector2> {
    static void Read(const Json& v, Vector2& o, ReadContext&) { ReadFloats(v, &o.x, 2, "[x, y]"); }
};
template <>
struct FieldTraits<Vector3> {
    static void Read(const Json& v, Vector3& o, ReadContext&) {
        ReadFloats(v, &o.x, 3, "[x, y, z]");
    }
};
// Vector4 doubles as Color: [r, g, b, a], [r, g, b] or "#rrggbb[aa]".
template <>
struct FieldTraits<Vector4> {
    static void Read(const Json& v, Vector4& o, ReadContext&);
};
// Rotations are written as Euler degrees [x, y, z].
template <>
struct FieldTraits<Quaternion> {
    static void Read(const Json& v, Quaternion& o, ReadContext&);
};

template <class T>
void CopyValue(const T& s, T& d, const CloneMap& m);

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Read(const Json& v, std::vector<T>& out, ReadContext& ctx) {
        if (!v.is_array()) throw FieldError(std::string("expected a list, got ") + JsonKind(v));
        out.clear();
        out.resize(v.size());  // sized once so queued reference fix-ups keep valid addresses
        for (size_t i = 0; i < v.size(); ++i) {
            try {
                FieldTraits<T>::Read(v[i], out[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
    static void Copy(const std::vector<T>& s, std::vector<T>& d, const CloneMap& m) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i)
            CopyValue(s[i], d[i], m);  // plain elements have no Copy of their own
    }
};

// References: {"id": N} for an object or component of the same file, a string for an asset path,
// null for none. A reference to an object where a component is wanted means that object's
// component of the type.
template <class T>
struct FieldTraits<Ref<T>> {
    static T* Cast(Object* o) {
        if (!o) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
        } else if constexpr (std::is_base_of_v<Component, T>) {
            if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent<T>();
        }
        return dynamic_cast<T*>(o);
    }
    static void Read(const Json& v, Ref<T>& out, ReadContext& ctx) {
        out = Ref<T>();
        if (v.is_null()) return;
        auto assign = [&out](Object* o) {
            T* t = Cast(o);
            if (o && !t) throw FieldError("the reference points at something of another type");
            out = Ref<T>(t);
        };
        if (v.is_object() && v.size() == 1 && v.contains("id") && v["id"].is_number_integer()) {
            ctx.ResolveLocal(v["id"].get<int64_t>(), assign);
        } else if (v.is_string()) {
            assign(ctx.LoadAsset(v.get<std::string>()));
        } else {
            throw FieldError(std::string("expected {\"id\": n}, an asset path or null, got ") +
                             JsonKind(v));
        }
    }
    static void Copy(const Ref<T>& s, Ref<T>& d, const CloneMap& m) {
        d = Ref<T>(static_cast<T*>(m.Map(s.get())));
    }
};

// Nested records: any type with a static Reflect(TypeBuilder<T>&).
template <class T>
class TypeBuilder;
namespace detail {
template <class T, class Base>
TypeInfo& RegisterTypeAs(const char* name, bool onDemand);
template <class T, class B>
const TypeInfo& RegisterBaseOf(const std::string& derivedName);
}  // namespace detail
template <class T>
concept Reflectable = requires(TypeBuilder<T>& b) {
    T::Reflect(b);
};
void EnsureRecordRegistered(std::type_index t, const char* name, void (*reflect)(TypeInfo&));

template <class T>
void ReflectInto(TypeInfo& info);

template <class T>
struct FieldTraits<T, std::enable_if_t<Reflectable<T> && !std::is_base_of_v<Object, T>>> {
    static const TypeInfo& Info() {
        static const TypeInfo* info = [] {
            EnsureRecordRegistered(std::type_index(typeid(T)), typeid(T).name(), &ReflectInto<T>);
            return TypeRegistry::Get().Of<T>();
        }();
        return *info;
    }
    static void Read(const Json& v, T& out, ReadContext& ctx);
    static void Copy(const T& s, T& d, const CloneMap& m) { Info().CopyFields(&s, &d, m); }
};

// Default copy for plain values.
template <class T>
concept HasCopy = requires(const T& s, T& d, const CloneMap& m) {
    FieldTraits<T>::Copy(s, d, m);
};
template <class T>
void CopyValue(const T& s, T& d, const CloneMap& m) {
    if constexpr (HasCopy<T>)
        FieldTraits<T>::Copy(s, d, m);
    else
        d = s;
}

void ReadRecordFields(const TypeInfo& info, const Json& v, void* obj, ReadContext& ctx);

template <class T>
void FieldTraits<T, std::enable_if_t<Reflectable<T> && !std::is_base_of_v<Object, T>>>::Read(
    const Json& v, T& out, ReadContext& ctx) {
    ReadRecordFields(Info(), v, &out, ctx);
}

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    // Declares the reflected base type, registered now if it is not yet: its fields are read
    // and copied too. The same as naming it in RegisterType<T, B>.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "B must be a base of T");
        const TypeInfo* base = &detail::RegisterBaseOf<T, B>(info_.name);
        if (info_.base && info_.base != base)
            throw TypeRegistrationError(info_.name + " is registered with the base " +
                                        info_.base->name + " already, not " + base->name);
        info_.base = base;
        return *this;
    }
    template <class F, class C>
    TypeBuilder& Field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.read = [member](void* obj, const Json& v, ReadContext& ctx) {
            FieldTraits<F>::Read(v, static_cast<T*>(obj)->*member, ctx);
        };
        f.copy = [member](const void* src, void* dst, const CloneMap& m) {
            CopyValue(static_cast<const T*>(src)->*member, static_cast<T*>(dst)->*member, m);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // A field whose values must pass check, the same test its setter applies: check returns
    // why a value is refused, or nullptr. A file value that fails is refused with that reason.
    template <class F, class C>
    TypeBuilder& Field(const char* name, F C::*member, const char* (*check)(const F&)) {
        static_assert(!IsRef<F>::value, "references are checked where they are used");
        Field(name, member);
        info_.fields.back().read = [member, check](void* obj, const Json& v, ReadContext& ctx) {
            F value = static_cast<T*>(obj)->*member;
            FieldTraits<F>::Read(v, value, ctx);
            if (const char* why = check(value))
                throw FieldError(std::string(why) + ", got " + v.dump());
            static_cast<T*>(obj)->*member = std::move(value);
        };
        return *this;
    }
    // A method that can be called by name (delayed calls, animation events, UI wiring).
    template <class C>
    TypeBuilder& Method(const char* name, void (C::*m)()) {
        info_.methods[name] = [m](Object* o) {
            if (auto* t = dynamic_cast<T*>(o)) (t->*m)();
        };
        return *this;
    }

    // A method taking one bool, int, float, string or object (a GameObject or component
    // pointer), for calls wired in scene data: .Method("SetVolume", &Mixer::SetVolume).
    template <class C, class A>
    TypeBuilder& Method(const char* name, void (C::*m)(A)) {
        using V = std::remove_cvref_t<A>;
        MethodInfo info;
        if constexpr (std::is_same_v<V, bool>) {
            info.arg = MethodArgKind::Bool;
            info.call = [m](Object* o, const MethodArg& a) {
                if (auto* t = dynamic_cast<T*>(o)) (t->*m)(a.b);
            };
        } else if constexpr (std::is_same_v<V, int>) {
            info.arg = MethodArgKind::Int;
            info.call = [m](Object* o, const MethodArg& a) {
                if (auto* t = dynamic_cast<T*>(o)) (t->*m)(a.i);
            };
        } else if constexpr (std::is_same_v<V, float>) {
            info.arg = MethodArgKind::Float;
            info.call = [m](Object* o, const MethodArg& a) {
                if (auto* t = dynamic_cast<T*>(o)) (t->*m)(a.f);
            };
        } else if constexpr (std::is_same_v<V, std::string>) {
            info.arg = MethodArgKind::String;
            info.call = [m](Object* o, const MethodArg& a) {
                if (auto* t = dynamic_cast<T*>(o)) (t->*m)(a.s);
            };
        } else {
            static_assert(
                std::is_pointer_v<V> && std::is_base_of_v<Object, std::remove_pointer_t<V>>,
                "a wired method takes a bool, int, float, string or object pointer");
            using U = std::remove_pointer_t<V>;
            info.arg = MethodArgKind::Object;
            info.castObject = [](Object* o) -> Object* {
                return FieldTraits<Ref<std::remove_cv_t<U>>>::Cast(o);
            };
            info.call = [m](Object* o, const MethodArg& a) {
                // The stored value went through castObject, so it is a U.
                if (auto* t = dynamic_cast<T*>(o)) (t->*m)(static_cast<U*>(a.object.get()));
            };
        }
        info_.argMethods[name] = std::move(info);
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T>
void ReflectInto(TypeInfo& info) {
    TypeBuilder<T> b(info);
    T::Reflect(b);
}

namespace detail {

// Registers T, or completes its registration: a later call may add the base an on-demand one did
// not know, or give it its name. onDemand: registered as another type's base.
template <class T, class Base>
TypeInfo& RegisterTypeAs(const char* name, bool onDemand) {
    static_assert(std::is_base_of_v<Object, T>, "registered types are objects");
    static_assert(std::is_void_v<Base> || (std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>),
                  "Base must be a base of T");
    TypeRegistry& reg = TypeRegistry::Get();
    const std::type_index type(typeid(T));
    if (TypeInfo* existing = reg.FindMutable(type)) {
        if (!onDemand && name && existing->name != name) {
            if (!existing->namedOnDemand)
                throw TypeRegistrationError(ClassName(type) + " is registered as " +
                                            existing->name + " already, not as " + name);
            reg.Rename(*existing, name);
        }
        if (!onDemand && name) existing->namedOnDemand = false;
        if constexpr (!std::is_void_v<Base>) {
            const TypeInfo* base = &RegisterBaseOf<T, Base>(existing->name);
            if (existing->base && existing->base != base)
                throw TypeRegistrationError(existing->name + " is registered with the base " +
                                            existing->base->name + " already, not " + base->name);
            existing->base = base;
        }
        return *existing;
    }
    TypeInfo info;
    info.name = name ? std::string(name) : ClassName(type);
    info.type = type;
    info.namedOnDemand = onDemand;
    if constexpr (!std::is_void_v<Base>) info.base = &RegisterBaseOf<T, Base>(info.name);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Object>(new T()); };
    // Reflect may declare the base, registering it first; T is added once all of it is known.
    if constexpr (Reflectable<T>) ReflectInto<T>(info);
    return reg.Add(std::move(info));
}

template <class T, class B>
const TypeInfo& RegisterBaseOf(const std::string& derivedName) {
    try {
        return RegisterTypeAs<B, void>(nullptr, true);
    } catch (const TypeRegistrationError& e) {
        throw TypeRegistrationError("cannot register " + derivedName + ": its base " +
                                    ClassName(std::type_index(typeid(B))) +
                                    " cannot be registered: " + e.what());
    }
}

}  // namespace detail

// Registers a component or data-asset type under name, or under its class name when none is
// given. Base is its reflected base type (its fields are read and copied too), or void; a base
// not registered yet is registered on the spot, so the order of registrations does not matter.
// Registering a type again returns the same entry. A type without Reflect has no fields.
template <class T, class Base = void>
TypeInfo& RegisterType(const char* name = nullptr) {
    return detail::RegisterTypeAs<T, Base>(name, false);
}

// An enum's names as files write them. An enum with an operator | is read as flags: a
// number made of its values' bits is accepted too.
template <class E>
void RegisterEnum(std::vector<std::pair<std::string, int>> values) {
    TypeRegistry::Get().AddEnum<E>(std::move(values), FlagEnum<E>);
}

}  // namespace engine
