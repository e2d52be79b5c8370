/*
 * Translates key codes to names and back through one table indexed by the enum's value.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace engine {

namespace {

// Order must match KeyCode: "Escape" is entry 1 because KeyCode::Escape is 1.
constexpr std::array<std::string_view, KEY_CODE_COUNT> NAMES = {
    "None",      "Escape",     "Return", "Space",  "Backspace", "Tab",    "UpArrow", "DownArrow",
    "LeftArrow", "RightArrow", "A",      "B",      "C",         "D",      "E",       "F",
    "G",         "H",          "I",      "J",      "K",         "L",      "M",       "N",
    "O",         "P",          "Q",      "R",      "S",         "T",      "U",       "V",
    "W",         "X",          "Y",      "Z",      "Alpha0",    "Alpha1", "Alpha2",  "Alpha3",
    "Alpha4",    "Alpha5",     "Alpha6", "Alpha7", "Alpha8",    "Alpha9"};

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    auto i = static_cast<size_t>(key);
    // A value outside the table, such as KeyCode::Count, gives "None".
    return i < NAMES.size() ? NAMES[i] : NAMES[0];
}

KeyCode ParseKeyCode(std::string_view name) {
    // Matching is exact and case-sensitive; "None" itself needs no entry here, since the fallback
    // returns it.
    for (size_t i = 1; i < NAMES.size(); ++i)
        if (NAMES[i] == name) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

}  // namespace engine
