#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace engine::test {
std::atomic<bool> AllocationCounter::counting{false};
std::atomic<int> AllocationCounter::allocations{0};
}  // namespace engine::test

#ifndef SKYROLL_ASAN
// Kept alone in this file: the plain allocator, counted only while a test asks.
void* operator new(size_t n) {
    if (engine::test::AllocationCounter::counting) ++engine::test::AllocationCounter::allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
#endif
