#pragma once

namespace engine {

// The value of streams that carry no data.
struct Unit {
    bool operator==(const Unit&) const = default;
};

}  // namespace engine
