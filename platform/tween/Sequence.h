#pragma once
#include <functional>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandleBase.h"

namespace engine {

// Handle of a sequence: tweens and callbacks laid on one timeline.
class Sequence : public TweenHandleBase<Sequence> {
public:
    using TweenHandleBase::TweenHandleBase;

    Sequence& Append(const Tween& t);
    // With the start of the tween appended or inserted last.
    Sequence& Join(const Tween& t);
    Sequence& Insert(float at, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);
};

}  // namespace engine
