/*
 * Adds up the time a box goes without contact and destroys its game object once that passes
 * duration. The collision callbacks only set a flag; Update does the counting.
 */
#include "gameplay/traps/BoxAutoDisable.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

void BoxAutoDisable::Reflect(engine::TypeBuilder<BoxAutoDisable>& t) {
    t.Field("body", &BoxAutoDisable::body).Field("duration", &BoxAutoDisable::duration);
}

void BoxAutoDisable::OnCollisionEnter(const engine::Collision&) {
    _isCollided = true;
}

// Raises the flag again when one collider has been left but another still touches.
void BoxAutoDisable::OnCollisionStay(const engine::Collision&) {
    _isCollided = true;
}

void BoxAutoDisable::OnCollisionExit(const engine::Collision&) {
    _isCollided = false;
}

void BoxAutoDisable::Update() {
    if (!_isContinueCount) return;
    if (_isCollided) {
        _delay = 0.f;
        return;
    }
    _delay += engine::Time::deltaTime();
    if (_delay > duration) {
        _delay = 0.f;
        // With the count stopped, a later Update could not ask for a second destroy.
        _isContinueCount = false;
        engine::Destroy(gameObject());
    }
}
