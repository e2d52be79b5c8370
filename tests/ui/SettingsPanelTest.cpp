/*
 * Plays the settings panel in the shipped scene by tapping its switches, then compares the
 * toggles, their drawn state, the live audio volumes and the stored preferences. Two sets of keys
 * are involved: the audio controller's volumes change as soon as a switch is tapped, while the
 * panel's own keys are written by the continue button. The restart cases quit and launch again on
 * the same data folder to show that the switches follow the settings in force, with or without
 * continue.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuSceneFixture.h"
#include "framework/audio/MusicController.h"
#include "framework/audio/VibrateTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "ui/panels/GameSetting.h"
#include "ui/widgets/SwitchToggle.h"

using engine::PlayerPrefs;
using Velmaro::Scripts::UI::GameSetting;

namespace {

class SettingsPanelTest : public MenuSceneFixture {
protected:
    GameSetting* Panel() { return Hub()->SettingPanel(); }
    // Opens the panel from the start menu as the player does.
    GameSetting* Open() {
        // A non-fatal check, since the fatal assertions can be used only in functions that return
        // nothing.
        EXPECT_TRUE(Tap("SettingButton"));
        return Panel();
    }
    bool On(const char* switchName) {
        engine::GameObject* go = Object(switchName);
        // A switch that is absent or inactive reads as off instead of crashing the test.
        return go && go->GetComponent<engine::Toggle>()->isOn();
    }
    // The switch as drawn: the knob's place and the background's sprite.
    bool LooksOn(const char* switchName) {
        // Call it with the panel open and the slide finished: a knob caught midway matches neither
        // end and fails the check below.
        auto* sw = Object(switchName)->GetComponent<SwitchToggle>();
        const auto knob = sw->handler->gameObject()->GetComponent<engine::RectTransform>();
        const bool atOn = knob->anchoredPosition() == sw->onPosition;
        const bool atOff = knob->anchoredPosition() == sw->offPosition;
        EXPECT_NE(atOn, atOff) << switchName << ": the knob rests at one end";
        EXPECT_EQ(sw->chipBG->sprite.get(), (atOn ? sw->onSprite : sw->offSprite).get())
            << switchName;
        return atOn;
    }
    // Sideways offset of the start menu's column: 260 while the panel is open, 0 once it has
    // closed.
    float ColumnX() { return Menu()->modeMenu->anchoredPosition().x; }
};

TEST_F(SettingsPanelTest, FirstStartShowsEverythingOnAndContinueWritesTheFourKeys) {
    // The data folder is new for each test, so this launch finds no stored preferences and shows
    // the defaults.
    Launch();
    GameSetting* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(Gm()->HasPassedFirstLevel) << "so no interstitial was asked for";
    EXPECT_TRUE(Hub()->fadeBackground->activeSelf());
    // A quarter of a second is 15 frames, enough for the column to finish sliding.
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(ColumnX(), 260.f) << "the menu column slid aside";
    for (const char* name : {"MusicSwitch", "SoundSwitch", "HapticsSwitch"}) {
        // The toggle's value and its drawing are checked separately, since the knob and sprite
        // could disagree with the value.
        EXPECT_TRUE(On(name)) << name;
        EXPECT_TRUE(LooksOn(name)) << name;
    }
    EXPECT_EQ(Object("NameField")->GetComponent<engine::InputField>()->text(), "");

    // Music off acts at once; the panel's own key waits for continue.
    ASSERT_TRUE(Tap("MusicSwitch"));
    EXPECT_FALSE(On("MusicSwitch"));
    EXPECT_FLOAT_EQ(MusicController::Instance()->MusicVolume(), GameSetting::VOLUME_OFF);
    EXPECT_FALSE(PlayerPrefs::HasKey(GameSetting::MUSIC_KEY));
    // Sound off and on again within the slide: the last switch decides how it looks.
    ASSERT_TRUE(Tap("SoundSwitch"));
    ASSERT_TRUE(Tap("SoundSwitch"));
    Seconds(0.3f);
    EXPECT_FALSE(LooksOn("MusicSwitch"));
    EXPECT_TRUE(LooksOn("SoundSwitch"));
    EXPECT_FLOAT_EQ(MusicController::Instance()->SoundVolume(), GameSetting::VOLUME_ON);
    Object("NameField")->GetComponent<engine::InputField>()->SetText("Mira");

    ASSERT_TRUE(Tap("ContinueButton"));
    // The fallback of -1 tells a missing key from a stored 0, which here means off.
    EXPECT_EQ(PlayerPrefs::GetInt(GameSetting::MUSIC_KEY, -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(GameSetting::SFX_KEY, -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(GameSetting::HAPTICS_KEY, -1), 1);
    EXPECT_EQ(PlayerPrefs::GetString(GameSetting::PLAYER_NAME_KEY, "?"), "Mira");
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(Hub()->fadeBackground->activeSelf());
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(ColumnX(), 0.f);
}

// The player changes switches, leaves the game with or without continue, and starts it again on
// the same data folder: each switch shows the setting in force.
struct RestartCase {
    // Also becomes the suffix of the generated test's name, so it has to be unique and made of
    // letters and digits.
    const char* name;
    const char* taps;  // switches tapped in the first run, in order: m(usic) s(ound) h(aptics)
    // When false, the game is quit with the panel still open and its own keys unwritten.
    bool pressContinue;
    bool music, sound, haptics;  // what the switches show in the second run
};

class SettingsRestart : public SettingsPanelTest,
                        public ::testing::WithParamInterface<RestartCase> {};

TEST_P(SettingsRestart, EachSwitchShowsTheSettingInForce) {
    const RestartCase& c = GetParam();
    Launch();
    ASSERT_NE(Open(), nullptr);
    // Taps follow the order of the letters, so "mm" turns the music off and on again, and an empty
    // string taps nothing.
    for (const char* t = c.taps; *t; ++t)
        ASSERT_TRUE(Tap(*t == 'm' ? "MusicSwitch" : *t == 's' ? "SoundSwitch" : "HapticsSwitch"));
    if (c.pressContinue) {
        ASSERT_TRUE(Tap("ContinueButton"));
    }
    // Destroys the engine but leaves the data folder, so whatever the next launch knows comes from
    // disk.
    Quit();

    Launch();
    // Read before the panel is opened and kept, so the later comparison can show that opening it
    // wrote nothing different. For "m" without continue, the music volume is already the off value
    // here.
    const float music = PlayerPrefs::GetFloat(MusicController::MUSIC_KEY, -1.f);
    const float sound = PlayerPrefs::GetFloat(MusicController::SOUND_KEY, -1.f);
    EXPECT_FLOAT_EQ(music, c.music ? GameSetting::VOLUME_ON : GameSetting::VOLUME_OFF);
    EXPECT_FLOAT_EQ(sound, c.sound ? GameSetting::VOLUME_ON : GameSetting::VOLUME_OFF);
    EXPECT_EQ(VibrateTrigger::CanVibrate(), c.haptics ? 1 : 0);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(On("MusicSwitch"), c.music);
    EXPECT_EQ(On("SoundSwitch"), c.sound);
    EXPECT_EQ(On("HapticsSwitch"), c.haptics);
    // The drawn state is valid only after the knobs have come to rest.
    Seconds(0.3f);
    EXPECT_EQ(LooksOn("MusicSwitch"), c.music);
    EXPECT_EQ(LooksOn("HapticsSwitch"), c.haptics);
    // Showing them changed no setting.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(MusicController::MUSIC_KEY, -1.f), music);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(MusicController::SOUND_KEY, -1.f), sound);

    // Continue now writes what the switches show.
    ASSERT_TRUE(Tap("ContinueButton"));
    // These keys follow the switches even when the first run never wrote them: after "msh" without
    // continue, all three become 0 here.
    EXPECT_EQ(PlayerPrefs::GetInt(GameSetting::MUSIC_KEY, -1), c.music ? 1 : 0);
    EXPECT_EQ(PlayerPrefs::GetInt(GameSetting::SFX_KEY, -1), c.sound ? 1 : 0);
    EXPECT_EQ(PlayerPrefs::GetInt(GameSetting::HAPTICS_KEY, -1), c.haptics ? 1 : 0);
}

// The cases cover no change, changes with and without continue, and a change that cancels itself.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsRestart,
    ::testing::Values(RestartCase{"NothingChanged", "", false, true, true, true},
                      RestartCase{"MusicOffLeftWithoutContinue", "m", false, false, true, true},
                      RestartCase{"AllOffLeftWithoutContinue", "msh", false, false, false, false},
                      RestartCase{"SoundAndHapticsOffWithContinue", "sh", true, true, false, false},
                      RestartCase{"MusicOffAndOnAgain", "mm", false, true, true, true}),
    [](const ::testing::TestParamInfo<RestartCase>& i) { return std::string(i.param.name); });

}  // namespace
