#pragma once
#include <optional>
#include <string>
#include <vector>

class StringUtils {
public:
    static bool CheckNullOrEmpty(const std::optional<std::string>& str) {
        return !str || str->empty();
    }
    // One entry per character; a comma, full stop, colon or exclamation mark joins the entry
    // before it (and is dropped when it comes first). Works on UTF-8 code points.
    static std::vector<std::string> SplitString(const std::string& text);
    static std::string RemoveEnter(const std::string& text);
    // The text's UTF-16 units reversed (surrogate pairs come out reversed too, as the units do).
    static std::optional<std::string> Reverse(const std::optional<std::string>& text);
};
