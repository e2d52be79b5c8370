/*
 * Checks how decibel settings become the linear gain of a voice. Exposed parameters set the level
 * of a group, a group's gain is multiplied by that of its parent, and playing sources pick up the
 * result when a frame runs. The first cases use the mixer alone; the later ones add the engine to
 * see warnings and what reaches the null backend. Bad names, values and layouts must leave a mixer
 * that still gives usable gains.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct DbCase {
    float db;
    float gain;
};

class DbToGainTest : public ::testing::TestWithParam<DbCase> {};

TEST_P(DbToGainTest, MapsDecibelsToLinearGain) {
    // The gain is 10^(dB / 20), so -20 dB gives 0.1. It is 0 at -80 dB and below and for NaN, and
    // stops at 10 on the loud side: 40 dB would otherwise be 100. For -79.9 dB a result of 0
    // misses the expected 1.0116e-4 by slightly more than the tolerance, so the row does tell a
    // faint sound from silence.
    EXPECT_NEAR(AudioMixer::DbToGain(GetParam().db), GetParam().gain, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DbToGainTest,
    ::testing::Values(DbCase{0.f, 1.f}, DbCase{-6.0206f, 0.5f}, DbCase{-20.f, 0.1f},
                      DbCase{-79.9f, 1.0116e-4f},  // just above the floor is still audible
                      DbCase{-80.f, 0.f}, DbCase{-200.f, 0.f},
                      DbCase{-std::numeric_limits<float>::infinity(), 0.f},
                      DbCase{std::numeric_limits<float>::quiet_NaN(), 0.f}, DbCase{20.f, 10.f},
                      DbCase{40.f, 10.f}));

// The settings write 1 for on and 0.0001 for off; the game sets 20·log10(v).
TEST(AudioMixerTest, SettingsVolumesLandOnZeroAndMinusEighty) {
    // A new mixer already has the groups Master, Music and SFX. The parameter for SFX is called
    // "SoundVolume", so parameter and group names do not always match.
    AudioMixer m;
    ASSERT_TRUE(m.SetFloat("MusicVolume", 20.f * std::log10(0.0001f)));
    float db = 0.f;
    ASSERT_TRUE(m.GetFloat("MusicVolume", db));
    EXPECT_NEAR(db, -80.f, 1e-3f);
    // Compared exactly: off has to be true silence, not the 0.0001 that the plain formula gives at
    // -80 dB.
    EXPECT_EQ(m.GroupGain(m.FindGroup("Music")), 0.f);
    // log10(0) is -inf: clamped to the floor, never NaN.
    ASSERT_TRUE(m.SetFloat("SoundVolume", 20.f * std::log10(0.f)));
    ASSERT_TRUE(m.GetFloat("SoundVolume", db));
    EXPECT_EQ(db, AudioMixer::MIN_DB);
    ASSERT_TRUE(m.SetFloat("SoundVolume", 20.f * std::log10(1.f)));
    EXPECT_FLOAT_EQ(m.GroupGain(m.FindGroup("SFX")), 1.f);
}

TEST(AudioMixerTest, MasterMultipliesIntoItsChildrenOnly) {
    AudioMixer m;
    m.SetFloat("MasterVolume", -6.0206f);
    m.SetFloat("MusicVolume", -6.0206f);
    EXPECT_NEAR(m.GroupGain(m.FindGroup("Master")), 0.5f, 1e-4f);
    // Half from Music times half from Master. SFX below has only Master's half, as Music is its
    // sibling.
    EXPECT_NEAR(m.GroupGain(m.FindGroup("Music")), 0.25f, 1e-4f);
    EXPECT_NEAR(m.GroupGain(m.FindGroup("SFX")), 0.5f, 1e-4f);
    m.SetFloat("MasterVolume", -80.f);
    EXPECT_EQ(m.GroupGain(m.FindGroup("SFX")), 0.f);
    // Clearing drops the value that was set, and Master returns to its authored 0 dB.
    ASSERT_TRUE(m.ClearFloat("MasterVolume"));
    EXPECT_NEAR(m.GroupGain(m.FindGroup("SFX")), 1.f, 1e-6f);
}

class AudioMixerLogTest : public EngineFixture {};

TEST_F(AudioMixerLogTest, BadNamesAndValuesAreRefusedWithAWarning) {
    AudioMixer m;
    m.SetName("Main");
    // A marker value: a failed GetFloat must leave the caller's variable alone.
    float db = 7.f;
    EXPECT_FALSE(m.SetFloat("Volume", -10.f));
    EXPECT_TRUE(Logged(LogLevel::Warning, "'Volume'"));
    EXPECT_FALSE(m.GetFloat("Volume", db));
    EXPECT_EQ(db, 7.f);
    m.SetFloat("MusicVolume", -12.f);
    EXPECT_FALSE(m.SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN()));
    m.GetFloat("MusicVolume", db);
    EXPECT_EQ(db, -12.f);  // the last good value stays
}

TEST_F(AudioMixerLogTest, AuthoredLayoutWithBrokenLinksStillWorks) {
    AudioMixer m;
    // Each entry is name, parent and authored level. Voice has a parent that does not exist, and A
    // and B are each other's parent.
    m.groups = {
        {"Master", "", 0.f}, {"Voice", "Nowhere", -6.0206f}, {"A", "B", 0.f}, {"B", "A", 0.f}};
    m.exposedParameters = {{"VoiceVolume", "Voice"}, {"Lost", "Gone"}};
    EXPECT_NEAR(m.GroupGain(m.FindGroup("Voice")), 0.5f, 1e-4f);  // treated as a root
    EXPECT_TRUE(Logged(LogLevel::Warning, "unknown parent 'Nowhere'"));
    // A has not been asked for yet, so the first use must already have checked the whole layout,
    // not just the chain of Voice.
    EXPECT_TRUE(Logged(LogLevel::Warning, "cycle"));
    EXPECT_FLOAT_EQ(m.GroupGain(m.FindGroup("A")), 1.f);  // no endless walk
    EXPECT_FALSE(m.SetFloat("Lost", 0.f));
    // A set value replaces the authored -6.0206 dB instead of adding to it.
    EXPECT_TRUE(m.SetFloat("VoiceVolume", -80.f));
    EXPECT_EQ(m.GroupGain(m.FindGroup("Voice")), 0.f);
}

// What the mixer says must reach the output of the voices already playing.
TEST_F(AudioMixerLogTest, GroupLevelsReachPlayingVoices) {
    auto clip = AudioClip::Create("loop", 1.f);
    AudioMixer mixer;
    auto* go = eng().CreateGameObject("Music");
    auto* music = go->AddComponent<AudioSource>();
    auto* sfx = go->AddComponent<AudioSource>();
    music->SetOutputAudioMixerGroup(&mixer, "Music");
    sfx->SetOutputAudioMixerGroup(&mixer, "SFX");
    music->clip = clip.get();
    music->loop = true;
    music->volume = 0.5f;
    music->Play();
    sfx->PlayOneShot(clip.get(), 0.5f);
    // Voices are numbered in the order they started: music is 0, the one-shot is 1. The cast is
    // valid only while the null backend is in use.
    auto& out = static_cast<NullAudioBackend&>(AudioSystem::Get().backend());
    // The two halves come from different places, the source's volume for music and the scale
    // passed to PlayOneShot for the other.
    EXPECT_NEAR(out.Voice(0).gain, 0.5f, 1e-5f);
    EXPECT_NEAR(out.Voice(1).gain, 0.5f, 1e-5f);

    mixer.SetFloat("MusicVolume", -6.0206f);
    // A mixer change reaches a playing voice when a frame runs, so the gains are read after a
    // Step. The 1 s one-shot easily outlasts both.
    Step();
    EXPECT_NEAR(out.Voice(0).gain, 0.25f, 1e-4f);
    EXPECT_NEAR(out.Voice(1).gain, 0.5f, 1e-4f);

    mixer.SetFloat("MasterVolume", -80.f);
    Step();
    EXPECT_EQ(out.Voice(0).gain, 0.f);
    EXPECT_EQ(out.Voice(1).gain, 0.f);
    EXPECT_TRUE(music->isPlaying());  // silent is not stopped
}

TEST_F(AudioMixerLogTest, UnknownOutputGroupFallsBackToMaster) {
    AudioMixer mixer;
    auto* src = eng().CreateGameObject("S")->AddComponent<AudioSource>();
    src->SetOutputAudioMixerGroup(&mixer, "Ambience");
    EXPECT_TRUE(Logged(LogLevel::Warning, "no group 'Ambience'"));
    ASSERT_NE(src->outputAudioMixerGroup(), nullptr);
    EXPECT_EQ(src->outputAudioMixerGroup()->name, "Master");
}

}  // namespace
