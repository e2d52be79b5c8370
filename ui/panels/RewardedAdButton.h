#pragma once
#include <functional>
#include <string>

namespace engine {
class Component;
}

namespace Velmaro::Scripts::UI {

// A panel button that pays out after a rewarded ad. Until the player has passed the first level
// the reward comes without an ad.
struct RewardedAdButton {
    // Runs `grant` at once before the first level is passed; after it, only when the ad at
    // `placement` finishes. A grant answered after `owner` is destroyed is dropped.
    static void Click(const engine::Component* owner, const std::string& placement,
                      std::function<void()> grant);
    // The same through the ad always, also before the first level is passed.
    static void Show(const engine::Component* owner, const std::string& placement,
                     std::function<void()> grant);
};

}  // namespace Velmaro::Scripts::UI
