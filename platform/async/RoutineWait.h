#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// What an engine routine yields: `co_yield WaitForSeconds(1.f);`, `co_yield nullptr;` (one
// frame), `co_yield WaitUntil([&] { return done; });`, or `co_yield handle;` to wait for another
// routine.
struct RoutineWait {
    enum class Kind { Frame, Seconds, Realtime, Until, Routine };
    Kind kind = Kind::Frame;
    double amount = 0;
    std::function<bool()> predicate;
    uint64_t routine = 0;
};

inline RoutineWait WaitForSeconds(float s) {
    return {RoutineWait::Kind::Seconds, s, {}, 0};
}
inline RoutineWait WaitForSecondsRealtime(float s) {
    return {RoutineWait::Kind::Realtime, s, {}, 0};
}
inline RoutineWait WaitForNextFrame() {
    return {};
}
inline RoutineWait WaitUntil(std::function<bool()> p) {
    return {RoutineWait::Kind::Until, 0, std::move(p), 0};
}
inline RoutineWait WaitWhile(std::function<bool()> p) {
    return {RoutineWait::Kind::Until, 0, [p = std::move(p)] { return !p || !p(); }, 0};
}

}  // namespace engine
