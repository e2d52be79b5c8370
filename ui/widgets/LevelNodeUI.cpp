#include "ui/widgets/LevelNodeUI.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void LevelNodeUI::Reflect(engine::TypeBuilder<LevelNodeUI>& t) {
    t.Field("levelNodesSuccess", &LevelNodeUI::levelNodesSuccess)
        .Field("levelNodesPlaying", &LevelNodeUI::levelNodesPlaying)
        .Field("levelTexts", &LevelNodeUI::levelTexts)
        .Field("type", &LevelNodeUI::type)
        .Field("Lenght", &LevelNodeUI::Lenght);
}

void LevelNodeUI::Start() {}

void LevelNodeUI::UpdateLevel() {}
