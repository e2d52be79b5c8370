#include "AudioTestSupport.h"
#include "framework/audio/MusicController.h"
#include "framework/audio/MusicManager.h"
#include "framework/audio/PlayMusic.h"
#include "framework/audio/PlayOnAwake.h"
#include "framework/audio/PlaySoundOnClick.h"
#include "framework/audio/PlaySoundOnClickButton.h"
#include "framework/audio/PlaySoundOnCollide.h"
#include "platform/data/SceneFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTypes.h"

namespace audio_test {

class SoundTypesRegistryTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        RegisterUiTypes();
    }
};

// Scenes set every editor field by its name; clips and mixers come from the shipped assets.
TEST_F(SoundTypesRegistryTest, SceneFilesSetEveryEditorField) {
    const char* text = R"({"objects": [
      {"id": 1, "name": "Audio", "components": [
        {"type": "AudioSource", "id": 2},
        {"type": "AudioSource", "id": 3},
        {"type": "MusicController", "id": 4, "fields": {"audioMixer": "audio/GameMixer",
          "musicSource": {"id": 2}, "soundEffectSource": {"id": 3}}},
        {"type": "Button", "id": 5},
        {"type": "PlaySoundOnClickButton", "fields": {"button": {"id": 5},
          "onClickClip": "audio/click"}},
        {"type": "PlaySoundOnCollide", "fields": {"onCollisionSound": {"id": 2},
          "onTriggerSound": {"id": 3}, "maxCollideVelocity": 20, "canPlayOnCollision": true,
          "canPlayOnTrigger": true, "otherTag": "Finish", "collisionSeparateDistance": -0.02}}]},
      {"id": 10, "name": "Music", "components": [
        {"type": "AudioSource", "id": 11},
        {"type": "MusicManager", "fields": {"mixer": "audio/MusicManagerMixer",
          "effectSource": {"id": 11}, "musicSource": {"id": 11}, "shotSource": {"id": 11},
          "coinSource": {"id": 11}, "shotLazeSource": {"id": 11}, "lowPitchRange": 0.8,
          "highPitchRange": 1.2, "delayTime": 1.5}},
        {"type": "PlayMusic", "fields": {"musicClip": "audio/music"}},
        {"type": "PlayOnAwake", "fields": {"audioClip": "audio/coin"}},
        {"type": "PlaySoundOnClick", "fields": {"sound": "audio/click",
          "isEnableSoundToggle": false}}]}]})";
    auto roots = SceneFile::BuildTrees(SceneFile::Parse(text, "test"), "test");
    ASSERT_EQ(roots.size(), 2u);
    GameObject* audio = roots[0];
    GameObject* musicObject = roots[1];

    auto* mc = audio->GetComponent<MusicController>();
    ASSERT_NE(mc, nullptr);
    ASSERT_TRUE(mc->audioMixer);
    EXPECT_EQ(mc->audioMixer->FindGroup("SFX"), 2);
    std::vector<AudioSource*> sources;
    audio->GetComponents(sources);
    EXPECT_EQ(mc->musicSource.get(), sources[0]);
    EXPECT_EQ(mc->soundEffectSource.get(), sources[1]);

    auto* click = audio->GetComponent<PlaySoundOnClickButton>();
    EXPECT_EQ(click->button.get(), audio->GetComponent<Button>());
    ASSERT_TRUE(click->onClickClip);
    EXPECT_GT(click->onClickClip->length(), 0.f);

    auto* collide = audio->GetComponent<PlaySoundOnCollide>();
    EXPECT_EQ(collide->onCollisionSound.get(), sources[0]);
    EXPECT_EQ(collide->onTriggerSound.get(), sources[1]);
    EXPECT_EQ(collide->maxCollideVelocity, 20.f);
    EXPECT_TRUE(collide->canPlayOnCollision);
    EXPECT_TRUE(collide->canPlayOnTrigger);
    EXPECT_EQ(collide->otherTag, "Finish");
    EXPECT_FLOAT_EQ(collide->collisionSeparateDistance, -0.02f);

    auto* mm = musicObject->GetComponent<MusicManager>();
    ASSERT_NE(mm, nullptr);
    ASSERT_TRUE(mm->mixer);
    EXPECT_NE(mm->mixer.get(), mc->audioMixer.get());
    auto* src = musicObject->GetComponent<AudioSource>();
    for (auto* r : {&mm->effectSource, &mm->musicSource, &mm->shotSource, &mm->coinSource,
                    &mm->shotLazeSource})
        EXPECT_EQ(r->get(), src);
    EXPECT_FLOAT_EQ(mm->lowPitchRange, 0.8f);
    EXPECT_FLOAT_EQ(mm->highPitchRange, 1.2f);
    EXPECT_FLOAT_EQ(mm->delayTime, 1.5f);
    EXPECT_TRUE(musicObject->GetComponent<PlayMusic>()->musicClip);
    EXPECT_TRUE(musicObject->GetComponent<PlayOnAwake>()->audioClip);
    EXPECT_TRUE(musicObject->GetComponent<PlaySoundOnClick>()->sound);
    EXPECT_FALSE(musicObject->GetComponent<PlaySoundOnClick>()->isEnableSoundToggle);
    for (GameObject* r : roots)
        eng().DestroyImmediate(r);
}

TEST_F(SoundTypesRegistryTest, EditorDefaultsMatchTheDesign) {
    PlaySoundOnCollide collide;
    EXPECT_EQ(collide.maxCollideVelocity, 15.f);
    EXPECT_FALSE(collide.canPlayOnCollision);
    EXPECT_FALSE(collide.canPlayOnTrigger);
    EXPECT_TRUE(collide.otherTag.empty());
    EXPECT_FLOAT_EQ(collide.collisionSeparateDistance, -0.01f);
    MusicManager mm;
    EXPECT_FLOAT_EQ(mm.lowPitchRange, 0.95f);
    EXPECT_FLOAT_EQ(mm.highPitchRange, 1.05f);
    EXPECT_FLOAT_EQ(mm.delayTime, 0.5f);
    EXPECT_TRUE(PlaySoundOnClick().isEnableSoundToggle);
}

}  // namespace audio_test
