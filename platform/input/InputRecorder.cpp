/*
 * Turns the input of successive frames into a file of JSON lines. Start opens the file and writes
 * a header, WriteFrame then adds one line per call, and Close ends the session. The static
 * functions work on the engine's one recorder service, where a non-null _file is what marks a
 * recording as running. WriteFrame does not test _file itself, so it may be called only while a
 * recording runs.
 */
#include "platform/input/InputRecorder.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace engine {

InputRecorder::InputRecorder() {
    _line.reserve(512);
}

InputRecorder::~InputRecorder() {
    Close();
}

bool InputRecorder::Start(const std::string& path, std::string* error) {
    Input::Get();  // the input hook writes the frames
    InputRecorder& r = Engine::Get().Service<InputRecorder>();
    // Closing comes before opening, so restarting on the same path flushes the old stream before
    // "w" truncates the file. If the open then fails, the earlier recording has ended all the
    // same.
    r.Close();
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::string why = "cannot record input to '" + path + "': " + std::strerror(errno);
        Debug::LogError(why);
        if (error) *error = why;
        return false;
    }
    r._file = f;
    r._path = path;
    r._frame = 0;
    // InputReplay::Load recognises the header by this key and accepts only the value 1.
    std::string header = "{\"skyrollInput\":1,\"screen\":[" + std::to_string(Screen::width()) +
                         "," + std::to_string(Screen::height()) + "]}\n";
    std::fputs(header.c_str(), f);
    return true;
}

void InputRecorder::Stop() {
    if (InputRecorder* r = Engine::Get().FindService<InputRecorder>()) r->Close();
}

bool InputRecorder::IsRecording() {
    InputRecorder* r = Engine::Get().FindService<InputRecorder>();
    return r && r->_file;
}

// Clearing _file makes a repeated call do nothing, so Stop, a restart and the destructor can
// follow one another in any order.
void InputRecorder::Close() {
    if (_file) std::fclose(_file);
    _file = nullptr;
}

void InputRecorder::AppendNumber(double v) {
    char buf[32];
    // Nine significant digits read back as the same float.
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 9);
    _line.append(buf, res.ptr);
}

void InputRecorder::WriteFrame(const std::vector<Touch>& touches,
                               const std::array<bool, KEY_CODE_COUNT>& down,
                               const std::array<bool, KEY_CODE_COUNT>& up, const std::string& text,
                               float dt) {
    _line.clear();
    _line += "{\"frame\":";
    char buf[24];
    // Numbering starts at 0 after Start and rises by one per line; Load rejects a file with a gap
    // or a repeat.
    auto res = std::to_chars(buf, buf + sizeof buf, _frame++);
    _line.append(buf, res.ptr);
    _line += ",\"dt\":";
    AppendNumber(dt);
    _line += ",\"touches\":[";
    for (size_t i = 0; i < touches.size(); ++i) {
        const Touch& t = touches[i];
        if (i) _line += ',';
        _line += "{\"id\":";
        res = std::to_chars(buf, buf + sizeof buf, t.fingerId);
        _line.append(buf, res.ptr);
        _line += ",\"phase\":\"";
        _line += TouchPhaseName(t.phase);
        _line += "\",\"x\":";
        AppendNumber(t.position.x);
        _line += ",\"y\":";
        AppendNumber(t.position.y);
        _line += ",\"dx\":";
        AppendNumber(t.deltaPosition.x);
        _line += ",\"dy\":";
        AppendNumber(t.deltaPosition.y);
        _line += '}';
    }
    _line += ']';
    const std::array<bool, KEY_CODE_COUNT>* lists[2] = {&down, &up};
    const char* names[2] = {",\"keyDown\":[", ",\"keyUp\":["};
    for (int l = 0; l < 2; ++l) {
        bool any = false;
        // Starts at 1 to leave out KeyCode::None, which Load would refuse as an unknown key. The
        // first pressed key writes the list's opening, later ones a comma, so a list without keys
        // is left out entirely and reads back as empty.
        for (int k = 1; k < KEY_CODE_COUNT; ++k) {
            if (!(*lists[l])[static_cast<size_t>(k)]) continue;
            _line += any ? "," : names[l];
            any = true;
            _line += '"';
            _line += KeyCodeName(static_cast<KeyCode>(k));
            _line += '"';
        }
        if (any) _line += ']';
    }
    if (!text.empty()) {
        // A line break in the typed text is escaped, which keeps the frame on one line as the
        // line-by-line reader needs.
        _line += ",\"text\":";
        // Escaped as JSON strings are; bytes that are not UTF-8 become U+FFFD.
        _line +=
            nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    _line += "}\n";
    // Flushed every frame: a session that ends in a crash is the one worth replaying.
    if (std::fwrite(_line.data(), 1, _line.size(), _file) != _line.size() ||
        std::fflush(_file) != 0) {
        // The message is built before Close, whose fclose may change errno. After Close,
        // IsRecording returns false.
        Debug::LogError("recording input to '" + _path + "' failed: " + std::strerror(errno) +
                        "; the recording stops");
        Close();
    }
}

}  // namespace engine
