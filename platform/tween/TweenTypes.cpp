/*
 * Registers the names and numeric values of the tween enums with the type registry.
 */
#include "platform/tween/TweenTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace engine {

void RegisterTweenTypes() {
    // A name's position is its registered value, so Linear is 0, OutQuad 5 and InOutBounce 30. The
    // order has to match the values of Ease; inserting a name in the middle shifts all that
    // follow.
    static const char* const NAMES[] = {
        "Linear",     "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
        "InOutQuad",  "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
        "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
        "InOutExpo",  "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
        "InOutBack",  "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
        "InOutBounce"};
    std::vector<std::pair<std::string, int>> eases;
    for (int i = 0; i < static_cast<int>(std::size(NAMES)); ++i)
        eases.emplace_back(NAMES[i], i);
    RegisterEnum<Ease>(std::move(eases));
    RegisterEnum<LoopType>({{"Restart", 0}, {"Yoyo", 1}});
}

}  // namespace engine
