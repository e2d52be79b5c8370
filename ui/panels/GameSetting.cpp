/*
 * Runs a settings panel whose switches act at once, while its own copy of the values is written
 * only on continue. Awake loads the settings in force into the switches and the name field, then
 * attaches the listeners. From there each handler records the new state in a member, and the
 * switch handlers also pass it on to MusicController or VibrateTrigger. OnContinue writes the four
 * members in one batch, slides the mode menu and hides the panel.
 */
#include "ui/panels/GameSetting.h"

#include "framework/audio/MusicController.h"
#include "framework/audio/VibrateTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTweens.h"
#include "ui/panels/ActiveBackground.h"

namespace Velmaro::Scripts::UI {

namespace {

// A volume counts as on when it is above the switch's off step.
bool Audible(float volume) {
    // The threshold is 0.0001 * 10 = 0.001, so a stored 0.0001 reads as off and 1 as on. The gap
    // keeps a value at the off step from counting as on through a small rounding difference.
    return volume > GameSetting::VOLUME_OFF * 10.f;
}

float SwitchVolume(bool on) {
    return on ? GameSetting::VOLUME_ON : GameSetting::VOLUME_OFF;
}

template <class Fn>
void SetVolume(const char* what, Fn set) {
    if (MusicController* music = MusicController::Instance())
        set(*music);
    else
        engine::Debug::LogWarning(
            std::string("GameSetting: no MusicController in the scene; the ") + what +
            " volume stays as it is");
}

}  // namespace

void GameSetting::Reflect(engine::TypeBuilder<GameSetting>& t) {
    t.Field("playerNameField", &GameSetting::playerNameField)
        .Field("musicToggle", &GameSetting::musicToggle)
        .Field("sfxToggle", &GameSetting::sfxToggle)
        .Field("hapticsToggle", &GameSetting::hapticsToggle)
        .Field("continueButton", &GameSetting::continueButton)
        .Field("modeMenu", &GameSetting::modeMenu);
}

void GameSetting::Awake() {
    Load();
    // Wired only after loading, so showing the loaded state sets no volume.
    engine::Ref<GameSetting> self(this);
    if (engine::InputField* field = playerNameField.get())
        field->onValueChanged.AddListener([self](const std::string& name) {
            if (GameSetting* s = self.get()) s->OnPlayerNameChanged(name);
        });
    // The inner lambda copies self and handler because it outlives Awake, while the outer one is
    // used only here and may take self by reference. A toggle left unset is passed over.
    auto wire = [&self](engine::Toggle* toggle, void (GameSetting::*handler)(bool)) {
        if (!toggle) return;
        toggle->onValueChanged.AddListener([self, handler](bool on) {
            if (GameSetting* s = self.get()) (s->*handler)(on);
        });
    };
    wire(musicToggle.get(), &GameSetting::OnMusicToggle);
    wire(sfxToggle.get(), &GameSetting::OnSfxToggle);
    wire(hapticsToggle.get(), &GameSetting::OnHapticsToggle);
    if (engine::Button* button = continueButton.get())
        button->onClick.AddListener([self] {
            if (GameSetting* s = self.get()) s->OnContinue();
        });
}

void GameSetting::Load() {
    // The switches show the settings in force, which are stored the moment they change; the
    // panel's own keys wait for continue, so after a quit without it they may be behind.
    _musicOn = Audible(engine::PlayerPrefs::GetFloat(MusicController::MUSIC_KEY, 1.f)) ? 1 : 0;
    _sfxOn = Audible(engine::PlayerPrefs::GetFloat(MusicController::SOUND_KEY, 1.f)) ? 1 : 0;
    // An answer other than 1 shows as off, which keeps _hapticsOn at 0 or 1.
    _hapticsOn = VibrateTrigger::CanVibrate() == 1 ? 1 : 0;
    _playerName = engine::PlayerPrefs::GetString(PLAYER_NAME_KEY, "");

    if (engine::Toggle* t = musicToggle.get()) t->SetIsOn(_musicOn == 1);
    if (engine::Toggle* t = sfxToggle.get()) t->SetIsOn(_sfxOn == 1);
    if (engine::Toggle* t = hapticsToggle.get()) t->SetIsOn(_hapticsOn == 1);
    if (engine::InputField* field = playerNameField.get()) field->SetText(_playerName);
}

void GameSetting::OnPlayerNameChanged(const std::string& name) {
    _playerName = name;
}

// _musicOn follows the switch even when there is no MusicController: the volume then stays as it
// was and a warning is logged, but OnContinue still writes the new switch state.
void GameSetting::OnMusicToggle(bool on) {
    _musicOn = on ? 1 : 0;
    SetVolume("music", [on](MusicController& m) { m.MusicVolume(SwitchVolume(on)); });
}

void GameSetting::OnSfxToggle(bool on) {
    _sfxOn = on ? 1 : 0;
    SetVolume("sound", [on](MusicController& m) { m.SoundVolume(SwitchVolume(on)); });
}

void GameSetting::OnHapticsToggle(bool on) {
    _hapticsOn = on ? 1 : 0;
    VibrateTrigger::CanVibrate(on ? 1 : 0);
}

// Changes made since Load reach the panel's own keys only here, so closing the panel another way
// leaves those keys at their earlier values. The panel hides itself last, after the menu slide has
// been started and the background message sent.
void GameSetting::OnContinue() {
    // The four keys reach the disk together.
    engine::PrefsBatch batch;
    batch.SetString(PLAYER_NAME_KEY, _playerName);
    batch.SetInt(MUSIC_KEY, _musicOn);
    batch.SetInt(SFX_KEY, _sfxOn);
    batch.SetInt(HAPTICS_KEY, _hapticsOn);
    batch.Commit();
    if (engine::RectTransform* column = modeMenu.get())
        engine::UiTweens::AnchorPosX(column, 0.f, MODE_MENU_SLIDE).SetEase(engine::Ease::Linear);
    engine::MessageBroker::Default().Publish(ActiveBackground{BackgroundType::Main, false});
    gameObject()->SetActive(false);
}

}  // namespace Velmaro::Scripts::UI
