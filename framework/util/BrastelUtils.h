#pragma once
#include <string>

// Number formatting for the coin and chip read-outs (English digits and separators).
class BrastelUtils {
public:
    // Digit grouping with at least two digits: 5 gives "05", 1234 gives "1,234".
    static std::string FormatChip(float chip);
    // Compact amounts: 1,234,567 gives "1.23M", 1,500 gives "1.5K", 999 gives "999".
    static std::string FormatCoin(float coin);
};
