#pragma once
#include <string>

namespace engine {

class Component;

// A float on a component type that clips can animate ("CanvasGroup.alpha", "Image.color.a").
struct AnimatedFloatProperty {
    using Getter = float (*)(Component*);
    using Setter = void (*)(Component*, float);
    std::string componentType;  // the registered type name; subclasses match too
    std::string property;
    Getter get = nullptr;
    Setter set = nullptr;
};

}  // namespace engine
