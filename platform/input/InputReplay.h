#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace engine {

// Plays back a file written by InputRecorder: from the first frame after Load, each frame's
// touches and keys are those of the next line, and live input is ignored until the file ends.
// On the headless host, stepping each frame with its recorded time (NextFrameDelta) and the
// recorded screen size (applied by Load when there is no window) replays a session exactly.
class InputReplay : public EngineService {
public:
    // False on a missing or bad file; error (also logged) names the file and the line, e.g.
    // "runs/a.jsonl:12: touch 0 has an unknown phase 'Held'". Nothing of a bad file is kept.
    static bool Load(const std::string& path, std::string& error);
    static bool IsPlaying();
    // True once every recorded frame has been played.
    static bool IsFinished();
    // The recorded frame time of the frame the next Frame() plays; false when none is left.
    static bool NextFrameDelta(float& dt);
    static int64_t frameCount();
    static void Stop();

private:
    friend class Input;
    struct Frame {
        float dt;
        uint32_t firstTouch, touchCount;
        uint32_t firstKey, downCount, upCount;  // keys down, then keys up
        uint32_t firstChar, charCount;          // the text typed, in _text
    };
    // Feeds the next recorded frame into the input; stops at the end.
    void PlayNext(Input& input);

    std::vector<Frame> _frames;
    std::vector<Touch> _touches;
    std::vector<KeyCode> _keys;
    std::string _text;
    size_t _next = 0;
    bool _playing = false;
    bool _finished = false;
};

}  // namespace engine
