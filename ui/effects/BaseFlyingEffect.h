#pragma once
#include "platform/core/Component.h"

// Base of the short-lived UI effects: each builds its own tween sequence and plays it in or out.
class BaseFlyingEffect : public engine::Component {
public:
    virtual void ShowInEffect() {}
    virtual void ShowOutEffect() {}

protected:
    virtual void SetTween() {}
};
