#include "platform/render/Overlay2D.h"

#include <limits>

namespace engine {

Overlay2D::Overlay2D() {
    // First of the input hooks, so quads from the previous frame never leak into this one.
    hook_ = Engine::Get().AddHook(
        Phase::Input, [this] { list.Clear(); }, std::numeric_limits<int>::min());
}

Overlay2D::~Overlay2D() {
    if (Engine::Exists()) Engine::Get().RemoveHook(hook_);
}

}  // namespace engine
