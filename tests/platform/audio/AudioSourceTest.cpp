/*
 * Checks how a source starts, holds, layers and ends its voices, using a backend that only records
 * what it is told. The source has one main voice, run by Play, Pause and UnPause, and any number
 * of one-shots up to the limit of the shared voice table. Tests act on the source, step frames to
 * let time pass, and then compare three views: the source, the count in AudioSystem and the
 * backend's record. Voices are numbered from 0 in the order they start.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A one-second clip on a source that does not play by itself, stepped at 60 frames a second.
class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        clip = AudioClip::Create("tone", 1.f);
        shot = AudioClip::Create("blip", 0.25f);
        go = eng().CreateGameObject("Speaker");
        src = go->AddComponent<AudioSource>();
        // Off, so that no voice exists until a test starts one and the voice numbers are known.
        src->playOnAwake = false;
        src->clip = clip.get();
    }
    NullAudioBackend& out() { return static_cast<NullAudioBackend&>(AudioSystem::Get().backend()); }
    // Rounds to the nearest frame, so 0.45 s is 27 frames even if the float product falls just
    // short of 27.
    void Seconds(float s) { Step(static_cast<int>(s * 60.f + 0.5f)); }

    // Owned by the fixture and destroyed after TearDown, so the clips outlast the sources that
    // point at them. The two pointers below belong to the engine.
    std::unique_ptr<AudioClip> clip, shot;
    GameObject* go = nullptr;
    AudioSource* src = nullptr;
};

TEST_F(AudioSourceTest, PlayRunsToTheClipsEndUnlessLooping) {
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    Seconds(0.5f);
    EXPECT_NEAR(src->time(), 0.5f, 0.02f);
    // 1.05 s in all, just past the end of the 1 s clip. The voice must leave the table and stop in
    // the backend too.
    Seconds(0.55f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(AudioSystem::Get().ActiveVoiceCount(), 0);
    EXPECT_FALSE(out().Voice(0).playing);

    src->loop = true;
    src->Play();
    Seconds(2.5f);
    EXPECT_TRUE(src->isPlaying());
    // 2.5 s into a looping 1 s clip is the middle of the third round.
    EXPECT_NEAR(src->time(), 0.5f, 0.02f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    src->Play();
    Seconds(0.25f);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(out().Voice(0).paused);
    Seconds(2.f);  // longer than the clip: a paused voice must not run out
    EXPECT_NEAR(src->time(), 0.25f, 0.02f);
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FALSE(out().Voice(0).paused);
    Seconds(0.5f);
    EXPECT_NEAR(src->time(), 0.75f, 0.02f);
    Seconds(0.3f);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndStopEndsEverything) {
    src->Play();
    Seconds(0.5f);
    src->Pause();
    src->Play();  // a paused source restarts from the top, playing
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.f);
    // Play reuses the main voice instead of adding a second one.
    EXPECT_EQ(AudioSystem::Get().ActiveVoiceCount(), 1);

    src->PlayOneShot(shot.get());
    // Stop also ends the one-shots, unlike Play, which leaves them running.
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(AudioSystem::Get().ActiveVoiceCount(), 0);
    src->UnPause();  // nothing to resume
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheMainVoice) {
    src->volume = 0.8f;
    src->Play();
    src->PlayOneShot(shot.get(), 0.5f);
    src->PlayOneShot(shot.get(), 0.5f);
    EXPECT_EQ(AudioSystem::Get().ActiveVoiceCount(), 3);
    // Voice 1 is the first one-shot: source volume 0.8 times its scale of 0.5.
    EXPECT_NEAR(out().Voice(1).gain, 0.4f, 1e-5f);
    src->Play();  // restarting the clip does not cut the one-shots
    EXPECT_EQ(AudioSystem::Get().ActiveVoiceCount(), 3);
    // Longer than the 0.25 s blips and shorter than the clip, so only the main voice is left.
    Seconds(0.3f);
    EXPECT_EQ(AudioSystem::Get().ActiveVoiceCount(), 1);

    src->Stop();
    src->PlayOneShot(shot.get());  // a one-shot alone counts as playing
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.f);  // but it is not the main voice
    src->loop = true;
    src->PlayOneShot(shot.get());  // one-shots never loop
    Seconds(0.3f);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, PlayDelayedStartsLaterAndCountsAsPlaying) {
    src->PlayDelayed(0.5f);
    EXPECT_TRUE(src->isPlaying());
    // playCount rises when the backend really starts a voice, so it stays at 0 while the source
    // already says it is playing.
    EXPECT_EQ(out().playCount, 0);
    Seconds(0.45f);
    EXPECT_EQ(out().playCount, 0);
    Seconds(0.1f);
    EXPECT_EQ(out().playCount, 1);
    // 0.55 s have passed and the first 0.5 s were the delay, which leaves 0.05 s of sound.
    EXPECT_NEAR(src->time(), 0.05f, 0.02f);

    // A new delayed play replaces the waiting one rather than adding to it.
    src->PlayDelayed(0.5f);
    src->PlayDelayed(0.5f);
    EXPECT_EQ(AudioSystem::Get().ActiveVoiceCount(), 1);
    src->Pause();
    Seconds(1.f);  // the delay holds while paused
    EXPECT_EQ(out().playCount, 1);
    src->UnPause();
    Seconds(0.55f);
    // One more start, not two: the first of the two waiting plays was dropped.
    EXPECT_EQ(out().playCount, 2);
}

TEST_F(AudioSourceTest, SoundRunsInRealTime) {
    Time::SetTimeScale(0.f);
    src->Play();
    Seconds(1.1f);
    EXPECT_FALSE(src->isPlaying());
    // The scale is global and goes back to 1 here.
    Time::SetTimeScale(1.f);
}

TEST_F(AudioSourceTest, PitchChangesTheRateAndBadValuesAreSafe) {
    src->pitch = 2.f;
    src->Play();
    // At double pitch the 1 s clip lasts 0.5 s.
    Seconds(0.55f);
    EXPECT_FALSE(src->isPlaying());
    src->pitch = -1.f;  // held, never running backwards past the start
    src->Play();
    Seconds(2.f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.f);
}

TEST_F(AudioSourceTest, MuteAndVolumeApplyWhilePlaying) {
    src->Play();
    src->mute = true;
    // Mute and volume are plain fields, so a voice takes them up in the next frame.
    Step();
    EXPECT_EQ(out().Voice(0).gain, 0.f);
    src->mute = false;
    src->volume = 7.f;  // clamped to 1
    Step();
    EXPECT_FLOAT_EQ(out().Voice(0).gain, 1.f);
    AudioListener::SetVolume(0.5f);
    Step();
    EXPECT_FLOAT_EQ(out().Voice(0).gain, 0.5f);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEveryVoice) {
    src->Play();
    AudioListener::SetPause(true);
    // No Step before this check: a listener pause has to reach the backend at once.
    EXPECT_TRUE(out().Voice(0).paused);
    // Twice the clip's length, so a voice that kept counting would have ended.
    Seconds(2.f);
    AudioListener::SetPause(false);
    EXPECT_FALSE(out().Voice(0).paused);
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsActivation) {
    auto* other = eng().CreateGameObject("Jingle");
    // Inactive first, so that the clip is in place when the source is first enabled; playOnAwake
    // is left at its default.
    other->SetActive(false);
    auto* s = other->AddComponent<AudioSource>();
    s->clip = clip.get();
    EXPECT_FALSE(s->isPlaying());
    other->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    other->SetActive(false);  // a disabled source stops
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(AudioSystem::Get().ActiveVoiceCount(), 0);
    other->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, MissingClipsPlayNothing) {
    src->clip = nullptr;
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    src->PlayOneShot(nullptr);
    EXPECT_TRUE(Logged(LogLevel::Warning, "PlayOneShot on 'Speaker'"));
    auto empty = AudioClip::Create("empty", 0.f);
    src->PlayOneShot(empty.get());
    EXPECT_FALSE(src->isPlaying());
    // A clip asset that went away reads as none.
    {
        // The clip is freed at the closing brace while the source's field is still set to it.
        auto gone = AudioClip::Create("gone", 1.f);
        src->clip = gone.get();
    }
    src->Play();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceFreesItsVoices) {
    // A looping voice never ends by itself, so a count of 0 can only come from the destruction.
    src->loop = true;
    src->Play();
    src->PlayOneShot(shot.get());
    DestroyImmediate(go);
    EXPECT_EQ(AudioSystem::Get().ActiveVoiceCount(), 0);
    Step(3);  // nothing may reach the dead source
}

TEST_F(AudioSourceTest, FullVoiceTableDropsTheOldestOneShotNotTheMusic) {
    src->loop = true;
    src->Play();
    // With the main voice this asks for 9 voices more than the table holds. The main voice is the
    // oldest of all, so dropping purely by age would end the music.
    for (int i = 0; i < AudioSystem::MAX_VOICES + 8; ++i)
        src->PlayOneShot(shot.get());
    EXPECT_EQ(AudioSystem::Get().ActiveVoiceCount(), AudioSystem::MAX_VOICES);
    Seconds(0.3f);
    EXPECT_TRUE(src->isPlaying());
    // The position shows that the main voice ran on without a break and was not restarted.
    EXPECT_NEAR(src->time(), 0.3f, 0.02f);
}

TEST_F(AudioSourceTest, NoSoundDeviceIsAWarningAndTheNullBackendStays) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // SDL takes its driver from this variable, so an unknown name makes opening fail even on a
    // machine that has a sound device.
    EXPECT_FALSE(AudioSystem::Get().OpenDevice());
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(Logged(LogLevel::Warning, "no sound device"));
    EXPECT_STREQ(AudioSystem::Get().backend().Name(), "null");
    // Playback logic has to keep working without a device, as the null backend still carries the
    // voices.
    src->Play();
    EXPECT_TRUE(src->isPlaying());
}

}  // namespace
