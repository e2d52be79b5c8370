/*
 * Keeps a process-wide list of float accessors, keyed by component type name and property name,
 * and resolves the names found in clip curves to an accessor and a live component. Both lookups
 * follow the registry's base links, so a curve may name either a concrete type or one of its
 * bases.
 */
#include "platform/anim/AnimatedPropertyRegistry.h"

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

namespace {
// Pointers to entries stay valid: they are never removed, and each lives on its own.
std::vector<std::unique_ptr<AnimatedFloatProperty>>& Entries() {
    // Built on the first call, so registration works however early it runs.
    static std::vector<std::unique_ptr<AnimatedFloatProperty>> e;
    return e;
}
}  // namespace

void AnimatedPropertyRegistry::RegisterFloat(const std::string& componentType,
                                             const std::string& property,
                                             AnimatedFloatProperty::Getter get,
                                             AnimatedFloatProperty::Setter set) {
    for (auto& e : Entries())
        if (e->componentType == componentType && e->property == property) {
            // Overwriting in place means a pointer handed out earlier by Find uses the new
            // accessors at once.
            e->get = get;
            e->set = set;
            return;
        }
    Entries().push_back(std::make_unique<AnimatedFloatProperty>(
        AnimatedFloatProperty{componentType, property, get, set}));
}

const AnimatedFloatProperty* AnimatedPropertyRegistry::Find(std::string_view componentType,
                                                            std::string_view property) {
    for (auto& e : Entries())
        if (e->componentType == componentType && e->property == property) return e.get();
    // A subclass named in the clip ("Image.color.a") finds what its base registered. Bind time
    // only, so the name search costs no frame.
    const TypeInfo* info = TypeRegistry::Get().Find(std::string(componentType));
    // Starts at the base because the exact name has just failed. The nearest base with the
    // property wins, and an unregistered type skips the loop and yields null.
    for (const TypeInfo* t = info ? info->base : nullptr; t; t = t->base)
        for (auto& e : Entries())
            if (e->componentType == t->name && e->property == property) return e.get();
    return nullptr;
}

Component* AnimatedPropertyRegistry::FindComponent(const GameObject* go,
                                                   std::string_view componentType) {
    if (!go) return nullptr;
    for (auto& c : go->components()) {
        // A dying component is passed over so that a binding can settle on a living one of the
        // same type.
        if (c->IsDestroying()) continue;
        for (const TypeInfo* t = TypeRegistry::Get().OfObject(*c); t; t = t->base)
            if (t->name == componentType) return c.get();
    }
    return nullptr;
}

}  // namespace engine
