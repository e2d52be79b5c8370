/*
 * Loads a recorded input file whole, then hands it to Input one frame at a time. Load checks the
 * lines and packs touches, keys and text into flat arrays shared by all frames; a Frame holds only
 * offsets and counts into them. PlayNext moves _next forward, while NextFrameDelta only peeks at
 * the same position, so a host asks for the time step before the frame is played.
 */
#include "platform/input/InputReplay.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/render/WindowHost.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// A bad line; the loader adds the file and the line number.
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing optional value reads as 0, which is how touches without "dx" or "dy" load; a value
// that is present must still be a finite number.
float ReadFloat(const Json& obj, const char* key, bool required, const std::string& what) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) throw LineError(what + " has no \"" + key + "\"");
        return 0.f;
    }
    if (!it->is_number()) throw LineError(what + "'s \"" + key + "\" is not a number");
    double v = it->get<double>();
    if (!std::isfinite(v)) throw LineError(what + "'s \"" + key + "\" is not finite");
    return static_cast<float>(v);
}

// Appends to the list shared by all frames and reports only its own additions in count. A missing
// key means no keys.
void ReadKeys(const Json& obj, const char* key, std::vector<KeyCode>& out, uint32_t& count) {
    count = 0;
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (!it->is_array()) throw LineError(std::string("\"") + key + "\" is not a list");
    for (const Json& k : *it) {
        // The name "None" also parses to KeyCode::None, so it is refused just like an unknown
        // name.
        KeyCode code = k.is_string() ? ParseKeyCode(k.get<std::string>()) : KeyCode::None;
        if (code == KeyCode::None)
            throw LineError(std::string("\"") + key + "\" has an unknown key " + k.dump());
        out.push_back(code);
        ++count;
    }
}

}  // namespace

bool InputReplay::Load(const std::string& path, std::string& error) {
    Input::Get();  // the input hook plays the frames
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot open the input file";
        Debug::LogError(error);
        return false;
    }
    // Everything is gathered in locals and moved into the service only after the last line passes,
    // so a bad file leaves an earlier loaded replay as it was.
    std::vector<Frame> frames;
    std::vector<Touch> touches;
    std::vector<KeyCode> keys;
    std::string typed;
    int screenW = 0, screenH = 0;
    std::string text;
    int lineNo = 0;
    try {
        while (std::getline(file, text)) {
            // Blank lines are counted before they are skipped, so the number in an error matches
            // the line in the file.
            ++lineNo;
            if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
            // With exceptions off, malformed JSON comes back as a discarded value and gets the
            // same message as a line that is valid JSON but no object.
            Json line = Json::parse(text, nullptr, false);
            if (line.is_discarded() || !line.is_object()) throw LineError("not a JSON object");
            if (line.contains("skyrollInput")) {
                // The header is optional; without it screenW stays 0 and the host's screen size is
                // left alone.
                if (!frames.empty()) throw LineError("a header after the first frame");
                const Json& v = line["skyrollInput"];
                if (!v.is_number_integer() || v.get<int>() != 1)
                    throw LineError("unknown format version " + v.dump());
                if (auto s = line.find("screen"); s != line.end()) {
                    if (!s->is_array() || s->size() != 2 || !(*s)[0].is_number_integer() ||
                        !(*s)[1].is_number_integer() || (*s)[0].get<int>() <= 0 ||
                        (*s)[1].get<int>() <= 0)
                        throw LineError("\"screen\" is not [width, height] in pixels");
                    screenW = (*s)[0].get<int>();
                    screenH = (*s)[1].get<int>();
                }
                continue;
            }
            auto f = line.find("frame");
            if (f == line.end() || !f->is_number_integer()) throw LineError("no \"frame\" number");
            // Frame numbers must run from 0 without gaps: after three frames the next line must
            // say 3.
            if (f->get<int64_t>() != static_cast<int64_t>(frames.size()))
                throw LineError("frame " + f->dump() + " where frame " +
                                std::to_string(frames.size()) + " was due");
            Frame fr{};
            fr.dt = ReadFloat(line, "dt", true, "the frame");
            if (fr.dt < 0.f) throw LineError("\"dt\" is negative");
            fr.firstTouch = static_cast<uint32_t>(touches.size());
            if (auto t = line.find("touches"); t != line.end()) {
                if (!t->is_array()) throw LineError("\"touches\" is not a list");
                if (t->size() > static_cast<size_t>(Input::MAX_TOUCHES))
                    throw LineError("more than " + std::to_string(Input::MAX_TOUCHES) + " touches");
                for (size_t i = 0; i < t->size(); ++i) {
                    const Json& tj = (*t)[i];
                    std::string what = "touch " + std::to_string(i);
                    if (!tj.is_object()) throw LineError(what + " is not an object");
                    auto id = tj.find("id");
                    // The range is checked as 64-bit, so the narrowing to int below cannot
                    // overflow.
                    if (id == tj.end() || !id->is_number_integer() || id->get<int64_t>() < 0 ||
                        id->get<int64_t>() > 1000000)
                        throw LineError(what + " has no finger \"id\"");
                    Touch touch;
                    touch.fingerId = id->get<int>();
                    // Looks only at touches added for this frame; the same finger normally appears
                    // again in later frames.
                    for (uint32_t k = fr.firstTouch; k < touches.size(); ++k)
                        if (touches[k].fingerId == touch.fingerId)
                            throw LineError("finger " + std::to_string(touch.fingerId) +
                                            " appears twice");
                    auto ph = tj.find("phase");
                    if (ph == tj.end() || !ph->is_string() ||
                        !ParseTouchPhase(ph->get<std::string>(), touch.phase))
                        throw LineError(what + " has an unknown phase " +
                                        (ph == tj.end() ? std::string("(none)") : ph->dump()));
                    touch.position = {ReadFloat(tj, "x", true, what),
                                      ReadFloat(tj, "y", true, what)};
                    touch.deltaPosition = {ReadFloat(tj, "dx", false, what),
                                           ReadFloat(tj, "dy", false, what)};
                    // The file has no time per touch, so the frame's dt serves for each one.
                    // tapCount is not stored either and keeps its default of 1.
                    touch.deltaTime = fr.dt;
                    touches.push_back(touch);
                }
            }
            fr.touchCount = static_cast<uint32_t>(touches.size()) - fr.firstTouch;
            fr.firstKey = static_cast<uint32_t>(keys.size());
            // Down keys must be read before up keys, because PlayNext finds the second list right
            // behind the first. With firstKey 5, two keys down and one up, they sit at 5, 6 and 7.
            ReadKeys(line, "keyDown", keys, fr.downCount);
            ReadKeys(line, "keyUp", keys, fr.upCount);
            // Offsets and counts are in bytes, not characters: "é" in UTF-8 counts as 2.
            fr.firstChar = static_cast<uint32_t>(typed.size());
            if (auto t = line.find("text"); t != line.end()) {
                if (!t->is_string()) throw LineError("\"text\" is not a string");
                typed += t->get<std::string>();
            }
            fr.charCount = static_cast<uint32_t>(typed.size()) - fr.firstChar;
            frames.push_back(fr);
        }
    } catch (const std::exception& e) {
        error = path + ":" + std::to_string(lineNo) + ": " + e.what();
        Debug::LogError(error);
        return false;
    }

    InputReplay& r = Engine::Get().Service<InputReplay>();
    r._frames = std::move(frames);
    r._touches = std::move(touches);
    r._keys = std::move(keys);
    r._text = std::move(typed);
    r._next = 0;
    r._playing = true;
    // A file without frames loads successfully but is finished at once and never plays.
    r._finished = r._frames.empty();
    if (r._finished) r._playing = false;
    // Steering reads drags as screen fractions: the headless host takes the recorded screen.
    if (screenW > 0 && !WindowHost::Current()) {
        HostSettings& s = Engine::Get().settings;
        // Compared before the size changes. A safe area that covered the whole old screen grows or
        // shrinks with it; one with insets is kept as it is.
        bool fullSafeArea = s.safeArea == Rect{0, 0, static_cast<float>(s.screenWidth),
                                               static_cast<float>(s.screenHeight)};
        s.screenWidth = screenW;
        s.screenHeight = screenH;
        if (fullSafeArea)
            s.safeArea = {0, 0, static_cast<float>(screenW), static_cast<float>(screenH)};
    }
    error.clear();
    return true;
}

// The end takes two steps. With two frames, the second call plays the last one and sets _finished
// while _playing stays true; the third call feeds an empty frame and clears _playing.
void InputReplay::PlayNext(Input& input) {
    if (_next >= _frames.size()) {
        _playing = false;
        _finished = true;
        input.SetReplayedFrame(nullptr, 0, nullptr, 0, nullptr, 0, {});
        return;
    }
    const Frame& f = _frames[_next++];
    const KeyCode* keys = _keys.data() + f.firstKey;
    input.SetReplayedFrame(_touches.data() + f.firstTouch, f.touchCount, keys, f.downCount,
                           keys + f.downCount, f.upCount,
                           std::string_view(_text).substr(f.firstChar, f.charCount));
    if (_next >= _frames.size()) _finished = true;
}

bool InputReplay::IsPlaying() {
    InputReplay* r = Engine::Get().FindService<InputReplay>();
    return r && r->_playing;
}

bool InputReplay::IsFinished() {
    InputReplay* r = Engine::Get().FindService<InputReplay>();
    return r && r->_finished;
}

// Leaves dt untouched when it returns false, which already happens once the last frame has been
// played, even though IsPlaying is still true for one more call.
bool InputReplay::NextFrameDelta(float& dt) {
    InputReplay* r = Engine::Get().FindService<InputReplay>();
    if (!r || !r->_playing || r->_next >= r->_frames.size()) return false;
    dt = r->_frames[r->_next].dt;
    return true;
}

int64_t InputReplay::frameCount() {
    InputReplay* r = Engine::Get().FindService<InputReplay>();
    return r ? static_cast<int64_t>(r->_frames.size()) : 0;
}

// Only playback ends: the frames and the position stay, so frameCount is unchanged, and IsFinished
// stays false after a stop midway.
void InputReplay::Stop() {
    if (InputReplay* r = Engine::Get().FindService<InputReplay>()) r->_playing = false;
}

}  // namespace engine
