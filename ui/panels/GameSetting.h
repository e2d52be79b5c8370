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

    void Awake() override;

private:
    int _musicOn = 1;
    int _sfxOn = 1;
    int _hapticsOn = 1;
    std::string _playerName;
};

}  // namespace Velmaro::Scripts::UI
