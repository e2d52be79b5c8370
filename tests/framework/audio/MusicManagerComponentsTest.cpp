/*
 * Checks the components that feed MusicManager: PlayMusic for scene music, PlayOnAwake and
 * PlaySoundOnClick for effects. Placed builds each one detached, fills its fields and puts it in
 * the active scene, so it wakes with everything set. The manager is found when a sound is due, so
 * several tests run without one first and expect silence. What played is read from the null
 * backend's voices.
 */
#include "AudioTestSupport.h"
#include "framework/audio/MusicManager.h"
#include "framework/audio/PlayMusic.h"
#include "framework/audio/PlayOnAwake.h"
#include "framework/audio/PlaySoundOnClick.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace audio_test {

class MusicManagerComponentsTest : public AudioFixture {
protected:
    MusicManager* Manager() {
        auto* m = eng().CreateGameObject("MusicManager")->AddComponent<MusicManager>();
        m->mixer = Mixer();
        effect = Source("Effect");
        music = Source("Music");
        // The sources go with the manager across scene loads.
        effect->transform()->SetParent(m->transform(), false);
        music->transform()->SetParent(m->transform(), false);
        m->effectSource = effect;
        m->musicSource = music;
        return m;
    }
    // A component built detached with its fields set, then placed, as a scene file loads it.
    template <class T, class Fill>
    T* Placed(const std::string& name, Fill fill, GameObject** made = nullptr) {
        GameObject* go = eng().CreateGameObject(name, true);
        auto* c = go->AddComponent<T>();
        // Runs before the placement, so a widget added here, such as a Button, is on the object
        // when the component wakes.
        fill(go, c);
        eng().PlaceInScene(go, eng().activeScene());
        if (made) *made = go;
        return c;
    }
    PlayMusic* SceneMusic(AudioClip* clip) {
        return Placed<PlayMusic>("Music", [&](GameObject*, PlayMusic* p) { p->musicClip = clip; });
    }

    AudioSource* effect = nullptr;
    AudioSource* music = nullptr;
};

TEST_F(MusicManagerComponentsTest, PlayMusicWithoutAManagerIsSkipped) {
    SceneMusic(Clip("song"));
    // One second is longer than the 0.5 s music start delay, so a start that was merely waiting
    // would show.
    Step(60);
    EXPECT_EQ(PlayingCount(), 0);
}

// Scene to scene: the same clip runs on untouched, another stops it and starts 0.5 s later.
TEST_F(MusicManagerComponentsTest, SceneMusicCarriesOverUnlessItChanges) {
    MusicManager* mm = Manager();
    AudioClip* theme = Clip("theme", 30.f);
    AudioClip* boss = Clip("boss", 30.f);
    Scene* first = eng().activeScene();
    SceneMusic(theme);
    Step();
    Seconds(1.f);
    ASSERT_EQ(Playing(theme).size(), 1u);
    // The start count must not move at the next scene. Together with the clip still sounding after
    // one frame, this rules out both a restart and a stop that waits out its delay.
    int64_t starts = out().playCount;

    Scene* second = eng().CreateScene("Second");
    // The new scene becomes active before the old one is unloaded, and SceneMusic places its
    // object in whichever scene is active.
    eng().SetActiveScene(second);
    eng().UnloadScene(first);
    SceneMusic(theme);
    Step();
    EXPECT_EQ(MusicManager::Instance(), mm);
    EXPECT_EQ(out().playCount, starts);
    EXPECT_EQ(Playing(theme).size(), 1u);

    Scene* third = eng().CreateScene("Third");
    eng().SetActiveScene(third);
    eng().UnloadScene(second);
    SceneMusic(boss);
    Step();
    EXPECT_TRUE(Playing(theme).empty());
    // Seconds counts frames of 1/60 s: 24 here after the single step, about 0.42 s in all, then 9
    // more, about 0.57 s. The 0.5 s delay ends between the two checks.
    Seconds(0.4f);
    EXPECT_TRUE(Playing(boss).empty());
    Seconds(0.15f);
    EXPECT_EQ(Playing(boss).size(), 1u);
}

TEST_F(MusicManagerComponentsTest, PlayOnAwakePlaysAtFullLevelEachTimeItIsEnabled) {
    AudioClip* pop = Clip("pop", 0.1f);
    GameObject* go = nullptr;
    Placed<PlayOnAwake>(
        "Pop", [&](GameObject*, PlayOnAwake* p) { p->audioClip = pop; }, &go);
    EXPECT_EQ(PlayingCount(), 0);  // no manager yet: nothing

    Manager();
    effect->volume = 0.8f;
    go->SetActive(false);
    go->SetActive(true);
    ASSERT_EQ(Playing(pop).size(), 1u);
    EXPECT_NEAR(Playing(pop)[0], 0.8f, 1e-5f);
    go->SetActive(false);
    go->SetActive(true);
    // No frame passed between the two, so the first is still sounding; effects overlap instead of
    // replacing each other.
    EXPECT_EQ(Playing(pop).size(), 2u);
}

TEST_F(MusicManagerComponentsTest, ButtonClickPlaysTheSound) {
    AudioClip* click = Clip("click", 0.1f);
    Button* button = nullptr;
    Placed<PlaySoundOnClick>("Button", [&](GameObject* go, PlaySoundOnClick* p) {
        button = go->AddComponent<Button>();
        p->sound = click;
    });
    button->onClick.Invoke();
    EXPECT_EQ(PlayingCount(), 0);  // no manager: nothing
    Manager();
    button->onClick.Invoke();
    ASSERT_EQ(Playing(click).size(), 1u);
    EXPECT_NEAR(Playing(click)[0], 1.f, 1e-5f);
}

struct ToggleCase {
    const char* name;
    bool soundToggle;
    int plays;  // after on → off → on
};

class MusicManagerToggleTest : public MusicManagerComponentsTest,
                               public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(MusicManagerToggleTest, ToggleTurningOnPlaysAndTurningOffIsSilent) {
    Manager();
    AudioClip* click = Clip("click", 2.f);
    Toggle* toggle = nullptr;
    Placed<PlaySoundOnClick>("Toggle", [&](GameObject* go, PlaySoundOnClick* p) {
        toggle = go->AddComponent<Toggle>();
        p->sound = click;
        p->isEnableSoundToggle = GetParam().soundToggle;
    });
    // The toggle goes on twice in these four calls, which gives two voices with the switch set and
    // none without it. No frame is stepped, so the first voice has not run out.
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    EXPECT_EQ(static_cast<int>(Playing(click).size()), GetParam().plays);
}

INSTANTIATE_TEST_SUITE_P(Switch, MusicManagerToggleTest,
                         ::testing::Values(ToggleCase{"SoundToggleOn", true, 2},
                                           ToggleCase{"SoundToggleOff", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicManagerComponentsTest, AGoneComponentIsNotCalledByItsWidget) {
    Manager();
    AudioClip* click = Clip("click");
    Button* button = nullptr;
    PlaySoundOnClick* c =
        Placed<PlaySoundOnClick>("Button", [&](GameObject* go, PlaySoundOnClick* p) {
            button = go->AddComponent<Button>();
            p->sound = click;
        });
    // The component alone is destroyed. The button lives on and still raises onClick, which must
    // no longer reach the component.
    eng().DestroyImmediate(c);
    button->onClick.Invoke();
    EXPECT_EQ(PlayingCount(), 0);
}

}  // namespace audio_test
