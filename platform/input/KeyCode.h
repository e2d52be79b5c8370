#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// Keys the game and the tools read. Escape is also the platform back button (the Android back
// key arrives as Escape).
enum class KeyCode : uint16_t {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Count
};

inline constexpr int KEY_CODE_COUNT = static_cast<int>(KeyCode::Count);

// The key's name as written in recorded input files ("Escape", "A", "Alpha1").
std::string_view KeyCodeName(KeyCode key);
// KeyCode::None for an unknown name.
KeyCode ParseKeyCode(std::string_view name);

}  // namespace engine
