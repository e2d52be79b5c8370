/*
 * Keeps the program-wide table of reflected types and enums, and turns JSON values into the fields
 * those types describe. Entries are filed by C++ type and by name; registration fills them, and
 * loading and cloning walk each type and its base chain to find or copy fields. Record reading
 * looks up a key's field and calls its read function, which may come back here for enums, vectors
 * or nested records. A value that does not fit raises FieldError, and enclosing readers put the
 * field name in front as it passes outwards. A type must be registered before its fields can be
 * looked up.
 */
#include "platform/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/core/GameObject.h"

namespace engine {

// Built on the first call, so code that registers types during static initialisation finds a ready
// registry whatever the order of the source files.
TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry r;
    return r;
}

namespace {

std::string Demangled(std::type_index t) {
    int status = 0;
    // The demangler returns a buffer from malloc, so the deleter has to be std::free rather than
    // delete. If demangling fails, the raw type name is returned instead.
    std::unique_ptr<char, void (*)(void*)> full(
        abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && full ? std::string(full.get()) : std::string(t.name());
}

}  // namespace

std::string ClassName(std::type_index t) {
    const std::string full = Demangled(t);
    // The part after the last "::" outside template arguments.
    size_t start = 0;
    // Depth counts open angle brackets so that a "::" inside template arguments is ignored. For
    // "a::Box<b::C>" start becomes 3 at the first "::", the second is met at depth 1, and the
    // result is "Box<b::C>".
    int depth = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        if (depth == 0 && full[i] == ':' && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index t) {
    TypeInfo info;
    info.name = std::move(name);
    info.type = t;
    return Add(std::move(info));
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    // Both checks run before either map is touched, so a refused registration leaves the registry
    // as it was.
    if (const TypeInfo* holder = Find(info.name))
        throw TypeRegistrationError("the type name " + info.name + " is taken by " +
                                    Demangled(holder->type) + ", so " + Demangled(info.type) +
                                    " cannot have it");
    if (const TypeInfo* same = Find(info.type))
        throw TypeRegistrationError(Demangled(info.type) + " is registered as " + same->name +
                                    " already, not as " + info.name);
    // The entry lives on the heap, so its address survives rehashing of the maps. Base pointers
    // and the references handed out depend on that; byName_ owns the entry and byType_ only points
    // to it.
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo* raw = owned.get();
    byType_[raw->type] = raw;
    byName_[raw->name] = std::move(owned);
    return *raw;
}

void TypeRegistry::Rename(TypeInfo& info, std::string name) {
    if (info.name == name) return;
    if (const TypeInfo* holder = Find(name))
        throw TypeRegistrationError("the type name " + name + " is taken by " +
                                    Demangled(holder->type) + ", so " + Demangled(info.type) +
                                    " cannot have it");
    // Only the owning pointer moves to a new key. The object stays put, so byType_, base pointers
    // and the caller's info remain valid. info must already be an entry of this registry.
    auto it = byName_.find(info.name);
    std::unique_ptr<TypeInfo> owned = std::move(it->second);
    byName_.erase(it);
    owned->name = name;
    byName_[std::move(name)] = std::move(owned);
}

// Lets a later registration complete an entry that was first added as another type's base.
TypeInfo* TypeRegistry::FindMutable(std::type_index t) {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index t) const {
    auto it = enums_.find(t);
    return it == enums_.end() ? nullptr : &it->second;
}

// The search goes from the type itself towards its bases, so a derived field hides a base field of
// the same name.
const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const std::function<void(Object*)>* TypeInfo::FindMethod(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->methods.find(n);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindArgMethod(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->argMethods.find(n);
        if (it != t->argMethods.end()) return &it->second;
    }
    return nullptr;
}

const char* MethodArgKindName(MethodArgKind k) {
    switch (k) {
        case MethodArgKind::Bool:
            return "a bool";
        case MethodArgKind::Int:
            return "an integer";
        case MethodArgKind::Float:
            return "a number";
        case MethodArgKind::String:
            return "a string";
        case MethodArgKind::Object:
            return "an object reference";
        case MethodArgKind::None:
        default:
            return "no argument";
    }
}

bool TypeInfo::IsA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == other) return true;
    return false;
}

// Base fields go first, so where both levels reflect the same member the derived type's copy is
// the last one written.
void TypeInfo::CopyFields(const void* src, void* dst, const CloneMap& m) const {
    if (base) base->CopyFields(src, dst, m);
    for (auto& f : fields)
        f.copy(src, dst, m);
}

void EnsureRecordRegistered(std::type_index t, const char* name, void (*reflect)(TypeInfo&)) {
    TypeRegistry& reg = TypeRegistry::Get();
    // Reflecting a second time would append the same fields again, so a known type returns early.
    if (reg.Find(t)) return;
    reflect(reg.Add(name, t));
}

const char* JsonKind(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "a number";
    }
}

int ReadEnumValue(const Json& v, std::type_index t) {
    const EnumInfo* e = TypeRegistry::Get().FindEnum(t);
    // Without its names nothing tells a good value from a bad one.
    if (!e) throw FieldError("the field's enumeration is not registered, so it cannot be read");
    auto known = [e] {
        std::string list;
        for (auto& [name, value] : e->values)
            list += (list.empty() ? "" : ", ") + name;
        return list;
    };
    if (v.is_number_integer()) {
        // The parser stores non-negative integers as unsigned, so the signed branch needs only the
        // lower bound. Testing before get<int>() keeps a large number from wrapping onto a listed
        // value.
        const bool inInt =
            v.is_number_unsigned()
                ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                : v.get<int64_t>() >= std::numeric_limits<int>::min();
        if (inInt) {
            const int n = v.get<int>();
            int bits = 0;
            for (auto& [name, value] : e->values) {
                if (value == n) return n;
                bits |= value;
            }
            // With flag values 1, 2 and 4, bits is 7: 5 passes because 5 & ~7 is 0, while 8 is
            // refused. Zero and negative numbers are accepted only when listed themselves.
            if (e->flags && n > 0 && (n & ~bits) == 0) return n;
        }
        throw FieldError(v.dump() + " is not a value of the enumeration (" +
                         (e->flags ? "a combination of " : "one of ") + known() + ")");
    }
    if (!v.is_string()) throw FieldError(std::string("expected an enum name, got ") + JsonKind(v));
    const std::string s = v.get<std::string>();
    // A string must match one name exactly; combinations of flags can only be given as a number.
    for (auto& [name, value] : e->values)
        if (name == s) return value;
    throw FieldError("unknown value \"" + s + "\" (one of " + known() + ")");
}

// out must point at n consecutive floats. Elements are stored as they are checked, so a bad third
// element leaves the first two already written.
void ReadFloats(const Json& v, float* out, int n, const char* what) {
    if (!v.is_array() || static_cast<int>(v.size()) != n)
        throw FieldError(std::string("expected ") + what);
    for (int i = 0; i < n; ++i) {
        const Json& x = v[static_cast<size_t>(i)];
        if (!x.is_number()) throw FieldError(std::string("expected ") + what);
        const double d = x.get<double>();
        // The range is tested as a double, before narrowing: 1e39 is finite here but too large for
        // a float.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            throw FieldError(std::string("expected ") + what + "; " + x.dump() +
                             " is out of range for a float");
        out[i] = static_cast<float>(d);
    }
}

void FieldTraits<Vector4>::Read(const Json& v, Vector4& o, ReadContext&) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        int n = 0;
        // The digits are checked first because sscanf's %x would also take blanks, signs or a 0x
        // prefix. "#ff8000" gives 255, 128, 0 with a left at 255, so the colour is opaque; any
        // other string leaves n at 0 and is refused below.
        const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (hex && s.size() == 7)
            n = std::sscanf(s.c_str() + 1, "%02x%02x%02x", &r, &g, &b);
        else if (hex)
            n = std::sscanf(s.c_str() + 1, "%02x%02x%02x%02x", &r, &g, &b, &a);
        if (n < 3) throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        o = Vector4(r / 255.f, g / 255.f, b / 255.f, a / 255.f);
        return;
    }
    if (v.is_array() && v.size() == 3) {
        ReadFloats(v, &o.x, 3, "[r, g, b]");
        o.w = 1.f;
        return;
    }
    ReadFloats(v, &o.x, 4, "[x, y, z, w]");
}

void FieldTraits<Quaternion>::Read(const Json& v, Quaternion& o, ReadContext&) {
    // Reading into a local leaves the rotation untouched when the value is refused.
    Vector3 e;
    ReadFloats(v, &e.x, 3, "Euler degrees [x, y, z]");
    o = Quat::Euler(e);
}

// Only keys present in the JSON are written, so a field that is left out keeps the value obj
// already had. Fields read before a failing one stay changed.
void ReadRecordFields(const TypeInfo& info, const Json& v, void* obj, ReadContext& ctx) {
    if (!v.is_object()) throw FieldError(std::string("expected an object, got ") + JsonKind(v));
    for (auto it = v.begin(); it != v.end(); ++it) {
        const FieldInfo* f = info.FindField(it.key());
        if (!f) throw FieldError("unknown field '" + it.key() + "'");
        try {
            f->read(obj, it.value(), ctx);
        } catch (const FieldError& e) {
            // Each level adds its own prefix, so a string in a list of numbers ends up as "sizes:
            // [2]: expected a number, got a string".
            throw FieldError(it.key() + ": " + e.what());
        }
    }
}

}  // namespace engine
