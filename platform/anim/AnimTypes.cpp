/*
 * Publishes the animation enums, assets and components to the type registry under string names,
 * and finishes by registering the float properties of UI components that clips can drive.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/anim/UiAnimatedProperties.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

void RegisterAnimTypes() {
    // Each name carries its own number, and the numbers have gaps (Int is 3, Trigger is 9), so the
    // position in the list means nothing and a new entry needs an explicit value.
    RegisterEnum<AnimatorControllerParameterType>(
        {{"Float", 1}, {"Int", 3}, {"Bool", 4}, {"Trigger", 9}});
    RegisterEnum<AnimatorConditionMode>(
        {{"If", 1}, {"IfNot", 2}, {"Greater", 3}, {"Less", 4}, {"Equals", 6}, {"NotEqual", 7}});
    RegisterEnum<AnimatorUpdateMode>({{"Normal", 0}, {"UnscaledTime", 1}});
    RegisterEnum<CurveInterpolation>({{"Linear", 0}, {"Constant", 1}, {"Smooth", 2}});
    RegisterEnum<SkeletonMotion>({{"None", 0},
                                  {"Bob", 1},
                                  {"Pulse", 2},
                                  {"Shake", 3},
                                  {"Spin", 4},
                                  {"Pop", 5},
                                  {"Swing", 6}});
    RegisterType<AnimationClip>("AnimationClip");
    RegisterType<AnimatorController>("AnimatorController");
    RegisterType<Animator>("Animator");
    RegisterType<SkeletonData>("SkeletonData");
    RegisterType<SkeletonRenderer>("SkeletonRenderer");
    // The second argument names SkeletonRenderer as the base, which is itself registered just
    // before the two types that build on it.
    RegisterType<SkeletonAnimation, SkeletonRenderer>("SkeletonAnimation");
    RegisterType<SkeletonGraphic, SkeletonRenderer>("SkeletonGraphic");
    RegisterUiAnimatedProperties();
}

}  // namespace engine
