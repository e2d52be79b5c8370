#pragma once
#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
#define SKYROLL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKYROLL_ASAN 1
#endif
#endif

namespace engine::test {

// Counts global operator new calls while counting is set. test_ui replaces the allocator only
// without AddressSanitizer: GL drivers free blocks they took from the sanitizer's allocator.
struct AllocationCounter {
#ifdef SKYROLL_ASAN
    static constexpr bool available = false;
#else
    static constexpr bool available = true;
#endif
    static std::atomic<bool> counting;
    static std::atomic<int> allocations;
};

}  // namespace engine::test
