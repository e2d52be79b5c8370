#include "AudioTestSupport.h"
#include "framework/audio/MusicController.h"
#include "framework/audio/PlaySoundOnClickButton.h"
#include "platform/sdk/Vibrator.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"

namespace audio_test {

class PlaySoundOnClickButtonTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        click = Clip("click", 0.1f);
        button = eng().CreateGameObject("Button")->AddComponent<Button>();
    }
    MusicController* Controller() {
        auto* mc = eng().CreateGameObject("Audio")->AddComponent<MusicController>();
        sfx = Source("SFX");
        mc->soundEffectSource = sfx;
        return mc;
    }
    PlaySoundOnClickButton* Clicker(Button* b) {
        // Built detached so the fields are set before its creation hook, as a scene loads it.
        GameObject* go = eng().CreateGameObject("Clicker", true);
        auto* c = go->AddComponent<PlaySoundOnClickButton>();
        c->button = b;
        c->onClickClip = click;
        eng().PlaceInScene(go, eng().activeScene());
        return c;
    }
    size_t Buzzes() { return Vibrator::Get().Records().size(); }

    AudioClip* click = nullptr;
    Button* button = nullptr;
    AudioSource* sfx = nullptr;
};

TEST_F(PlaySoundOnClickButtonTest, ClickPlaysTheClipAndBuzzesFiftyMilliseconds) {
    Controller();
    Clicker(button);
    button->onClick.Invoke();
    ASSERT_EQ(Playing(click).size(), 1u);
    EXPECT_NEAR(Playing(click)[0], 1.f, 1e-5f);
    auto r = Vibrator::Get().Records();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].milliseconds, 50);
}

TEST_F(PlaySoundOnClickButtonTest, WithoutTheAudioComponentTheClickIsSilentButStillBuzzes) {
    Clicker(button);
    button->onClick.Invoke();
    EXPECT_EQ(PlayingCount(), 0);
    EXPECT_EQ(Buzzes(), 1u);
}

TEST_F(PlaySoundOnClickButtonTest, HapticsOffStillPlaysTheSound) {
    Controller();
    PlayerPrefs::SetInt("_hapticsKey", 0);
    Clicker(button);
    button->onClick.Invoke();
    EXPECT_EQ(Playing(click).size(), 1u);
    EXPECT_EQ(Buzzes(), 0u);
}

TEST_F(PlaySoundOnClickButtonTest, NoButtonAddsNothingAndAGoneComponentIsNotCalled) {
    Controller();
    Clicker(nullptr);
    EXPECT_EQ(button->onClick.GetListenerCount(), 0);

    PlaySoundOnClickButton* c = Clicker(button);
    EXPECT_EQ(button->onClick.GetListenerCount(), 1);
    eng().DestroyImmediate(c);
    button->onClick.Invoke();
    EXPECT_EQ(PlayingCount(), 0);
    EXPECT_EQ(Buzzes(), 0u);
}

}  // namespace audio_test
