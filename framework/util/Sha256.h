#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// SHA-256 of a byte string.
struct Sha256 {
    static std::array<uint8_t, 32> Digest(const uint8_t* data, size_t len);
};
