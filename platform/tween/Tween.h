#pragma once
#include "platform/tween/TweenHandleBase.h"

namespace engine {

// Handle of a running tween. Made by the Tweens factory.
class Tween : public TweenHandleBase<Tween> {
public:
    using TweenHandleBase::TweenHandleBase;
};

}  // namespace engine
