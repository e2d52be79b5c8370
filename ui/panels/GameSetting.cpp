#include "ui/panels/GameSetting.h"

#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace Velmaro::Scripts::UI {

void GameSetting::Reflect(engine::TypeBuilder<GameSetting>& t) {
    t.Field("playerNameField", &GameSetting::playerNameField)
        .Field("musicToggle", &GameSetting::musicToggle)
        .Field("sfxToggle", &GameSetting::sfxToggle)
        .Field("hapticsToggle", &GameSetting::hapticsToggle)
        .Field("continueButton", &GameSetting::continueButton)
        .Field("modeMenu", &GameSetting::modeMenu);
}

void GameSetting::Awake() {}

}  // namespace Velmaro::Scripts::UI
