#pragma once
#include <vector>

#include "gameplay/entities/BaseBallController.h"
#include "gameplay/levels/BaseLevel.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace Velmaro::Scripts::GameEntities::Levels {

// A race course: keeps the order in which balls cross its finish line.
class AsphaltLevel : public BaseLevel {
public:
    static void Reflect(engine::TypeBuilder<AsphaltLevel>& t);

    engine::Ref<engine::Transform> waypointContainer;
    std::vector<engine::Ref<engine::Transform>> startPoints;
    engine::Ref<engine::Collider> finishLineCollider;

    engine::Transform* WaypointContainer() const { return waypointContainer.get(); }
    const std::vector<engine::Ref<engine::Transform>>& StartPoints() const { return startPoints; }
    // The arrivals so far, in order; a ball that crossed twice is in it twice.
    const std::vector<engine::Ref<BaseBallController>>& RacerBalls() const { return _racerBalls; }

    // The player's 0-based place by its latest crossing, -1 when it has not crossed.
    int GetPlayerRank() const;

    void Awake() override;

private:
    void OnFinishLineEnter(engine::Collider* other);

    std::vector<engine::Ref<BaseBallController>> _racerBalls;
};

}  // namespace Velmaro::Scripts::GameEntities::Levels
