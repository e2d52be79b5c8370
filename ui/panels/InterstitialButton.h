#pragma once
#include <functional>
#include <string>

namespace Velmaro::Scripts::UI {

// A panel button that offers an interstitial once the first level is passed and acts at once,
// without waiting for the ad.
struct InterstitialButton {
    static void Click(const std::string& placement, const std::function<void()>& action);
};

}  // namespace Velmaro::Scripts::UI
