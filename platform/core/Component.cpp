/*
 * Answers questions about the owning object and turns a change of the enabled flag into an enable
 * or disable run.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

// Needs an owning object, unlike transform, which returns null without one.
const std::string& Component::tag() const {
    return gameObject_->tag();
}

bool Component::CompareTag(const std::string& t) const {
    return gameObject_->CompareTag(t);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // The flag is already stored, so on an inactive object only that changes.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) return;
    if (e)
        GameObject::RunEnable(this);
    else
        GameObject::RunDisable(this);
}

}  // namespace engine
