/*
 * Makes the UI enums, components and assets known to the type registry by name, and teaches
 * Resources to load .ttf files. The render types go in first, then the enums, then the types, with
 * bases ahead of the types that name them.
 */
#include "platform/ui/UiTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/data/Resources.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasModel.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace engine {

void RegisterUiTypes() {
    RegisterRenderTypes();  // .png images, which sprite fields wrap

    // The numbers here and in the enum tables below are literals, so reordering an enum's
    // declaration must be repeated in its table.
    RegisterEnum<ScaleMode>({{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    RegisterEnum<ScreenMatchMode>({{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
    RegisterEnum<ImageType>({{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}});
    RegisterEnum<FillMethod>(
        {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
    // Value is row * 3 + column, counting rows from the top and columns from the left: MiddleRight
    // is 1 * 3 + 2 = 5.
    RegisterEnum<TextAnchor>({{"UpperLeft", 0},
                              {"UpperCenter", 1},
                              {"UpperRight", 2},
                              {"MiddleLeft", 3},
                              {"MiddleCenter", 4},
                              {"MiddleRight", 5},
                              {"LowerLeft", 6},
                              {"LowerCenter", 7},
                              {"LowerRight", 8}});
    RegisterEnum<SelectableTransition>({{"None", 0}, {"ColorTint", 1}});
    RegisterEnum<SliderDirection>(
        {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});

    RegisterType<RectTransform>("RectTransform");
    RegisterType<Canvas>("Canvas");
    RegisterType<CanvasScaler>("CanvasScaler");
    RegisterType<CanvasGroup>("CanvasGroup");
    RegisterType<Graphic>("Graphic");
    // The second template argument names the base, here Graphic, which is registered just above.
    RegisterType<Image, Graphic>("Image");
    RegisterType<Text, Graphic>("Text");
    RegisterType<CanvasModel, Graphic>("CanvasModel");
    RegisterType<Selectable>("Selectable");
    RegisterType<Button, Selectable>("Button");
    RegisterType<Toggle, Selectable>("Toggle");
    RegisterType<Slider, Selectable>("Slider");
    RegisterType<InputField, Selectable>("InputField");
    RegisterType<Sprite>("Sprite");
    RegisterType<SpriteSheet>("SpriteSheet");
    RegisterType<Font>("Font");

    // The loader uses only the full path and ignores its second argument. The font is handed over
    // as a unique_ptr<Object>, so the caller owns it; a null font becomes an empty pointer.
    Resources::AddLoader(".ttf", [](const std::string& full, const std::string&) {
        return std::unique_ptr<Object>(Font::LoadTtf(full));
    });
}

}  // namespace engine
