/*
 * Gives the animation registry a getter and a setter for each UI float, filed under a type name
 * and a property path. Both take a plain Component pointer and cast it statically, so a pair may
 * only be called with a component of the type it is filed under or one derived from it.
 */
#include "platform/anim/UiAnimatedProperties.h"

#include "platform/anim/AnimatedPropertyRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine {

void RegisterUiAnimatedProperties() {
    AnimatedPropertyRegistry::RegisterFloat(
        "CanvasGroup", "alpha", [](Component* c) { return static_cast<CanvasGroup*>(c)->alpha; },
        [](Component* c, float v) { static_cast<CanvasGroup*>(c)->alpha = v; });
    // Subclasses (Image, Text) match too: "Image.color.a" finds these through the type's base.
    AnimatedPropertyRegistry::RegisterFloat(
        "Graphic", "color.r", [](Component* c) { return static_cast<Graphic*>(c)->color.r; },
        [](Component* c, float v) { static_cast<Graphic*>(c)->color.r = v; });
    // Each channel is a property of its own: the setter writes one float, so a clip that drives
    // only alpha leaves the tint as it was.
    AnimatedPropertyRegistry::RegisterFloat(
        "Graphic", "color.g", [](Component* c) { return static_cast<Graphic*>(c)->color.g; },
        [](Component* c, float v) { static_cast<Graphic*>(c)->color.g = v; });
    AnimatedPropertyRegistry::RegisterFloat(
        "Graphic", "color.b", [](Component* c) { return static_cast<Graphic*>(c)->color.b; },
        [](Component* c, float v) { static_cast<Graphic*>(c)->color.b = v; });
    AnimatedPropertyRegistry::RegisterFloat(
        "Graphic", "color.a", [](Component* c) { return static_cast<Graphic*>(c)->color.a; },
        [](Component* c, float v) { static_cast<Graphic*>(c)->color.a = v; });
}

}  // namespace engine
