/*
 * Loads sound files and checks the format read from them, how broken ones are refused, and that
 * the shipped set is complete. The fixture builds small WAV files byte by byte in a temporary
 * directory, then loads them directly or by name through Resources. Tests may move the resource
 * root, which is shared state, so the fixture saves it at the start and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTypes.h"
#include "platform/data/Resources.h"
#include "support/EngineFixture.h"
#include "support/SourcePaths.h"

using namespace engine;

namespace {

class AudioClipTest : public EngineFixture {
protected:
    void SetUp() override {
        // The engine comes up before the audio types are registered, and the old root is read
        // before a test can change it.
        EngineFixture::SetUp();
        RegisterAudioTypes();
        oldRoot_ = Resources::Root();
    }
    void TearDown() override {
        Resources::SetRoot(oldRoot_);
        EngineFixture::TearDown();
    }
    std::string oldRoot_;
    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) {
        std::string p = TempDir() + "/" + name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the path is returned.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return p;
    }
    static void U32(std::vector<unsigned char>& b, uint32_t v) {
        // Lowest byte first, as WAV requires: 22050 is 0x5622 and becomes 22 56 00 00.
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    static void U16(std::vector<unsigned char>& b, uint16_t v) {
        b.push_back(static_cast<unsigned char>(v));
        b.push_back(static_cast<unsigned char>(v >> 8));
    }
    // A 16-bit PCM file with an extra chunk before "fmt ", as editors write them.
    static std::vector<unsigned char> Wav(int rate, int channels, int frames) {
        std::vector<unsigned char> b = {'R', 'I', 'F', 'F'};
        // The RIFF size is left at 0, so these files load only if the reader does not take it as
        // the end of the data.
        U32(b, 0);
        for (char c : std::string("WAVELIST"))
            b.push_back(static_cast<unsigned char>(c));
        // Three bytes are declared but four follow. A reader that skips just three lands on the
        // pad byte and misses "fmt ".
        U32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size: padded
        for (char c : std::string("fmt "))
            b.push_back(static_cast<unsigned char>(c));
        U32(b, 16);
        U16(b, 1);
        U16(b, static_cast<uint16_t>(channels));
        U32(b, static_cast<uint32_t>(rate));
        // Bytes per second, then bytes per frame: 22050 Hz stereo at 2 bytes a sample gives 88200
        // and 4.
        U32(b, static_cast<uint32_t>(rate * channels * 2));
        U16(b, static_cast<uint16_t>(channels * 2));
        U16(b, 16);
        for (char c : std::string("data"))
            b.push_back(static_cast<unsigned char>(c));
        U32(b, static_cast<uint32_t>(frames * channels * 2));
        b.resize(b.size() + static_cast<size_t>(frames * channels * 2), 0);
        return b;
    }
};

TEST_F(AudioClipTest, WavHeaderGivesFormatAndLength) {
    auto clip = AudioClip::LoadFile(Write("a.wav", Wav(22050, 2, 11025)));
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->samples(), 11025);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
}

TEST_F(AudioClipTest, BadFilesAreRefusedWithOneLineNamingTheFile) {
    auto bad = Wav(22050, 1, 100);
    // Four bytes of "RIFF" and four of size come first, so index 8 is the W.
    bad[8] = 'X';  // not WAVE
    auto noData = Wav(22050, 1, 0);
    // With no frames the file ends in the bare data header, 4 bytes of name and 4 of size; cutting
    // 8 bytes removes the chunk altogether.
    noData.resize(noData.size() - 8);
    // The right Ogg signature with only zeros after it, so the file passes a check of the first
    // bytes and must fail in decoding.
    std::vector<unsigned char> oggJunk = {'O', 'g', 'g', 'S'};
    oggJunk.resize(80, 0);
    Resources::SetRoot(TempDir());
    Write("bad.wav", bad);
    Write("nodata.wav", noData);
    Write("junk.ogg", oggJunk);
    Write("empty.wav", {});
    // "missing" is never written, so a file that is not there must be reported like a broken one.
    for (const char* name : {"bad", "nodata", "junk", "empty", "missing"}) {
        size_t before = logs.size();
        EXPECT_EQ(Resources::Get().Load<AudioClip>(name), nullptr) << name;
        // Exactly one new line for each failure. The assert also stops the test before back() is
        // called on a log that may be empty.
        ASSERT_EQ(logs.size(), before + 1) << name;
        EXPECT_EQ(logs.back().first, LogLevel::Error);
        EXPECT_NE(logs.back().second.find(name), std::string::npos) << logs.back().second;
    }
}

// Every sound that ships loads, is mono 22 kHz, and the set stays small.
TEST_F(AudioClipTest, ShippedSoundsLoad) {
    Resources::SetRoot(AssetsDir());
    uintmax_t total = 0;
    int count = 0;
    for (auto& e : std::filesystem::directory_iterator(AssetsDir() + "/audio")) {
        if (e.path().extension() != ".ogg") continue;
        // Resource names are relative to the root and carry no extension: audio/coin.ogg is loaded
        // as "audio/coin".
        std::string path = "audio/" + e.path().stem().string();
        AudioClip* clip = Resources::Get().Load<AudioClip>(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_EQ(clip->frequency(), 22050) << path;
        EXPECT_EQ(clip->channels(), 1) << path;
        EXPECT_GT(clip->length(), 0.02f) << path;
        total += e.file_size();
        ++count;
    }
    EXPECT_LT(total, 1500u * 1024u);
    // The loop above sees only files that exist, so a sound that was deleted or renamed shows up
    // here.
    for (const char* need : {"coin", "key", "checkpoint", "click", "rolling", "fall", "hit",
                             "boost", "win", "chest", "gift", "music"})
        EXPECT_NE(Resources::Get().Load<AudioClip>(std::string("audio/") + need), nullptr) << need;
    EXPECT_NEAR(Resources::Get().Load<AudioClip>("audio/music")->length(), 8.f, 0.01f);
}

}  // namespace
