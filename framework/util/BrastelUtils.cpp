/*
 * Turns coin and chip amounts into display text, with digit grouping for chips and K or M suffixes
 * for coins.
 */
#include "framework/util/BrastelUtils.h"

#include <cmath>
#include <cstdio>

namespace {

// The shortest general form of a value, as a culture's default number format writes it.
std::string General(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

std::string Compact(double coin, double unit, const char* suffix) {
    double v = coin / unit;
    // Exact multiples skip the decimals: 2000 gives "2K".
    if (std::fmod(coin, unit) == 0.0) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return std::string(buf) + suffix;
    }
    // Two decimals cut, not rounded: 999,999 gives 999.99K.
    double cut = std::trunc(v * 100.0) / 100.0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", cut);
    std::string s = buf;
    // 1500 goes from "1.50" to "1.5"; 1001 is cut to "1.00", loses both zeros and then the point,
    // and gives "1K".
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s + suffix;
}

}  // namespace

std::string BrastelUtils::FormatChip(float chip) {
    double v = std::round(static_cast<double>(chip));
    // Tested after rounding, so -0.4 gives "00" without a minus sign.
    bool negative = v < 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(v));
    std::string digits = buf;
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[static_cast<size_t>(i)];
        // A comma follows a digit when the count still to come is a multiple of three: in 1234,
        // after the 1, with three left.
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return negative ? "-" + out : out;
}

std::string BrastelUtils::FormatCoin(float coinF) {
    double coin = coinF;
    // The larger unit is tested first, since millions would also pass the thousands test.
    if (coin >= 1000000.0) return Compact(coin, 1000000.0, "M");
    if (coin >= 1000.0) return Compact(coin, 1000.0, "K");
    return General(coin);
}
