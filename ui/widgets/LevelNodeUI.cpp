#include "ui/widgets/LevelNodeUI.h"

#include <string>

#include "gameplay/manager/GameManager.h"
#include "gameplay/manager/LevelGameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Shows or hides entry i when the array has one; a short array is read only as far as it goes.
void Show(const std::vector<engine::Ref<engine::Image>>& nodes, int i, bool shown) {
    if (i < 0 || i >= static_cast<int>(nodes.size())) return;
    if (engine::Image* node = nodes[static_cast<size_t>(i)].get())
        node->gameObject()->SetActive(shown);
}

int CompletedLevels() {
    using Velmaro::Scripts::Manager::GameManager;
    GameManager* gm = GameManager::Instance();
    if (gm && gm->LevelGameManager()) return gm->LevelGameManager()->LastLevelIndex();
    engine::Debug::LogWarning(
        "LevelNodeUI: no level chain (GameManager's levelGameManager); "
        "the strip shows level 1");
    return 0;
}

}  // namespace

void LevelNodeUI::Reflect(engine::TypeBuilder<LevelNodeUI>& t) {
    t.Field("levelNodesSuccess", &LevelNodeUI::levelNodesSuccess)
        .Field("levelNodesPlaying", &LevelNodeUI::levelNodesPlaying)
        .Field("levelTexts", &LevelNodeUI::levelTexts)
        .Field("type", &LevelNodeUI::type)
        .Field("Lenght", &LevelNodeUI::Lenght);
}

void LevelNodeUI::Start() {
    UpdateLevel();
}

void LevelNodeUI::UpdateLevel() {
    ShowLevel(CompletedLevels());
}

void LevelNodeUI::ShowLevel(int completedLevels) {
    // A corrupt count below zero shows the first level rather than numbers below 1.
    Level = (completedLevels < 0 ? 0 : completedLevels) + 1;
    // A group of no nodes would divide by zero: the strip is at least one node long.
    const int length = Lenght < 1 ? 1 : Lenght;
    levelArray.assign(static_cast<size_t>(length), 0);
    const int m = Level % length;

    switch (type) {
        case LevelNodeType::Completed:
            for (int i = 0; i < length; ++i)
                Show(levelNodesSuccess, i, m == 0 || i < m);
            break;
        case LevelNodeType::Running:
            for (int i = 0; i < length; ++i) {
                const bool current = m == 0 ? i == length - 1 : i == m - 1;
                const bool done = m == 0 ? i < length - 1 : i < m - 1;
                Show(levelNodesSuccess, i, done);
                Show(levelNodesPlaying, i, current);
            }
            break;
        default:
            break;
    }

    const int k = m == 0 ? length - 1 : m - 1;
    for (int i = 0; i < length; ++i) {
        levelArray[static_cast<size_t>(i)] = Level + i - k;
        if (i < static_cast<int>(levelTexts.size()))
            if (engine::Text* label = levelTexts[static_cast<size_t>(i)].get())
                label->SetText(std::to_string(levelArray[static_cast<size_t>(i)]));
    }
}
