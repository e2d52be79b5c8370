#pragma once
#include <string>
#include <string_view>

#include "platform/anim/AnimatedFloatProperty.h"

namespace engine {

class Component;
class GameObject;

// The float properties of other modules' components that clips may drive, registered once
// (the UI's alpha and colours: UiAnimatedProperties), so the animator itself needs no header
// of theirs:
//   AnimatedPropertyRegistry::RegisterFloat("CanvasGroup", "alpha",
//       [](Component* c) { return static_cast<CanvasGroup*>(c)->alpha; },
//       [](Component* c, float v) { static_cast<CanvasGroup*>(c)->alpha = v; });
// A property registered on a base type is found under the names of its subclasses too.
class AnimatedPropertyRegistry {
public:
    // Registering the same pair again replaces it.
    static void RegisterFloat(const std::string& componentType, const std::string& property,
                              AnimatedFloatProperty::Getter get, AnimatedFloatProperty::Setter set);
    static const AnimatedFloatProperty* Find(std::string_view componentType,
                                             std::string_view property);
    // The first component on go whose type (or a base of it) is componentType.
    static Component* FindComponent(const GameObject* go, std::string_view componentType);
};

}  // namespace engine
