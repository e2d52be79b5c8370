#pragma once

namespace engine {

template <class T>
class TypeBuilder;

// How the brain goes from one live camera to the next: a curve over a time in seconds.
struct CameraBlend {
    enum class Style {
        Cut,        // at once
        EaseInOut,  // slow start and end
        EaseIn,     // slow start
        EaseOut,    // slow end
        HardIn,     // very slow start
        HardOut,    // very slow end
        Linear
    };
    Style style = Style::EaseInOut;
    float time = 2.f;

    static void Reflect(TypeBuilder<CameraBlend>& t);

    bool IsCut() const { return style == Style::Cut || time <= 0.f; }
    // The weight of the incoming camera at a share of the blend's time, in [0, 1].
    float Weight(float progress) const;
};

}  // namespace engine
