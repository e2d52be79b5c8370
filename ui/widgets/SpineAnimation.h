#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "ui/widgets/SpineAnimationState.h"

namespace engine {
class SkeletonAnimation;
class SkeletonGraphic;
}  // namespace engine

// Plays one of its listed states on track 0 of a world or a UI skeleton.
class SpineAnimation : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SpineAnimation>& t);

    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<engine::SkeletonGraphic> skeletonGraphicUI;
    std::vector<SpineAnimationState> spineAnimationStates;
    int animIndex = 0;

    // An index outside the list plays nothing and says so once.
    void Play(int stateIndex);
    void PlayUI(int stateIndex);

    void OnDisable() override;

private:
    const SpineAnimationState* State(int stateIndex) const;
};
