#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

enum class LevelNodeType : int { Completed = 0, Running = 1 };

// The strip of level nodes that shows where the current level stands in its group.
class LevelNodeUI : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<LevelNodeUI>& t);

    std::vector<engine::Ref<engine::Image>> levelNodesSuccess;
    std::vector<engine::Ref<engine::Image>> levelNodesPlaying;
    std::vector<engine::Ref<engine::Text>> levelTexts;
    LevelNodeType type = LevelNodeType::Completed;
    int Lenght = 4;
    int Level = 1;
    std::vector<int> levelArray;

    // Shows the chain's completed-level count.
    void UpdateLevel();
    // Shows the strip for a completed-level count (the current level is one more).
    void ShowLevel(int completedLevels);

    void Start() override;
};
