/*
 * Gives static access to the state of the running application and its screen, so callers need no
 * instance of either. Rect is the plain value type in which the safe area is reported.
 */
#pragma once
#include <functional>
#include <string>

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};
enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // The left and top-value edges differ: x and y are inside, x + width and y + height are not. A
    // Rect from 0 with width 10 holds 0 but not 10, so neighbours share no point, and one of zero
    // size holds nothing.
    bool Contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    bool operator==(const Rect&) const = default;
};

struct Application {
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability r);  // the host's setting
    static bool isMobilePlatform();
    static bool isFocused();
    static bool isPaused();
    static std::string persistentDataPath();  // the data folder
    static void Quit();
    static bool quitRequested();
    // Raised on a low-memory warning from the device (the host or a test raises it).
    static int AddLowMemoryHandler(std::function<void()> h);
    // Takes the id that AddLowMemoryHandler returned.
    static void RemoveLowMemoryHandler(int id);
};

struct Screen {
    static int width();
    static int height();
    static int refreshRate();  // Hz, 0 when unknown
    static float dpi();
    static Rect safeArea();
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation o);
};

}  // namespace engine
