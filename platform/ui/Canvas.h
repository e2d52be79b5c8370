#pragma once
#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class CanvasScaler;
class RectTransform;

// A screen-space overlay canvas: the root of a UI tree, drawn over the 3D view. Canvases draw in
// sortingOrder (higher on top; equal orders in the order they were enabled). A canvas below
// another canvas is part of that canvas's tree.
class Canvas : public Component {
public:
    static void Reflect(TypeBuilder<Canvas>& t);

    int sortingOrder = 0;

    // The whole screen in pixels.
    Rect pixelRect() const;
    // Pixels per canvas unit, from the canvas scaler on the same object (1 without one).
    float scaleFactor() const;
    RectTransform* rectTransform() const { return _rect; }
    bool isRootCanvas() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Filled by the scaler on the same object.
    CanvasScaler* _scaler = nullptr;
    int _enableSerial = 0;  // ties in sortingOrder keep the enabling order

private:
    RectTransform* _rect = nullptr;
};

}  // namespace engine
