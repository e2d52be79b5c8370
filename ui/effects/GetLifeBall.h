#pragma once
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

// Message: a spare ball was earned at this checkpoint; published before the count grows. Weak,
// like every scene reference kept past a call.
struct GetLifeBall {
    engine::Ref<engine::Transform> TargetPoint;
};
