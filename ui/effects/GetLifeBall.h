#pragma once

namespace engine {
class Transform;
}

// Message: a spare ball was earned at this checkpoint; published before the count grows.
struct GetLifeBall {
    engine::Transform* TargetPoint = nullptr;
};
