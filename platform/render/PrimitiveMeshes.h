#pragma once
#include <memory>
#include <string>

#include "platform/render/Mesh.h"

namespace engine {

// The built-in meshes, sized as editors make them: a unit cube, a sphere of diameter 1, a
// cylinder and a capsule 2 high and 1 across, a 10 x 10 plane facing up, a unit quad facing -Z,
// a cone 1 high, a torus 1 across. Resources knows them as "builtin/<name>".
struct PrimitiveMeshes {
    static std::unique_ptr<Mesh> Cube();
    static std::unique_ptr<Mesh> Sphere(int segments = 24, int rings = 16);
    static std::unique_ptr<Mesh> Cylinder(int segments = 24);
    static std::unique_ptr<Mesh> Capsule(int segments = 24, int rings = 8);
    static std::unique_ptr<Mesh> Plane(int cells = 10);
    static std::unique_ptr<Mesh> Quad();
    static std::unique_ptr<Mesh> Cone(int segments = 24);
    static std::unique_ptr<Mesh> Torus(int segments = 32, int sides = 12);
    // By name ("cube", "sphere", ...); none for an unknown name.
    static std::unique_ptr<Mesh> Make(const std::string& name);
    // Sized by its names, so a name added here cannot leave a null slot behind.
    static constexpr const char* NAMES[] = {"cube",  "sphere", "cylinder", "capsule",
                                            "plane", "quad",   "cone",     "torus"};
    // Registers every built-in mesh under "builtin/<name>" with the engine's resources.
    static void RegisterAll();
};

}  // namespace engine
