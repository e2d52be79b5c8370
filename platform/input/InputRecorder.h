#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace engine {

// Writes the input of every frame as one JSON line, so a played session can be replayed
// (InputReplay). The first line holds the screen size; each later line one frame:
//   {"frame":0,"dt":0.0166666675,"touches":[{"id":0,"phase":"Began","x":10,"y":20,"dx":0,"dy":0}],
//    "keyDown":["Escape"],"keyUp":[],"text":"Ann"}
// ("text", what was typed in the frame, only when something was).
// Numbers carry nine significant digits, enough to read back the very same floats.
class InputRecorder : public EngineService {
public:
    InputRecorder();
    ~InputRecorder() override;

    // Records from the next frame on. False (with one logged line, also put in error when given)
    // when the file cannot be written; a recording already running is closed first.
    static bool Start(const std::string& path, std::string* error = nullptr);
    static void Stop();
    static bool IsRecording();

private:
    friend class Input;
    void WriteFrame(const std::vector<Touch>& touches, const std::array<bool, KEY_CODE_COUNT>& down,
                    const std::array<bool, KEY_CODE_COUNT>& up, const std::string& text, float dt);
    void Close();
    void AppendNumber(double v);

    std::FILE* _file = nullptr;
    std::string _path;
    std::string _line;  // reused, so a frame's line costs no allocation once it has grown
    int64_t _frame = 0;
};

}  // namespace engine
