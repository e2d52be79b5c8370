/*
 * Parses JSON content files and builds objects from them: object trees for scenes and templates,
 * single objects for data assets. Parse checks the nesting and returns the JSON; BuildTrees and
 * BuildAsset then make a fresh reader for the one file, which is also the ReadContext that field
 * readers use for references. Asset paths are loaded at once through Resources, which can come
 * back here for another file, while ids within a file are recorded and assigned after its objects
 * exist. A FieldError from a field reader is turned into a runtime_error that names the file and
 * the place.
 */
#include "platform/data/SceneFile.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/data/Resources.h"

namespace engine {

namespace {

// Names where a file went wrong, for the one-line message.
struct Where {
    std::string object, component, field;
    std::string Describe() const {
        std::string s;
        if (!object.empty()) s += "object '" + object + "'";
        if (!component.empty())
            s += (s.empty() ? "" : ", ") + std::string("component '") + component + "'";
        if (!field.empty()) s += (s.empty() ? "" : ", ") + std::string("field '") + field + "'";
        return s;
    }
};

// Builds the object trees of one file. BuildObject recurses through the entries, where_ follows
// along as the current place for messages, and Build completes the references and cleans up after
// a failure. One builder serves one file, as ids_, fixups_ and built_ are not reset.
class TreeBuilder : public ReadContext {
public:
    explicit TreeBuilder(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void Fail(const std::string& msg) const {
        std::string w = where_.Describe();
        throw std::runtime_error(file_ + ": " + (w.empty() ? "" : w + ": ") + msg);
    }

    // The target may not be built yet, so the setter waits in fixups_ with a copy of the present
    // place, for an error that shows up only later.
    void ResolveLocal(int64_t id, std::function<void(Object*)> assign) override {
        fixups_.push_back({id, std::move(assign), where_});
    }

    Object* LoadAsset(const std::string& path) override {
        try {
            return Resources::Get().LoadOrThrow(path);
        } catch (const ChainTooDeep&) {
            // Passed on under its own type with this file's name in place of the deeper one; as a
            // FieldError it would gain another file prefix at each level of a long chain.
            throw ChainTooDeep(file_);
        } catch (const std::exception& e) {
            // ReadFields catches FieldError and adds the object, component and field.
            throw FieldError(e.what());
        }
    }

    // Works in two passes, first the objects and then the references, so an entry may refer to an
    // id further down. If a field names id 5 and that object comes later in the list, the setter
    // is stored first and called once ids_ holds 5.
    std::vector<GameObject*> Build(const Json& doc) {
        try {
            if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
                Fail("expected {\"objects\": [...]}");
            for (auto it = doc.begin(); it != doc.end(); ++it)
                if (it.key() != "objects") Fail("unknown key '" + it.key() + "' of the file");
            std::vector<GameObject*> roots;
            for (auto& o : doc["objects"])
                roots.push_back(BuildObject(o, nullptr, 1));
            for (auto& f : fixups_) {
                // Back to the place where the reference was read; otherwise the message could not
                // name the field that holds it.
                where_ = f.where;
                auto it = ids_.find(f.id);
                if (it == ids_.end())
                    Fail("refers to id " + std::to_string(f.id) + ", which is not in the file");
                try {
                    f.assign(it->second);
                } catch (const FieldError& e) {
                    Fail(e.what());
                }
            }
            return roots;
        } catch (...) {
            // Children hang under their roots, so going through the roots covers the whole partial
            // result.
            for (auto& r : built_)
                if (GameObject* go = r.get()) DestroyImmediate(go);
            throw;
        }
    }

private:
    // Objects and components share one set of ids within a file. A template's ids were handled by
    // the builder that loaded it, so they cannot clash with those of the file that places it.
    void Register(const Json& o, Object* obj) {
        if (!o.contains("id")) return;
        // Without the unsigned test 9223372036854775808, one past INT64_MAX, would turn negative
        // in the conversion and pass as an id.
        if (!o["id"].is_number_integer() ||
            (o["id"].is_number_unsigned() &&
             o["id"].get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)))
            Fail("\"id\" must be an integer");
        int64_t id = o["id"].get<int64_t>();
        if (!ids_.emplace(id, obj).second) Fail("id " + std::to_string(id) + " is used twice");
    }

    // Serves new objects and template copies alike: an absent key leaves the value the object
    // already has, so an instance keeps what its template set.
    void ReadPose(const Json& o, GameObject* go) {
        // A vector has no references to resolve, so a context that ignores them will do.
        NullContext none;
        auto vec = [&](const char* key, auto setter) {
            if (!o.contains(key)) return;
            where_.field = key;
            Vector3 v;
            try {
                FieldTraits<Vector3>::Read(o[key], v, none);
            } catch (const FieldError& e) {
                Fail(e.what());
            }
            setter(v);
            where_.field.clear();
        };
        vec("position", [&](Vector3 v) { go->transform()->SetLocalPosition(v); });
        vec("rotation", [&](Vector3 v) { go->transform()->SetLocalRotation(Quat::Euler(v)); });
        vec("scale", [&](Vector3 v) { go->transform()->SetLocalScale(v); });
        if (o.contains("name")) {
            if (!o["name"].is_string()) Fail("\"name\" must be a string");
            go->SetName(o["name"].get<std::string>());
        }
        if (o.contains("tag")) {
            if (!o["tag"].is_string()) Fail("\"tag\" must be a string");
            go->SetTag(o["tag"].get<std::string>());
        }
        if (o.contains("layer")) {
            // A number is a layer index and a string a name to look up; anything else, such as 8.0
            // or true, gives -1 and is refused below. Cut down to 32 bits, 4294967304 would come
            // out as 8.
            const Json& l = o["layer"];
            // Read wide so that a huge number cannot wrap onto a real layer.
            int64_t layer = l.is_number_unsigned()  ? (l.get<uint64_t>() < LayerMask::COUNT
                                                           ? static_cast<int64_t>(l.get<uint64_t>())
                                                           : -1)
                            : l.is_number_integer() ? l.get<int64_t>()
                            : l.is_string()         ? LayerMask::NameToLayer(l.get<std::string>())
                                                    : -1;
            if (layer < 0 || layer >= LayerMask::COUNT) Fail("unknown layer " + l.dump());
            go->SetLayer(static_cast<int>(layer));
        }
        if (o.contains("active")) {
            if (!o["active"].is_boolean()) Fail("\"active\" must be a bool");
            go->SetActive(o["active"].get<bool>());
        }
    }

    // obj must be of info's type or derived from it, as info's readers write into it. where_.field
    // stays set during the read, so that ResolveLocal can copy it into the fixup.
    void ReadFields(const TypeInfo& info, const Json& fields, Object* obj) {
        if (!fields.is_object()) Fail("\"fields\" must be an object");
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            where_.field = it.key();
            const FieldInfo* f = info.FindField(it.key());
            if (!f) Fail("unknown field of " + info.name);
            try {
                f->read(obj, it.value(), *this);
            } catch (const FieldError& e) {
                Fail(e.what());
            }
        }
        where_.field.clear();
    }

    // How many levels the tree under go spans, go included.
    static int Height(Transform* t) {
        // A leaf returns 1; a root with a child and a grandchild returns 3.
        int below = 0;
        for (int i = 0; i < t->childCount(); ++i)
            below = std::max(below, Height(t->GetChild(i)));
        return below + 1;
    }

    // Refuses unknown keys so that a misspelt one is reported and not silently ignored.
    void CheckKeys(const Json& o, std::initializer_list<const char*> known, const char* what) {
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool ok = false;
            for (const char* k : known)
                ok = ok || it.key() == k;
            if (!ok) {
                where_.field = it.key();
                Fail(std::string("unknown key of ") + what);
            }
        }
    }

    // depth counts from 1 for a root; deeper trees than the limit are refused before any
    // recursive walk over them (here, in cloning, destroying or moving) can run out of stack.
    GameObject* BuildObject(const Json& o, Transform* parent, int depth) {
        if (!o.is_object()) Fail("an object entry must be a JSON object");
        // Put back at the end, so that a following entry that is no JSON object, and so has no
        // name yet, is reported under its parent.
        std::string savedObject = where_.object;
        // An unnamed template instance is known by its template until the copy has a name.
        where_.object = o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>()
                        : o.contains("template") && o["template"].is_string()
                            ? o["template"].get<std::string>()
                            : "?";
        where_.component.clear();
        if (depth > SceneFile::MAX_TREE_DEPTH) Fail(TooDeep());
        GameObject* go = nullptr;
        if (o.contains("template")) {
            CheckKeys(o,
                      {"template", "id", "name", "tag", "layer", "active", "position", "rotation",
                       "scale", "overrides", "children"},
                      "a template instance");
            if (!o["template"].is_string()) Fail("\"template\" must be an asset path");
            std::string path = o["template"].get<std::string>();
            GameObject* tpl = nullptr;
            try {
                tpl = dynamic_cast<GameObject*>(Resources::Get().LoadOrThrow(path));
            } catch (const ChainTooDeep&) {
                throw ChainTooDeep(file_);
            } catch (const std::exception& e) {
                Fail(e.what());
            }
            // A data asset loads without error but is no GameObject, so the cast gives null.
            if (!tpl) Fail("'" + path + "' is not a template");
            // The template's root sits at depth itself: 3 levels placed at depth 4 fill levels 4
            // to 6, and 4 - 1 + 3 = 6.
            if (depth - 1 + Height(tpl->transform()) > SceneFile::MAX_TREE_DEPTH)
                Fail("'" + path + "' placed here: " + TooDeep());
            // Overrides and pose are applied to a copy, as the loaded template is shared by all
            // its instances.
            go = CloneTree(tpl, nullptr);
            if (!o.contains("name")) where_.object = go->name();
            // Tracked before the overrides are read, so that Build's clean-up reaches the copy if
            // one of them is refused.
            Track(go, parent);
            if (o.contains("overrides")) {
                const Json& ov = o["overrides"];
                if (!ov.is_object()) Fail("\"overrides\" must be an object of component types");
                for (auto it = ov.begin(); it != ov.end(); ++it) {
                    where_.component = it.key();
                    const TypeInfo* info = TypeRegistry::Get().Find(it.key());
                    if (!info) Fail("unknown component type");
                    Component* target = nullptr;
                    // Takes the first component whose type is the named one or derives from it, so
                    // an override can name a base type; with two matches the second is left alone.
                    for (auto& c : go->components())
                        if (const TypeInfo* ci = TypeRegistry::Get().OfObject(*c);
                            ci && ci->IsA(info)) {
                            target = c.get();
                            break;
                        }
                    if (!target) Fail("the template has no such component");
                    // This builder is the context, so an id inside an override means one in this
                    // file, not one in the template's.
                    ReadFields(*info, it.value(), target);
                }
                where_.component.clear();
            }
        } else {
            go = Engine::Get().CreateGameObject("GameObject", true);
            Track(go, parent);
            CheckKeys(o,
                      {"id", "name", "tag", "layer", "active", "position", "rotation", "scale",
                       "components", "children"},
                      "an object");
            if (o.contains("components")) {
                if (!o["components"].is_array()) Fail("\"components\" must be a list");
                for (auto& c : o["components"])
                    BuildComponent(c, go);
            }
        }
        // Runs after Track, so the local pose is set with the parent already in place.
        ReadPose(o, go);
        Register(o, go);
        if (o.contains("children")) {
            if (!o["children"].is_array()) Fail("\"children\" must be a list");
            for (auto& c : o["children"])
                BuildObject(c, go->transform(), depth + 1);
        }
        where_.object = savedObject;
        return go;
    }

    void BuildComponent(const Json& c, GameObject* go) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            Fail("a component entry needs a \"type\"");
        where_.component = c["type"].get<std::string>();
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "type" && it.key() != "id" && it.key() != "fields" &&
                it.key() != "enabled") {
                where_.field = it.key();
                Fail("unknown key of a component (fields go under \"fields\")");
            }
        const TypeInfo* info = TypeRegistry::Get().Find(where_.component);
        if (!info) Fail("unknown component type");
        if (!info->create) Fail("the type cannot be made (abstract or not a component)");
        std::unique_ptr<Object> made = info->create();
        // The cast is tested while made still owns the object, so an object that is no component
        // is deleted when Fail throws. Ownership is released only after that and passes to go.
        auto* comp = dynamic_cast<Component*>(made.get());
        if (!comp) Fail("the type is not a component");
        made.release();
        go->AddComponent(std::unique_ptr<Component>(comp));
        Register(c, comp);
        if (c.contains("enabled")) {
            if (!c["enabled"].is_boolean()) Fail("\"enabled\" must be a bool");
            comp->SetEnabled(c["enabled"].get<bool>());
        }
        if (c.contains("fields")) ReadFields(*info, c["fields"], comp);
        where_.component.clear();
    }

    static std::string TooDeep() {
        return "objects nest deeper than " + std::to_string(SceneFile::MAX_TREE_DEPTH) + " levels";
    }

    // From here on the object can be reached from built_: a root directly, a child through its
    // parent.
    void Track(GameObject* go, Transform* parent) {
        if (parent)
            go->transform()->SetParent(parent, false);
        else
            built_.emplace_back(go);
    }

    struct NullContext : ReadContext {
        void ResolveLocal(int64_t, std::function<void(Object*)>) override {}
        Object* LoadAsset(const std::string&) override { return nullptr; }
    };
    struct Fixup {
        int64_t id;
        std::function<void(Object*)> assign;
        Where where;
    };

    std::string file_;
    Where where_;
    std::unordered_map<int64_t, Object*> ids_;
    std::vector<Fixup> fixups_;
    std::vector<Ref<GameObject>> built_;  // roots, for clean-up on failure
};

// Reads one data asset. It is a single object without ids, so it needs no second pass, and a
// reference by id is an error.
class AssetReader : public ReadContext {
public:
    explicit AssetReader(std::string file) : file_(std::move(file)) {}
    void ResolveLocal(int64_t, std::function<void(Object*)>) override {
        throw FieldError("a data asset cannot refer to objects by id; use an asset path");
    }
    Object* LoadAsset(const std::string& path) override {
        try {
            return Resources::Get().LoadOrThrow(path);
        } catch (const ChainTooDeep&) {
            throw ChainTooDeep(file_);
        } catch (const std::exception& e) {
            throw FieldError(e.what());
        }
    }
    std::unique_ptr<Object> Build(const Json& doc) {
        auto fail = [&](const std::string& m) { throw std::runtime_error(file_ + ": " + m); };
        if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
            fail("expected {\"type\": ..., \"fields\": {...}}");
        std::string type = doc["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::Get().Find(type);
        if (!info || !info->create) fail("unknown asset type '" + type + "'");
        std::unique_ptr<Object> obj = info->create();
        // The registry can make components as well, so they are sorted out here; obj deletes the
        // rejected one when fail throws.
        if (dynamic_cast<Component*>(obj.get()))
            fail("'" + type + "' is a component, not an asset");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "type" && it.key() != "fields") fail("unknown key '" + it.key() + "'");
        if (doc.contains("fields")) {
            const Json& fields = doc["fields"];
            if (!fields.is_object()) fail("\"fields\" must be an object");
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                const FieldInfo* f = info->FindField(it.key());
                if (!f) fail(type + ", field '" + it.key() + "': unknown field");
                try {
                    f->read(obj.get(), it.value(), *this);
                } catch (const FieldError& e) {
                    fail(type + ", field '" + it.key() + "': " + e.what());
                }
            }
        }
        return obj;
    }

private:
    std::string file_;
};

}  // namespace

std::vector<GameObject*> SceneFile::BuildTrees(const Json& doc, const std::string& file) {
    TreeBuilder b(file);
    return b.Build(doc);
}

std::unique_ptr<Object> SceneFile::BuildAsset(const Json& doc, const std::string& file) {
    AssetReader r(file);
    return r.Build(doc);
}

namespace {

// Nesting of brackets, strings skipped; the parser copes with any depth, but copying, printing
// or walking such a value recurses once per level.
void CheckNesting(const std::string& text, const std::string& file) {
    // Works on the raw text, before any parsing. Brackets inside strings do not count: {"a": "[["}
    // reaches depth 1.
    int depth = 0, line = 1;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            // Steps over the escaped character, so that an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > SceneFile::MAX_JSON_DEPTH)
                throw std::runtime_error(file + ": not valid content (line " +
                                         std::to_string(line) + " nests deeper than " +
                                         std::to_string(SceneFile::MAX_JSON_DEPTH) + " levels)");
        } else if (c == ']' || c == '}') {
            // Can fall below zero on a stray closing bracket; the parser refuses such text
            // afterwards.
            --depth;
        }
    }
}

}  // namespace

Json SceneFile::Parse(const std::string& text, const std::string& file) {
    // Has to come first, so that no value nested past the limit is ever built.
    CheckNesting(text, file);
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // The library tags its messages "[json.exception.kind.n] "; the rest is plain words.
        std::string what = e.what();
        if (what.rfind("[json.exception.", 0) == 0 && what.find("] ") != std::string::npos)
            what = what.substr(what.find("] ") + 2);
        if (e.id == 406) {  // a number past a double's range; the library gives no position
            auto q = what.find('\'');
            std::string number =
                q == std::string::npos ? "" : what.substr(q + 1, what.rfind('\'') - q - 1);
            auto at = number.empty() ? std::string::npos : text.find(number);
            what = "the number " + number + " is too large" +
                   (at == std::string::npos
                        ? std::string()
                        : " at line " + std::to_string(
                                            std::count(text.begin(),
                                                       text.begin() + static_cast<long>(at), '\n') +
                                            1));
        }
        throw std::runtime_error(file + ": not valid JSON (" + what + ")");
    }
}

}  // namespace engine
