#pragma once
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// fillOrigin values per method.
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 { Bottom, Left, Top, Right };
enum class Origin360 { Bottom, Right, Top, Left };

// A sprite or a flat colour filling the rectangle. Filled images show fillAmount of it,
// always clamped to [0, 1]. No sprite draws a plain quad of the colour.
class Image : public Graphic {
public:
    static void Reflect(TypeBuilder<Image>& t);

    Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);

    void Populate(UiDrawContext& ctx) override;

private:
    void EmitFilled(UiDrawContext& ctx, const Rect& r, const Vector4& uv, const Color& c,
                    Texture* tex);
    void EmitRadial(UiDrawContext& ctx, const Rect& r, const Vector4& uv, const Color& c,
                    Texture* tex);
    void EmitSliced(UiDrawContext& ctx, const Rect& r, const Color& c);

    float fillAmount_ = 1.f;
    bool _warnedMissing = false;
};

}  // namespace engine
