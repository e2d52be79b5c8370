/*
 * Splits, strips and reverses UTF-8 text, building a new result and leaving the input as it was.
 */
#include "framework/util/StringUtils.h"

#include <algorithm>

#include "framework/util/Utf16.h"

// "Hi, é" gives four entries: "H", "i,", a space and "é".
std::vector<std::string> StringUtils::SplitString(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        size_t len = 1;
        // Plain char may be signed, which would make lead bytes negative and fail the comparisons
        // below.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        // A sequence cut off by the end of the text yields just the bytes left.
        len = std::min(len, text.size() - i);
        std::string ch = text.substr(i, len);
        i += len;
        if (ch == "," || ch == "." || ch == ":" || ch == "!") {
            if (!out.empty()) out.back() += ch;
            continue;
        }
        out.push_back(ch);
    }
    return out;
}

std::string StringUtils::RemoveEnter(const std::string& text) {
    std::string out = text;
    // Carriage returns stay; only '\n' goes.
    out.erase(std::remove(out.begin(), out.end(), '\n'), out.end());
    return out;
}

std::optional<std::string> StringUtils::Reverse(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::u16string u = Utf16::FromUtf8(*text);
    std::reverse(u.begin(), u.end());
    return Utf16::ToUtf8(u);
}
