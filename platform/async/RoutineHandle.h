#pragma once
#include <cstdint>

namespace engine {

// Names a started engine routine, for StopRoutine and for waiting on it. Harmless once it ended.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
