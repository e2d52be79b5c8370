#pragma once
#include <string>

// Conversions between the game's UTF-8 text and UTF-16 units; bad UTF-8 bytes become U+FFFD.
struct Utf16 {
    static std::u16string FromUtf8(const std::string& s);
    static std::string ToUtf8(const std::u16string& s);
};
