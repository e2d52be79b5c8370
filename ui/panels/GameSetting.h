#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {
class Button;
class InputField;
class RectTransform;
class Toggle;
}  // namespace engine

namespace Velmaro::Scripts::UI {

// The settings panel: music, sound-effect and haptics switches (they act at once) and the
// player's name; its own four stored values are written when the player leaves it.
class GameSetting : public engine::Component {
public:
    static constexpr const char* MUSIC_KEY = "_Music";
    static constexpr const char* SFX_KEY = "_SFX";
    static constexpr const char* HAPTICS_KEY = "_Haptics";
    static constexpr const char* PLAYER_NAME_KEY = "_PlayerName";

    static void Reflect(engine::TypeBuilder<GameSetting>& t);

    engine::Ref<engine::InputField> playerNameField;
    engine::Ref<engine::Toggle> musicToggle;
    engine::Ref<engine::Toggle> sfxToggle;
    engine::Ref<engine::Toggle> hapticsToggle;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::RectTransform> modeMenu;

    // Volumes the switches set: full, and the quietest step above silence.
    static constexpr float VOLUME_ON = 1.f;
    static constexpr float VOLUME_OFF = 0.0001f;
    static constexpr float MODE_MENU_SLIDE = 0.2f;

    // The handlers, public for the scene's tests.
    void OnPlayerNameChanged(const std::string& name);
    void OnMusicToggle(bool on);
    void OnSfxToggle(bool on);
    void OnHapticsToggle(bool on);
    void OnContinue();

    void Awake() override;

private:
    void Load();

    int _musicOn = 1;
    int _sfxOn = 1;
    int _hapticsOn = 1;
    std::string _playerName;
};

}  // namespace Velmaro::Scripts::UI
