/*
 * Checks how MusicController turns linear volumes into mixer decibels, saves them in PlayerPrefs,
 * holds its single instance and plays clips on two sources. A test wires a controller to the
 * fixture's mixer and sources and steps a frame, in which the stored volumes are applied. Results
 * are read back from the mixer, the preferences and the voices of the null backend. The volume
 * events and the instance are static, so they outlive a controller, and handlers added by a test
 * are removed at its end.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "framework/audio/MusicController.h"
#include "platform/storage/PlayerPrefs.h"

namespace audio_test {

class MusicControllerTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        mixer = Mixer("GameMixer");
        music = Source("Music", mixer, "Music");
        sfx = Source("SFX", mixer, "SFX");
    }
    // The usual set-up: one controller with both sources, past its first frame.
    MusicController* Controller(const std::string& name = "Audio", bool start = true) {
        GameObject* go = eng().CreateGameObject(name);
        auto* mc = go->AddComponent<MusicController>();
        mc->audioMixer = mixer;
        mc->musicSource = music;
        mc->soundEffectSource = sfx;
        // The fields are wired before this frame because the controller's first frame writes the
        // stored volumes to audioMixer. With start false the caller sees the state before that
        // frame.
        if (start) Step();
        return mc;
    }

    AudioMixer* mixer = nullptr;
    AudioSource* music = nullptr;
    AudioSource* sfx = nullptr;
};

// ---- Volumes

struct VolumeCase {
    float volume;
    float db;
};

class MusicControllerVolumeTest : public MusicControllerTest,
                                  public ::testing::WithParamInterface<VolumeCase> {};

// Out-of-range and non-numbers are held to 0.0001..1 before the dB mapping, so nothing reaches
// the mixer as -inf or NaN; the stored value is kept as given.
TEST_P(MusicControllerVolumeTest, SetsTheMixerInDecibelsAndStoresTheValueAsGiven) {
    MusicController* mc = Controller();
    const VolumeCase c = GetParam();
    mc->MusicVolume(c.volume);
    EXPECT_NEAR(Db(mixer, "MusicVolume"), c.db, 1e-3f);
    // NaN compares unequal to itself, so it needs isnan. The default of 1 makes a value that was
    // not stored show up as 1 instead of NaN.
    if (std::isnan(c.volume))
        EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("_musicVolume", 1.f)));
    else
        EXPECT_EQ(PlayerPrefs::GetFloat("_musicVolume", 1.f), c.volume);
    EXPECT_TRUE(std::isnan(mc->MusicVolume()) || mc->MusicVolume() == c.volume);
}

// The expected values follow 20 * log10(volume) after the clamp: 0.5 gives -6.0206, 0.1 gives -20
// and 0.0001 gives -80. 0.00001, 0 and -1 are raised to 0.0001 and land on -80 too, while 2 is
// lowered to 1 and gives 0. NaN counts as the lowest value.
INSTANTIATE_TEST_SUITE_P(
    Gains, MusicControllerVolumeTest,
    ::testing::Values(VolumeCase{1.f, 0.f}, VolumeCase{0.0001f, -80.f}, VolumeCase{0.1f, -20.f},
                      VolumeCase{0.5f, -6.0206f}, VolumeCase{0.f, -80.f}, VolumeCase{-1.f, -80.f},
                      VolumeCase{0.00001f, -80.f}, VolumeCase{2.f, 0.f},
                      VolumeCase{std::numeric_limits<float>::quiet_NaN(), -80.f}));

TEST_F(MusicControllerTest, EachVolumeHasItsOwnKeyParameterAndEvent) {
    MusicController* mc = Controller();
    std::vector<std::string> raised;
    // The handlers capture a local vector by reference and the events are static, so the ids are
    // kept to remove them before the vector goes away.
    int a = MusicController::OnMasterVolumeChange.Add(
        [&](float v) { raised.push_back("master " + std::to_string(v)); });
    int b = MusicController::OnMusicVolumeChange.Add(
        [&](float v) { raised.push_back("music " + std::to_string(v)); });
    int c = MusicController::OnSoundVolumeChange.Add(
        [&](float v) { raised.push_back("sound " + std::to_string(v)); });

    mc->MasterVolume(0.1f);
    mc->SoundVolume(0.0001f);
    EXPECT_NEAR(Db(mixer, "MasterVolume"), -20.f, 1e-3f);
    // Music was not set in this test; 0 dB comes from the first frame, where an absent key reads
    // as 1.
    EXPECT_NEAR(Db(mixer, "MusicVolume"), 0.f, 1e-3f);
    EXPECT_NEAR(Db(mixer, "SoundVolume"), -80.f, 1e-3f);
    EXPECT_EQ(PlayerPrefs::GetFloat("_masterVolume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("_soundVolume"), 0.0001f);
    EXPECT_EQ(raised, (std::vector<std::string>{"master " + std::to_string(0.1f),
                                                "sound " + std::to_string(0.0001f)}));
    // The player's "off" silences what plays through that group.
    EXPECT_EQ(sfx->OutputGain(), 0.f);
    EXPECT_GT(music->OutputGain(), 0.f);

    MusicController::OnMasterVolumeChange.Remove(a);
    MusicController::OnMusicVolumeChange.Remove(b);
    MusicController::OnSoundVolumeChange.Remove(c);
}

TEST_F(MusicControllerTest, FirstFrameStoresEachVolumeAgainInOrderAndAppliesIt) {
    PlayerPrefs::SetFloat("_musicVolume", 0.0001f);
    mixer->SetFloat("MasterVolume", -30.f);  // not what is stored: the start must rewrite it
    std::vector<std::string> order;
    int a = MusicController::OnMasterVolumeChange.Add([&](float) { order.push_back("master"); });
    int b = MusicController::OnMusicVolumeChange.Add([&](float) { order.push_back("music"); });
    int c = MusicController::OnSoundVolumeChange.Add([&](float) { order.push_back("sound"); });

    MusicController* mc = Controller("Audio", false);
    EXPECT_TRUE(order.empty());  // creation alone touches nothing
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"master", "music", "sound"}));
    EXPECT_NEAR(Db(mixer, "MasterVolume"), 0.f, 1e-3f);
    EXPECT_NEAR(Db(mixer, "MusicVolume"), -80.f, 1e-3f);
    EXPECT_NEAR(Db(mixer, "SoundVolume"), 0.f, 1e-3f);
    // Absent keys read as 1 and are now stored.
    EXPECT_TRUE(PlayerPrefs::HasKey("_masterVolume"));
    EXPECT_EQ(PlayerPrefs::GetFloat("_soundVolume"), 1.f);
    EXPECT_EQ(mc->MusicVolume(), 0.0001f);

    MusicController::OnMasterVolumeChange.Remove(a);
    MusicController::OnMusicVolumeChange.Remove(b);
    MusicController::OnSoundVolumeChange.Remove(c);
}

TEST_F(MusicControllerTest, DestroyedControllerLeavesTheEventsAndStopsFollowingThem) {
    MusicController* mc = Controller();
    // The one handler is the controller's own. If it stayed in the static event after the object
    // is destroyed, a later volume change would call into a dead controller.
    EXPECT_EQ(MusicController::OnMusicVolumeChange.Count(), 1u);
    eng().DestroyImmediate(mc->gameObject());
    EXPECT_TRUE(MusicController::OnMasterVolumeChange.Empty());
    EXPECT_TRUE(MusicController::OnMusicVolumeChange.Empty());
    EXPECT_TRUE(MusicController::OnSoundVolumeChange.Empty());
    EXPECT_EQ(MusicController::Instance(), nullptr);
}

TEST_F(MusicControllerTest, NoMixerStoresVolumesWithoutComplaint) {
    MusicController* mc = Controller();
    mc->audioMixer = nullptr;
    mc->MusicVolume(0.5f);
    EXPECT_EQ(mc->MusicVolume(), 0.5f);
    // Still the 0 dB of the first frame, when the mixer was set. A write would have left about
    // -6.02.
    EXPECT_NEAR(Db(mixer, "MusicVolume"), 0.f, 1e-3f);
}

// ---- The instance

TEST_F(MusicControllerTest, CreationHoldsTheInstanceButKeepsItInItsScene) {
    EXPECT_EQ(MusicController::Instance(), nullptr);  // none in the scene: none, quietly
    MusicController* mc = Controller();
    EXPECT_EQ(MusicController::Instance(), mc);
    EXPECT_NE(mc->gameObject()->scene(), eng().dontDestroyScene());
}

TEST_F(MusicControllerTest, InstanceFoundInTheSceneSurvivesSceneLoads) {
    // A neighbour reaching Instance in its own Awake, before the controller's creation ran.
    struct Caller : Component {
        MusicController* seen = nullptr;
        void Awake() override { seen = MusicController::Instance(); }
    };
    // Created detached, so Awake waits until PlaceInScene and both components are there when it
    // runs. Caller is added first so that it is the first to ask for the instance.
    GameObject* root = eng().CreateGameObject("Audio", true);
    auto* caller = root->AddComponent<Caller>();
    auto* mc = root->AddComponent<MusicController>();
    eng().PlaceInScene(root, eng().activeScene());
    EXPECT_EQ(caller->seen, mc);
    EXPECT_EQ(MusicController::Instance(), mc);
    EXPECT_EQ(root->scene(), eng().dontDestroyScene());
}

TEST_F(MusicControllerTest, SecondControllerDestroysItsOwnObjectAndPlaysNothing) {
    MusicController* first = Controller("First");
    // A Ref turns false once its object is destroyed; a raw pointer could not be tested after
    // that.
    Ref<GameObject> second = eng().CreateGameObject("Second");
    auto* dup = second->AddComponent<MusicController>();
    dup->audioMixer = mixer;
    dup->musicSource = music;
    dup->soundEffectSource = sfx;
    Step(2);
    EXPECT_FALSE(second);
    EXPECT_EQ(MusicController::Instance(), first);
    // Only the first follows the volume events.
    EXPECT_EQ(MusicController::OnSoundVolumeChange.Count(), 1u);
}

TEST_F(MusicControllerTest, ANewControllerTakesOverOnceTheHeldOneIsGone) {
    MusicController* first = Controller("First");
    // Destroyed at once and not at the end of a frame, so the next controller does not meet a live
    // instance and remove itself as a duplicate.
    eng().DestroyImmediate(first->gameObject());
    MusicController* next = Controller("Next");
    EXPECT_EQ(MusicController::Instance(), next);
}

// ---- Playing

struct OneShotCase {
    const char* name;
    int source;
    float scale;
    float sfxGain;    // -1: nothing on that source
    float musicGain;  // -1: nothing on that source
};

class MusicControllerOneShotTest : public MusicControllerTest,
                                   public ::testing::WithParamInterface<OneShotCase> {};

TEST_P(MusicControllerOneShotTest, PlaysOnTheChosenSource) {
    MusicController* mc = Controller();
    const OneShotCase c = GetParam();
    AudioClip* clip = Clip("blip");
    // Each source has a clip of its own, so playing that instead of the clip passed in would show
    // as a missing gain for clip.
    sfx->clip = Clip("sfx main");
    music->clip = Clip("music main");
    mc->PlayOneShot(clip, static_cast<SourceAudio>(c.source), c.scale);
    std::vector<float> gains = Playing(clip);
    std::vector<float> expected;
    // At most one of the two is set in these cases, so the size check below also catches a second
    // voice.
    if (c.sfxGain >= 0.f) expected.push_back(c.sfxGain);
    if (c.musicGain >= 0.f) expected.push_back(c.musicGain);
    ASSERT_EQ(gains.size(), expected.size());
    for (size_t i = 0; i < gains.size(); ++i)
        EXPECT_NEAR(gains[i], expected[i], 1e-5f);
    EXPECT_EQ(AudioSystem::Get().IsPlaying(sfx), c.sfxGain >= 0.f);
    EXPECT_EQ(AudioSystem::Get().IsPlaying(music), c.musicGain >= 0.f);
}

// A scale of 0.5 on source 1 gives gain 0.5, while 0.3 on source 0 still gives 1. The values 2 and
// -1 match neither source and must start nothing.
INSTANTIATE_TEST_SUITE_P(Sources, MusicControllerOneShotTest,
                         ::testing::Values(OneShotCase{"SfxAtItsScale", 1, 0.5f, 0.5f, -1.f},
                                           OneShotCase{"SfxFull", 1, 1.f, 1.f, -1.f},
                                           OneShotCase{"MusicIgnoresTheScale", 0, 0.3f, -1.f, 1.f},
                                           OneShotCase{"OtherValueIsIgnored", 2, 1.f, -1.f, -1.f},
                                           OneShotCase{"NegativeValueIsIgnored", -1, 1.f, -1.f,
                                                       -1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicControllerTest, MissingClipOrSourcesPlayNothing) {
    MusicController* mc = Controller();
    mc->PlayOneShot(nullptr, SourceAudio::SFX, 1.f);
    mc->PlaySingle(nullptr, SourceAudio::Music);
    // The first two calls lacked a clip while the sources were present; from here the clips exist
    // and the sources are missing.
    mc->soundEffectSource = nullptr;
    mc->musicSource = nullptr;
    mc->PlayOneShot(Clip("blip"), SourceAudio::SFX, 1.f);
    mc->PlaySingle(Clip("song"), SourceAudio::Music);
    EXPECT_EQ(PlayingCount(), 0);
}

TEST_F(MusicControllerTest, PlaySingleReplacesTheSourcesClip) {
    MusicController* mc = Controller();
    AudioClip* a = Clip("a");
    AudioClip* b = Clip("b");
    mc->PlaySingle(a, SourceAudio::Music);
    mc->PlaySingle(b, SourceAudio::Music);
    EXPECT_EQ(music->clip.get(), b);
    EXPECT_TRUE(Playing(a).empty());
    EXPECT_EQ(Playing(b).size(), 1u);
    mc->PlaySingle(a, SourceAudio::SFX);
    EXPECT_EQ(sfx->clip.get(), a);
    mc->PlaySingle(b, static_cast<SourceAudio>(5));
    EXPECT_EQ(sfx->clip.get(), a);
    // One voice per source: b on music from the second call and a on effects. The value 5 added
    // none.
    EXPECT_EQ(PlayingCount(), 2);
}

}  // namespace audio_test
