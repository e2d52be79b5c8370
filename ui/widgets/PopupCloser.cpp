/*
 * Exposes one method by name that switches its own game object off.
 */
#include "ui/widgets/PopupCloser.h"

#include "platform/core/GameObject.h"

void PopupCloser::Reflect(engine::TypeBuilder<PopupCloser>& t) {
    t.Method("Close", &PopupCloser::Close);
}

void PopupCloser::Close() {
    gameObject()->SetActive(false);
}
