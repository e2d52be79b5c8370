#pragma once
#include <cstdint>
#include <string>

namespace engine {

// The paid value of one app-open impression: micros of the currency.
struct AdValue {
    std::string currencyCode;
    int64_t value = 0;
};

}  // namespace engine
