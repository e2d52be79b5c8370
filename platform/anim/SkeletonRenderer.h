#pragma once
#include <string>

#include "platform/anim/SkeletonAnimationState.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/DrawList2D.h"

namespace engine {

// What the world and UI skeletons share: the data, the animation state stepped every frame,
// and a sprite drawn with the pose of track 0.
class SkeletonRenderer : public Component {
public:
    Ref<SkeletonData> skeletonData;
    std::string startingAnimation;  // set on track 0 when the component wakes
    bool startingLoop = true;
    float timeScale = 1.f;
    bool unscaledTime = false;
    Color color{1.f};

    static void Reflect(TypeBuilder<SkeletonRenderer>& t);

    SkeletonAnimationState& AnimationState() { return _state; }
    // The sprite's rectangle in screen pixels (centre and size) and its pose; false when it is
    // not on screen. Drawing uses it; tests read it.
    virtual bool ScreenRect(Vector2& centre, Vector2& size) const = 0;
    void Draw(DrawList2D& list) const;

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    ~SkeletonRenderer() override;

protected:
    SkeletonAnimationState _state;
};

}  // namespace engine
