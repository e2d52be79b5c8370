#pragma once

namespace engine {

// Makes the UI's fade and tint animatable by clips: "CanvasGroup.alpha" and
// "Graphic.color.r" / ".g" / ".b" / ".a" (also written with a subclass, "Image.color.a").
// RegisterAnimTypes calls it.
void RegisterUiAnimatedProperties();

}  // namespace engine
