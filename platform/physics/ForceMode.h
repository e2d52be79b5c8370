#pragma once

namespace engine {

// How AddForce / AddTorque read their vector.
enum class ForceMode {
    Force,           // continuous, mass-dependent: dv = F / m * dt
    Acceleration,    // continuous, mass-independent: dv = a * dt
    Impulse,         // instant, mass-dependent: dv = J / m
    VelocityChange,  // instant, mass-independent: dv = v
};

}  // namespace engine
