/*
 * Checks MusicManager: volumes in decibels, a first instance that persists, effects spread over
 * several sources, looped shots, random picks and delayed music. Each test gets five sources and a
 * mixer, creates the manager and steps a frame, which loads the stored volumes into the mixer.
 * Calls are then judged by the null backend's voices, the sources and the mixer. Volumes pass
 * through PlayerPrefs and static events, which outlast a single manager, so test handlers are
 * removed again. Music starts 0.5 s after the call, so timing tests step past that delay.
 */
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "framework/audio/MusicController.h"
#include "framework/audio/MusicManager.h"
#include "platform/core/Random.h"
#include "platform/data/Resources.h"
#include "platform/storage/PlayerPrefs.h"

namespace audio_test {

using Src = MusicManager::SourceAudio;

class MusicManagerTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        mixer = Mixer("MusicManagerMixer");
        effect = Source("Effect", mixer, "SFX");
        music = Source("Music", mixer, "Music");
        shot = Source("Shot", mixer, "SFX");
        coin = Source("Coin", mixer, "SFX");
        laze = Source("Laze", mixer, "SFX");
    }
    MusicManager* Manager(const std::string& name = "MusicManager", bool start = true) {
        auto* m = eng().CreateGameObject(name)->AddComponent<MusicManager>();
        m->mixer = mixer;
        m->effectSource = effect;
        m->musicSource = music;
        m->shotSource = shot;
        m->coinSource = coin;
        m->shotLazeSource = laze;
        if (start) Step();
        return m;
    }
    // Voices the backend has started so far.
    int64_t Starts() { return out().playCount; }

    AudioMixer* mixer = nullptr;
    AudioSource *effect = nullptr, *music = nullptr, *shot = nullptr, *coin = nullptr,
                *laze = nullptr;
};

// ---- Volumes and lifetime

TEST_F(MusicManagerTest, AbsentVolumesBecomeZeroDecibelsInTheMixerAndTheStore) {
    // Starts away from 0 dB, so the zeros below must have been written by the manager and are not
    // the mixer's starting level.
    for (const char* p : {"MasterVolume", "MusicVolume", "SoundVolume"})
        mixer->SetFloat(p, -20.f);
    std::vector<std::string> order;
    int a = MusicManager::OnChangeMasterVolume.Add([&](float) { order.push_back("master"); });
    int b = MusicManager::OnChangeMusicVolume.Add([&](float) { order.push_back("music"); });
    int c = MusicManager::OnChangeSoundVolume.Add([&](float) { order.push_back("sound"); });
    Manager();
    EXPECT_EQ(order, (std::vector<std::string>{"master", "sound", "music"}));
    for (const char* p : {"MasterVolume", "MusicVolume", "SoundVolume"})
        EXPECT_EQ(Db(mixer, p), 0.f) << p;
    for (const char* k : {"MASTER_KEY", "MUSIC_KEY", "SOUND_KEY"}) {
        EXPECT_TRUE(PlayerPrefs::HasKey(k)) << k;
        // The default of 5 tells a stored 0 from a missing key.
        EXPECT_EQ(PlayerPrefs::GetFloat(k, 5.f), 0.f) << k;
    }
    MusicManager::OnChangeMasterVolume.Remove(a);
    MusicManager::OnChangeMusicVolume.Remove(b);
    MusicManager::OnChangeSoundVolume.Remove(c);
}

TEST_F(MusicManagerTest, VolumesAreDecibelsPassedToTheMixerUnchanged) {
    PlayerPrefs::SetFloat("MUSIC_KEY", -30.f);
    Manager();
    EXPECT_EQ(Db(mixer, "MusicVolume"), -30.f);
    MusicManager::SoundVolume(-12.5f);
    MusicManager::MasterVolume(-3.f);
    // No conversion is made, so exact equality holds; MusicController by contrast takes 0..1 and
    // maps it to decibels.
    EXPECT_EQ(Db(mixer, "SoundVolume"), -12.5f);
    EXPECT_EQ(Db(mixer, "MasterVolume"), -3.f);
    EXPECT_EQ(MusicManager::SoundVolume(), -12.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("MASTER_KEY"), -3.f);
    EXPECT_EQ(MusicManager::MIN_VALUE, -80.f);
    EXPECT_EQ(MusicManager::MAX_VALUE, 0.f);
}

TEST_F(MusicManagerTest, FirstOneSurvivesSceneLoadsAndASecondDestroysItself) {
    MusicManager* first = Manager("First");
    EXPECT_EQ(MusicManager::Instance(), first);
    // Creation alone moves the manager to the scene that is kept, whereas a MusicController stays
    // in its own until Instance finds it.
    EXPECT_EQ(first->gameObject()->scene(), eng().dontDestroyScene());
    Ref<GameObject> second = eng().CreateGameObject("Second");
    second->AddComponent<MusicManager>()->mixer = mixer;
    Step(2);
    EXPECT_FALSE(second);
    EXPECT_EQ(MusicManager::Instance(), first);
    // The duplicate must not stay subscribed, or one volume change would be handled twice.
    EXPECT_EQ(MusicManager::OnChangeMusicVolume.Count(), 1u);

    eng().DestroyImmediate(first->gameObject());
    EXPECT_TRUE(MusicManager::OnChangeMasterVolume.Empty());
    EXPECT_TRUE(MusicManager::OnChangeMusicVolume.Empty());
    EXPECT_TRUE(MusicManager::OnChangeSoundVolume.Empty());
    EXPECT_EQ(MusicManager::Instance(), nullptr);
}

// The player's mute lives in MusicController's mixer; MusicManager writes only its own.
TEST_F(MusicManagerTest, ItsOwnMixerLeavesThePlayersMuteAlone) {
    auto* gameMixer = Resources::Get().Load<AudioMixer>("audio/GameMixer");
    auto* ownMixer = Resources::Get().Load<AudioMixer>("audio/MusicManagerMixer");
    ASSERT_NE(gameMixer, nullptr);
    ASSERT_NE(ownMixer, nullptr);
    // The two must be separate objects: on a shared mixer the manager's 0 dB would overwrite the
    // player's -80.
    ASSERT_NE(gameMixer, ownMixer);

    auto* mc = eng().CreateGameObject("Audio")->AddComponent<MusicController>();
    mc->audioMixer = gameMixer;
    AudioSource* heard = Source("Heard", gameMixer, "Music");
    mc->musicSource = heard;
    PlayerPrefs::SetFloat("_musicVolume", 0.0001f);  // the settings panel's "off"
    // This call steps the first frame of both components, so the stored 0.0001 has to be in place
    // by now for MusicController to bring gameMixer to -80. The manager is still on the fixture's
    // mixer in that frame and gets ownMixer after it.
    MusicManager* mm = Manager();
    mm->mixer = ownMixer;
    mm->PlayMusic(Clip("song"));
    MusicManager::MusicVolume(0.f);
    EXPECT_EQ(Db(gameMixer, "MusicVolume"), -80.f);
    EXPECT_EQ(heard->OutputGain(), 0.f);
    EXPECT_EQ(Db(ownMixer, "MusicVolume"), 0.f);
}

// ---- One-shots and single plays

struct ManagerShotCase {
    const char* name;
    int source;
    float scale;
    int playsOn;  // index into {effect, music, shot, coin}; -1: nothing
    float gain;
};

class MusicManagerOneShotTest : public MusicManagerTest,
                                public ::testing::WithParamInterface<ManagerShotCase> {};

TEST_P(MusicManagerOneShotTest, PlaysOnTheSourceOfItsKind) {
    MusicManager* mm = Manager();
    const ManagerShotCase c = GetParam();
    AudioClip* clip = Clip("blip");
    mm->PlayOneShot(clip, static_cast<Src>(c.source), c.scale);
    // In the order playsOn counts. The fifth source is not in this list, but a voice on it would
    // show in the voice counts below.
    AudioSource* sources[] = {effect, music, shot, coin};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(AudioSystem::Get().IsPlaying(sources[i]), i == c.playsOn) << i;
    if (c.playsOn < 0) {
        EXPECT_EQ(PlayingCount(), 0);
        return;
    }
    ASSERT_EQ(Playing(clip).size(), 1u);
    EXPECT_NEAR(Playing(clip)[0], c.gain, 1e-5f);
}

// On the effect source a scale of 0 means full level and 0.5 gives gain 0.5. Music, shot and coin
// play at 1 whatever the scale, and 4 matches no source, so nothing starts.
INSTANTIATE_TEST_SUITE_P(Sources, MusicManagerOneShotTest,
                         ::testing::Values(ManagerShotCase{"EffectScaleZeroIsFull", 1, 0.f, 0, 1.f},
                                           ManagerShotCase{"EffectAtHalf", 1, 0.5f, 0, 0.5f},
                                           ManagerShotCase{"MusicIgnoresTheScale", 0, 0.5f, 1, 1.f},
                                           ManagerShotCase{"ShotIgnoresTheScale", 2, 0.3f, 2, 1.f},
                                           ManagerShotCase{"CoinIgnoresTheScale", 3, 0.3f, 3, 1.f},
                                           ManagerShotCase{"OtherValueIsIgnored", 4, 1.f, -1, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicManagerTest, ASecondCoinCutsTheFirstOff) {
    MusicManager* mm = Manager();
    AudioClip* a = Clip("coin a");
    AudioClip* b = Clip("coin b");
    mm->PlayOneShot(a, Src::Coin, 1.f);
    // Three frames, far short of the default 2 s of the clip, so the first coin is still sounding
    // when it is replaced.
    Seconds(0.05f);
    mm->PlayOneShot(b, Src::Coin, 1.f);
    EXPECT_TRUE(Playing(a).empty());
    EXPECT_EQ(Playing(b).size(), 1u);
    EXPECT_EQ(coin->clip.get(), b);
}

TEST_F(MusicManagerTest, MissingClipsAndSourcesPlayNothing) {
    MusicManager* mm = Manager();
    mm->PlayOneShot(nullptr, Src::Effect, 1.f);
    mm->PlaySingle(nullptr, Src::Music);
    mm->PlaySingleOnShotSource(nullptr);
    mm->PlayLoopOnShotSource(nullptr, 0);
    mm->PlayMusic(nullptr);
    // Up to here the clips were missing; below there is a clip but no source to play it.
    mm->effectSource = nullptr;
    mm->musicSource = nullptr;
    mm->shotSource = nullptr;
    mm->coinSource = nullptr;
    mm->shotLazeSource = nullptr;
    AudioClip* clip = Clip("x");
    for (int s = 0; s < 4; ++s) {
        mm->PlayOneShot(clip, static_cast<Src>(s), 1.f);
        mm->PlaySingle(clip, static_cast<Src>(s));
    }
    mm->PlaySingleOnShotSource(clip);
    mm->PlayLoopOnShotSource(clip, 1);
    mm->StopLoopOnShotSource(0);
    mm->RandomizeSfx({clip});
    mm->PlayMusic(clip);
    mm->PauseMusic();
    mm->UnPauseMusic();
    // Longer than the music delay, so a start left pending by PlayMusic would be heard.
    Seconds(1.f);
    EXPECT_FALSE(mm->IsMusicPlaying());
    EXPECT_EQ(PlayingCount(), 0);
}

TEST_F(MusicManagerTest, PlaySingleReplacesTheClipOfThatSource) {
    MusicManager* mm = Manager();
    AudioClip* a = Clip("a");
    mm->PlaySingle(a, Src::Shot);
    EXPECT_EQ(shot->clip.get(), a);
    EXPECT_TRUE(shot->isPlaying());
    AudioClip* b = Clip("b");
    mm->PlaySingleOnShotSource(b);
    EXPECT_EQ(shot->clip.get(), b);
    EXPECT_TRUE(Playing(a).empty());
    // 9 matches no source. Playing a again would give it a voice, as b had replaced it.
    mm->PlaySingle(a, static_cast<Src>(9));
    EXPECT_EQ(Playing(a).size(), 0u);
}

struct LoopCase {
    int type;
    int source;  // 0 shot, 1 laze, -1 none
};

class MusicManagerLoopTest : public MusicManagerTest,
                             public ::testing::WithParamInterface<LoopCase> {};

TEST_P(MusicManagerLoopTest, LoopsOnTheShotSourceOfTheTypeUntilStopped) {
    MusicManager* mm = Manager();
    const LoopCase c = GetParam();
    AudioClip* clip = Clip("laser", 0.2f);
    mm->PlayLoopOnShotSource(clip, c.type);
    Seconds(1.f);  // well past the clip's end
    AudioSource* target = c.source == 0 ? shot : c.source == 1 ? laze : nullptr;
    for (AudioSource* s : {shot, laze}) {
        // The clip lasts 0.2 s and 1 s has passed, so a source that still plays must be looping.
        // With no target both sources have to be silent, since neither equals null.
        EXPECT_EQ(s->isPlaying(), s == target);
        EXPECT_EQ(s->loop, s == target);
    }
    mm->StopLoopOnShotSource(c.type);
    EXPECT_EQ(PlayingCount(), 0);
    // The flag has to be cleared as well, or the next clip played on that source would repeat.
    EXPECT_FALSE(shot->loop || laze->loop);
}

INSTANTIATE_TEST_SUITE_P(Types, MusicManagerLoopTest,
                         ::testing::Values(LoopCase{0, 0}, LoopCase{1, 1}, LoopCase{2, -1},
                                           LoopCase{-1, -1}));

TEST_F(MusicManagerTest, StopLoopOfAnotherTypeLeavesTheLoopsRunning) {
    MusicManager* mm = Manager();
    mm->PlayLoopOnShotSource(Clip("a"), 0);
    mm->PlayLoopOnShotSource(Clip("b"), 1);
    mm->StopLoopOnShotSource(2);
    EXPECT_TRUE(shot->isPlaying() && laze->isPlaying());
    mm->StopLoopOnShotSource(1);
    EXPECT_TRUE(shot->isPlaying());
    EXPECT_FALSE(laze->isPlaying());
}

// ---- Random effects

TEST_F(MusicManagerTest, RandomizeSfxPicksAClipAndAPitchThatStaysForLaterEffects) {
    MusicManager* mm = Manager();
    mm->lowPitchRange = 0.9f;
    mm->highPitchRange = 1.1f;
    std::vector<Ref<AudioClip>> list = {Clip("a"), Clip("b"), Clip("c")};
    std::vector<int> seen(3, 0);
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // Fixed seeds make the draws repeatable. With three clips, 40 draws leave about 13 for
        // each, enough to see every one at least once.
        Random::InitState(seed);
        mm->RandomizeSfx(list);
        EXPECT_GE(effect->pitch, 0.9f);
        EXPECT_LE(effect->pitch, 1.1f);
        for (size_t i = 0; i < list.size(); ++i)
            if (effect->clip == list[i]) ++seen[i];
        EXPECT_TRUE(effect->isPlaying());
    }
    for (int n : seen)
        EXPECT_GT(n, 0);
    float pitch = effect->pitch;
    mm->PlayOneShot(Clip("later"), Src::Effect, 0.f);
    EXPECT_EQ(effect->pitch, pitch);

    mm->RandomizeSfx({});  // nothing to draw from
    EXPECT_EQ(effect->pitch, pitch);
}

// ---- Music

TEST_F(MusicManagerTest, TheSameMusicKeepsPlayingAndANewOneStartsAfterTheDelay) {
    MusicManager* mm = Manager();
    AudioClip* songA = Clip("song a", 10.f);
    AudioClip* songB = Clip("song b", 10.f);
    int64_t before = Starts();
    mm->PlayMusic(songA);
    EXPECT_TRUE(mm->IsMusicPlaying());  // waiting for its delay counts as playing
    // 27 frames, just short of the 0.5 s delay; the 6 frames below bring it to 33, or 0.55 s.
    Seconds(0.45f);
    EXPECT_EQ(Starts(), before);
    Seconds(0.1f);
    EXPECT_EQ(Playing(songA).size(), 1u);
    Seconds(1.f);
    float at = music->time();
    mm->PlayMusic(songA);
    // No frame has passed since at was read, so the exact match shows the clip was not rewound,
    // and the start count shows one start in total.
    EXPECT_EQ(music->time(), at);
    EXPECT_EQ(Starts(), before + 1);

    mm->PlayMusic(songB);
    // The old song stops at once but the new one waits, so neither sounds in between.
    EXPECT_TRUE(Playing(songA).empty());
    EXPECT_TRUE(Playing(songB).empty());
    Seconds(0.55f);
    EXPECT_EQ(Playing(songB).size(), 1u);
}

TEST_F(MusicManagerTest, PlayMusicWritesTheStoredVolumesButRandomizeMusicDoesNot) {
    MusicManager* mm = Manager();
    PlayerPrefs::SetFloat("MUSIC_KEY", -6.f);  // stored behind the events' back
    mixer->SetFloat("MasterVolume", -40.f);
    mm->RandomizeMusic({Clip("random")});
    // RandomizeMusic leaves both levels as they were: music at the 0 dB of the first frame and
    // master at -40. PlayMusic then copies the stored values, -6 for music and 0 for master.
    EXPECT_EQ(Db(mixer, "MusicVolume"), 0.f);
    EXPECT_EQ(Db(mixer, "MasterVolume"), -40.f);
    EXPECT_TRUE(mm->IsMusicPlaying());

    mm->PlayMusic(Clip("chosen"));
    EXPECT_EQ(Db(mixer, "MusicVolume"), -6.f);
    EXPECT_EQ(Db(mixer, "MasterVolume"), 0.f);
}

TEST_F(MusicManagerTest, RandomizeMusicSkipsTheCurrentClipAndEmptyLists) {
    MusicManager* mm = Manager();
    AudioClip* song = Clip("song", 10.f);
    mm->PlayMusic(song);
    Seconds(1.f);
    float at = music->time();
    // In turn the list holds just the current song, nothing, and a null clip. None may stop or
    // rewind what is playing.
    mm->RandomizeMusic({song});
    mm->RandomizeMusic({});
    mm->RandomizeMusic({nullptr});
    EXPECT_EQ(music->time(), at);
    EXPECT_TRUE(mm->IsMusicPlaying());
}

TEST_F(MusicManagerTest, StopPauseAndResume) {
    MusicManager* mm = Manager();
    AudioClip* song = Clip("song", 10.f);
    mm->PlayMusic(song);
    Seconds(1.f);
    mm->PauseMusic();
    EXPECT_FALSE(mm->IsMusicPlaying());
    mm->UnPauseMusic();
    EXPECT_TRUE(mm->IsMusicPlaying());
    mm->StopMusic();
    EXPECT_FALSE(mm->IsMusicPlaying());
    // Stopping forgets the current music, so the same clip starts again.
    mm->PlayMusic(song);
    // Had the current clip been kept, this call would have counted as the same music and been
    // skipped, leaving it silent.
    EXPECT_TRUE(mm->IsMusicPlaying());
}

}  // namespace audio_test
