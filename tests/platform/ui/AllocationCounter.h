#pragma once
#include <atomic>

namespace engine::test {

// Counts global operator new calls while counting is set (test_ui replaces the allocator).
struct AllocationCounter {
    static std::atomic<bool> counting;
    static std::atomic<int> allocations;
};

}  // namespace engine::test
