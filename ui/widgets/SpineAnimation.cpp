/*
 * Looks up a listed state by index and starts it on track 0 of a world skeleton or a UI skeleton.
 * Both play paths test their skeleton first, then share one bounds-checked lookup. Disabling
 * clears the tracks of the world skeleton only.
 */
#include "ui/widgets/SpineAnimation.h"

#include <string>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void SpineAnimation::Reflect(engine::TypeBuilder<SpineAnimation>& t) {
    t.Field("skeletonAnimation", &SpineAnimation::skeletonAnimation)
        .Field("skeletonGraphicUI", &SpineAnimation::skeletonGraphicUI)
        .Field("spineAnimationStates", &SpineAnimation::spineAnimationStates)
        .Field("animIndex", &SpineAnimation::animIndex);
}

// The result points into spineAnimationStates, so it holds only until that list changes, and it is
// null for a bad index. With three states, 0 to 2 pass and 3 is refused.
const SpineAnimationState* SpineAnimation::State(int stateIndex) const {
    if (stateIndex >= 0 && stateIndex < static_cast<int>(spineAnimationStates.size()))
        return &spineAnimationStates[static_cast<size_t>(stateIndex)];
    engine::Debug::LogWarning("SpineAnimation: '" + gameObject()->name() + "' has no state " +
                              std::to_string(stateIndex) + " (it lists " +
                              std::to_string(spineAnimationStates.size()) + "); nothing plays");
    return nullptr;
}

void SpineAnimation::Play(int stateIndex) {
    engine::SkeletonAnimation* skeleton = skeletonAnimation.get();
    if (!skeleton) return;
    const SpineAnimationState* state = State(stateIndex);
    if (!state) return;
    // Clearing waits until the lookup has succeeded, so a bad index leaves the current animation
    // alone.
    skeleton->AnimationState().ClearTracks();
    skeleton->AnimationState().SetAnimation(0, state->StateName, state->Looping);
}

void SpineAnimation::PlayUI(int stateIndex) {
    engine::SkeletonGraphic* skeleton = skeletonGraphicUI.get();
    if (!skeleton) return;
    const SpineAnimationState* state = State(stateIndex);
    if (!state) return;
    skeleton->AnimationState().SetAnimation(0, state->StateName, state->Looping);
}

void SpineAnimation::OnDisable() {
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.get())
        skeleton->AnimationState().ClearTracks();
}
