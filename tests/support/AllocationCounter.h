#pragma once
#include <atomic>
#include <cstdlib>
#include <new>

// Heap allocations of a test program, counted while `counting` is set. Exactly one test file of
// a program writes SKYROLL_DEFINE_ALLOCATION_COUNTER; the others only include this header.
namespace testalloc {
extern std::atomic<bool> counting;
extern std::atomic<int> allocations;
}  // namespace testalloc

#define SKYROLL_DEFINE_ALLOCATION_COUNTER                  \
    namespace testalloc {                                  \
    std::atomic<bool> counting{false};                     \
    std::atomic<int> allocations{0};                       \
    }                                                      \
    void* operator new(size_t n) {                         \
        if (testalloc::counting) ++testalloc::allocations; \
        if (void* p = std::malloc(n ? n : 1)) return p;    \
        throw std::bad_alloc();                            \
    }                                                      \
    void operator delete(void* p) noexcept {               \
        std::free(p);                                      \
    }                                                      \
    void operator delete(void* p, size_t) noexcept {       \
        std::free(p);                                      \
    }
