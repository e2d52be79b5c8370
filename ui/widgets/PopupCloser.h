#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

// Lets a notice's own button put the notice away: Close ("PopupCloser.Close" in scene data)
// deactivates the object it sits on.
class PopupCloser : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PopupCloser>& t);

    void Close();
};
