/*
 * Builds name and value pairs for TouchPhase and KeyCode from their own name functions and
 * registers them, so the registry uses the same names as recorded files.
 */
#include "platform/input/InputTypes.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"

namespace engine {

void RegisterInputTypes() {
    std::vector<std::pair<std::string, int>> phases;
    // Relies on Canceled being the last phase and on values without gaps.
    for (int i = 0; i <= static_cast<int>(TouchPhase::Canceled); ++i)
        phases.emplace_back(std::string(TouchPhaseName(static_cast<TouchPhase>(i))), i);
    RegisterEnum<TouchPhase>(std::move(phases));
    std::vector<std::pair<std::string, int>> keys;
    for (int i = 0; i < KEY_CODE_COUNT; ++i)
        keys.emplace_back(std::string(KeyCodeName(static_cast<KeyCode>(i))), i);
    RegisterEnum<KeyCode>(std::move(keys));
}

}  // namespace engine
