/*
 * Reads argv into the CommandLine fields one option at a time, then checks combinations once all
 * of them are known. The first bad option stops the parse with its reason in error. Fields set
 * before that point keep their new values, so the object is only meaningful after a true result.
 * Nothing is opened or started here.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstring>

namespace {
// The whole string must be the number: "12x" stops at the x and fails, as do an empty string, a
// leading space or plus sign, and a value too large for T. On failure out may still have been
// written, as 12 is in that example.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}
}  // namespace

const char* CommandLine::Usage() {
    return "usage: skyroll [options]\n"
           "  --headless          run without a window (virtual clock, no sound)\n"
           "  --frames N          stop after N frames and exit 0\n"
           "  --frame-time S      seconds per frame on the headless host (default 1/60)\n"
           "  --data-dir DIR      where saves go (default $XDG_DATA_HOME/skyroll)\n"
           "  --assets DIR        the content folder (default ./assets)\n"
           "  --scene NAME        start from this scene of the build list\n"
           "  --level NAME        roll on one level (\"Level 3\") in the level test scene\n"
           "  --seed N            seed of the random numbers\n"
           "  --size WxH          window size (default 540x960)\n"
           "  --offline           start with the network unreachable\n"
           "  --screenshot FILE   save the last frame as PNG before exit (windowed)\n"
           "  --record FILE       record the touches per frame as JSON lines\n"
           "  --input FILE        replay recorded touches\n"
           "  --verbose           keep the log on (stderr)\n"
           "  --check-assets      load every content file, list the bad ones, exit 0 or 2\n"
           "  --help              this text\n";
}

bool CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances i past the value, so the loop does not read it as an option. The next argument
        // is taken whatever it looks like: "--scene --headless" makes "--headless" the scene name.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            headless = true;
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--offline") {
            offline = true;
        } else if (a == "--check-assets") {
            checkAssets = true;
        } else if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!ParseNumber(v, frames) || frames < 0) {
                error = "--frames wants a whole number >= 0, got '" + v + "'";
                return false;
            }
        } else if (a == "--frame-time") {
            if (!value(v)) return false;
            double t = 0;
            try {
                size_t used = 0;
                t = std::stod(v, &used);
                // stod stops at the first character it cannot use, so for "0.02s" used is 4 of 5
                // and the value is refused. Text with no number throws; both cases become -1 and
                // fail the range check below.
                if (used != v.size()) t = -1;
            } catch (...) {
                t = -1;
            }
            // Written as a negated range so that NaN, which stod accepts, is refused too.
            if (!(t > 0 && t <= 1)) {
                error = "--frame-time wants seconds in (0, 1], got '" + v + "'";
                return false;
            }
            frameTime = static_cast<float>(t);
        } else if (a == "--data-dir") {
            if (!value(dataDir)) return false;
        } else if (a == "--assets") {
            if (!value(assetsDir)) return false;
        } else if (a == "--scene") {
            if (!value(scene)) return false;
        } else if (a == "--level") {
            if (!value(level)) return false;
            // An empty name would pass for "not given" in the checks after the loop.
            if (level.empty()) {
                error = "--level wants a level name, got ''";
                return false;
            }
        } else if (a == "--screenshot") {
            if (!value(screenshot)) return false;
        } else if (a == "--record") {
            if (!value(record)) return false;
        } else if (a == "--input") {
            if (!value(input)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            uint64_t s = 0;
            if (!ParseNumber(v, s)) {
                error = "--seed wants a whole number, got '" + v + "'";
                return false;
            }
            seed = s;
        } else if (a == "--size") {
            if (!value(v)) return false;
            // "540x960" splits at index 3 into "540" and "960". In "1x2x3" the second part is
            // "2x3", which ParseNumber refuses. Both sizes are parsed into locals, so width and
            // height change together or not at all.
            auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size wants WxH between 64 and 8192, got '" + v + "'";
                return false;
            }
            width = w;
            height = h;
        } else {
            error = "unknown option '" + a + "' (try --help)";
            return false;
        }
    }
    // These checks wait until the loop is done so that the order of the options does not matter.
    if (headless && !screenshot.empty()) {
        error = "--screenshot needs the window; it cannot be used with --headless";
        return false;
    }
    if (!level.empty()) {
        if (!scene.empty() && scene != LEVEL_SCENE) {
            error =
                std::string("--level plays in the scene ") + LEVEL_SCENE + ", not '" + scene + "'";
            return false;
        }
        // --level alone selects this scene; naming the same scene explicitly is also accepted.
        scene = LEVEL_SCENE;
    }
    return true;
}
