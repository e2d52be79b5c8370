#pragma once
// Counts heap allocations by replacing the global operator new. Include it in exactly one source
// file of a benchmark program (each bench/*.cpp is its own program).
//
// With SKYROLL_ALLOC_TRACE set, AllocCounter::Trace(true) also records the call stack of each
// allocation, and PrintTrace() lists the most frequent stacks on stderr, read by addr2line.
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace AllocCounter {

inline std::atomic<long> count{0};

struct Stack {
    void* frames[24];
    int depth;
    long hits;
};
inline Stack stacks[512];
inline int stackCount = 0;
inline long untraced = 0;  // allocations whose stack did not fit in the table
inline std::atomic<bool> tracing{false};
inline std::atomic_flag tableLock = ATOMIC_FLAG_INIT;  // SDK worker threads allocate too
inline thread_local bool inside = false;

// Only while tracing and only when asked for: backtrace() is slow.
inline void Trace(bool on) {
    if (on && !std::getenv("SKYROLL_ALLOC_TRACE")) return;
    if (on) {
        void* warm[2];
        backtrace(warm, 2);  // loads the unwinder before the first traced allocation
    }
    tracing.store(on);
}

inline void Record() {
    if (inside) return;
    inside = true;
    void* frames[26];
    int n = backtrace(frames, 26) - 2;  // without Record and operator new
    while (n > 0 && tableLock.test_and_set(std::memory_order_acquire)) {
    }
    if (n > 0) {
        int i = 0;
        for (; i < stackCount; ++i)
            if (stacks[i].depth == n &&
                std::memcmp(stacks[i].frames, frames + 2, sizeof(void*) * n) == 0)
                break;
        if (i < stackCount) {
            ++stacks[i].hits;
        } else if (stackCount < 512) {
            std::memcpy(stacks[stackCount].frames, frames + 2, sizeof(void*) * n);
            stacks[stackCount].depth = n;
            stacks[stackCount].hits = 1;
            ++stackCount;
        } else {
            ++untraced;
        }
        tableLock.clear(std::memory_order_release);
    }
    inside = false;
}

// The top stacks by count, "== hits N" before each, at most depth frames (inlined calls
// included) each.
inline void PrintTrace(int top = 12, int depth = 10) {
    tracing.store(false);
    if (!stackCount) return;
    std::sort(stacks, stacks + stackCount,
              [](const Stack& a, const Stack& b) { return a.hits > b.hits; });
    for (int i = 0; i < std::min(top, stackCount); ++i) {
        std::fprintf(stderr, "== hits %ld\n", stacks[i].hits);
        for (int f = 0; f < std::min(depth, stacks[i].depth); ++f) {
            Dl_info info{};
            // A return address points after the call: step back into it.
            auto* pc = static_cast<char*>(stacks[i].frames[f]) - 1;
            if (!dladdr(pc, &info) || !info.dli_fname) continue;
            char cmd[1024];
            std::snprintf(cmd, sizeof cmd, "addr2line -C -f -i -p -e '%s' %#lx 2>/dev/null",
                          info.dli_fname,
                          static_cast<unsigned long>(pc - static_cast<char*>(info.dli_fbase)));
            if (FILE* out = popen(cmd, "r")) {
                char line[2048];
                while (std::fgets(line, sizeof line, out))
                    std::fprintf(stderr, "  %s", line);
                pclose(out);
            }
        }
    }
    if (untraced) std::fprintf(stderr, "== %ld allocations not traced\n", untraced);
    stackCount = 0;
    untraced = 0;
}

inline void* Allocate(std::size_t n) {
    count.fetch_add(1, std::memory_order_relaxed);
    if (tracing.load(std::memory_order_relaxed)) Record();
    return std::malloc(n ? n : 1);
}

}  // namespace AllocCounter

// The replaced operators pair malloc with free on purpose; GCC cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    if (void* p = AllocCounter::Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = AllocCounter::Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return AllocCounter::Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return AllocCounter::Allocate(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
