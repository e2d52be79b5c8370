#pragma once
#include <memory>
#include <string>

#include "platform/core/Object.h"

namespace engine {

// A sound asset (.wav or .ogg). Only the header is read at load time, so the headless host never
// decodes; the device backend decodes the file the first time the clip is played.
class AudioClip : public Object {
public:
    AudioClip() = default;

    // Reads a clip's format and length from its file; throws std::runtime_error on a bad file.
    static std::unique_ptr<AudioClip> LoadFile(const std::string& fullPath);
    // A silent clip made in code (tests, generated content).
    static std::unique_ptr<AudioClip> Create(const std::string& name, float lengthSeconds,
                                             int frequency = 22050, int channels = 1);

    float length() const { return _length; }
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    int samples() const { return _samples; }
    // The file the device backend decodes; empty for clips made in code.
    const std::string& path() const { return _path; }

private:
    float _length = 0.f;
    int _frequency = 0;
    int _channels = 0;
    int _samples = 0;
    std::string _path;
};

}  // namespace engine
