/*
 * Finds a sound's rate, channel count and length without decoding any samples. LoadFile reads the
 * whole file into memory, picks the Ogg or WAV reader by the first four bytes, and builds the clip
 * only after that reader returns, so a bad file throws and leaves no half-filled clip. Both
 * readers report length in frames, one frame being one sample for every channel. Create skips
 * files altogether and derives the frame count from a length in seconds.
 */
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

uint32_t ReadU32(const unsigned char* p) {
    // Little-endian, put together byte by byte so that neither alignment nor the host's byte order
    // matters. The casts keep a top byte of 128 or more from shifting into the sign bit of an int.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t ReadU16(const unsigned char* p) {
    return uint16_t(p[0] | p[1] << 8);
}
int64_t ReadI64(const unsigned char* p) {
    uint64_t v = 0;
    // Goes from the highest byte down; eight bytes of 0xFF come out as -1, which ReadOgg relies
    // on.
    for (int i = 7; i >= 0; --i)
        v = v << 8 | p[i];
    return static_cast<int64_t>(v);
}

std::vector<unsigned char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// RIFF/WAVE: the fmt chunk gives the format, the data chunk's size the length.
void ReadWav(const std::vector<unsigned char>& f, const std::string& path, int& rate, int& channels,
             int& frames) {
    if (f.size() < 12 || std::memcmp(f.data(), "RIFF", 4) || std::memcmp(f.data() + 8, "WAVE", 4))
        throw std::runtime_error(path + ": not a RIFF/WAVE file");
    size_t pos = 12;
    int bits = 0;
    bool haveFmt = false;
    // Chunks other than format and data are stepped over by size. The walk ends when fewer than 8
    // bytes are left for a chunk header.
    while (pos + 8 <= f.size()) {
        const unsigned char* c = f.data() + pos;
        uint32_t size = ReadU32(c + 4);
        size_t body = pos + 8;
        if (!std::memcmp(c, "fmt ", 4)) {
            if (size < 16 || body + 16 > f.size())
                throw std::runtime_error(path + ": truncated format chunk");
            uint16_t format = ReadU16(f.data() + body);
            if (format != 1 && format != 3 && format != 0xFFFE)
                throw std::runtime_error(path + ": compressed WAV (format " +
                                         std::to_string(format) + ") is not supported");
            channels = ReadU16(f.data() + body + 2);
            rate = static_cast<int>(ReadU32(f.data() + body + 4));
            bits = ReadU16(f.data() + body + 14);
            haveFmt = true;
        } else if (!std::memcmp(c, "data", 4)) {
            if (!haveFmt) throw std::runtime_error(path + ": data before the format chunk");
            // The sample size must be whole bytes: 4 bits would make bits / 8 zero and the
            // division below would fail.
            if (channels <= 0 || rate <= 0 || bits <= 0 || bits % 8)
                throw std::runtime_error(path + ": bad format (rate, channels or sample size)");
            size_t avail = f.size() - body;
            size_t bytes = size < avail ? size : avail;  // a short last chunk still plays
            // 88200 bytes of 16-bit stereo are 88200 / (2 * 2) = 22050 frames.
            frames = static_cast<int>(bytes / (static_cast<size_t>(channels) * (bits / 8)));
            return;
        }
        // Chunks are padded to an even size: a 5-byte body at 20 puts the next chunk at 26, not
        // 25.
        pos = body + size + (size & 1);
    }
    throw std::runtime_error(path + ": no " + (haveFmt ? "data" : "format") + " chunk");
}

// Ogg Vorbis: the identification header gives the format, the last page's granule the length.
void ReadOgg(const std::vector<unsigned char>& f, const std::string& path, int& rate, int& channels,
             int& frames) {
    // The minimum size also keeps the segment count at byte 26 and the backward scan's starting
    // point inside the file.
    if (f.size() < 58 || std::memcmp(f.data(), "OggS", 4))
        throw std::runtime_error(path + ": not an Ogg file");
    size_t segments = f[26];
    // The first packet follows the 27-byte page header and one table byte per segment. With one
    // segment it starts at 28, so the channel count is byte 39 and the rate starts at 40.
    size_t packet = 27 + segments;
    if (packet + 16 > f.size() || f[packet] != 1 || std::memcmp(f.data() + packet + 1, "vorbis", 6))
        throw std::runtime_error(path + ": not an Ogg Vorbis stream");
    channels = f[packet + 11];
    rate = static_cast<int>(ReadU32(f.data() + packet + 12));
    if (channels <= 0 || rate <= 0) throw std::runtime_error(path + ": bad Vorbis header");
    // Scans from the back, so the first usable page found is the last in the file. Starting 15
    // bytes before the end leaves room for the position: in 100 bytes, i starts at 85 and the
    // position covers bytes 91 to 98.
    for (size_t i = f.size() - 14; i-- > 0;) {
        if (f[i] == 'O' && !std::memcmp(f.data() + i, "OggS", 4)) {
            int64_t granule = ReadI64(f.data() + i + 6);
            if (granule < 0) continue;  // a page with no finished packet
            frames = static_cast<int>(granule);
            return;
        }
    }
    throw std::runtime_error(path + ": no Ogg page with a position");
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::LoadFile(const std::string& fullPath) {
    std::vector<unsigned char> f = ReadAll(fullPath);
    int rate = 0, channels = 0, frames = 0;
    // The content decides, not the file extension. A file too short for the tag goes to ReadWav,
    // which rejects it.
    if (f.size() >= 4 && !std::memcmp(f.data(), "OggS", 4))
        ReadOgg(f, fullPath, rate, channels, frames);
    else
        ReadWav(f, fullPath, rate, channels, frames);
    auto clip = std::make_unique<AudioClip>();
    clip->_frequency = rate;
    clip->_channels = channels;
    clip->_samples = frames;
    // The rate is above zero here, since both readers throw otherwise.
    clip->_length = static_cast<float>(frames) / static_cast<float>(rate);
    clip->_path = fullPath;
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Create(const std::string& name, float lengthSeconds,
                                             int frequency, int channels) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(name);
    clip->_frequency = frequency > 0 ? frequency : 22050;
    clip->_channels = channels > 0 ? channels : 1;
    // A negative or NaN length fails the comparison and becomes 0.
    clip->_length = lengthSeconds > 0.f ? lengthSeconds : 0.f;
    // Rounds down: 0.5 s at 22050 Hz gives 11025 samples.
    clip->_samples = static_cast<int>(clip->_length * static_cast<float>(clip->_frequency));
    return clip;
}

}  // namespace engine
