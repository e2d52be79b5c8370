/*
 * Declares the touch overlay: the scene's references to canvas, ball and labels, and the private
 * resolutions used to convert pixels to canvas units. Awake fills the screen resolution and the
 * routine started by Start fills the reference one.
 */
#pragma once
#include "platform/async/Routine.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// A developer overlay for the play scene: shows the first touch's movement of each frame, in
// pixels and in screen fractions.
class TestTouch : public engine::Component {
public:
    static constexpr float MM_TO_INCH = 0.0393701f;

    static void Reflect(engine::TypeBuilder<TestTouch>& t);

    engine::Ref<engine::RectTransform> canvasRect;
    // Replaced by the tagged player's transform when FindBall finds one.
    engine::Ref<engine::Transform> ball;
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Text> directionText;
    engine::Ref<engine::Text> radiusText;

    engine::Vector2 ConvertPixelPositionFromCanvas(engine::Vector2 pixelPosition) const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine FindBall();

    // Taken once in Awake, so later screen changes don't reach it.
    engine::Vector2 _currentResolution{0.f};
    engine::Vector2 _referenceResolution{0.f};
    engine::Vector2 _convertedScreenPosition{0.f};
    float _touchRadiusInPixel = 0.f;
    // Keeps the last touch read after the finger lifts.
    engine::Touch touch;
    engine::Ref<engine::Camera> _cam;
};
