/*
 * Ties the physics enums, the components and the material asset to the names that data uses for
 * them, and routes the project's physics settings to Physics. The strings and numbers here act as
 * a data format, so renaming or renumbering an entry can change how existing files are read.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/data/ProjectSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Physics.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
    RegisterEnum<ForceMode>(
        {{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}});
    // Each axis is one bit, so flags combine by OR. The last three names are ready sums:
    // FreezePosition is 2 + 4 + 8 = 14, FreezeRotation is 16 + 32 + 64 = 112, and FreezeAll is 14
    // + 112 = 126. They must follow if an axis bit changes.
    RegisterEnum<RigidbodyConstraints>({{"None", 0},
                                        {"FreezePositionX", 2},
                                        {"FreezePositionY", 4},
                                        {"FreezePositionZ", 8},
                                        {"FreezeRotationX", 16},
                                        {"FreezeRotationY", 32},
                                        {"FreezeRotationZ", 64},
                                        {"FreezePosition", 14},
                                        {"FreezeRotation", 112},
                                        {"FreezeAll", 126}});
    RegisterEnum<QueryTriggerInteraction>({{"UseGlobal", 0}, {"Ignore", 1}, {"Collide", 2}});
    RegisterEnum<PhysicMaterialCombine>(
        {{"Average", 0}, {"Minimum", 1}, {"Multiply", 2}, {"Maximum", 3}});

    // Assets are {"type": "PhysicMaterial", "fields": {...}} files read by the data loader.
    RegisterType<PhysicMaterial>("PhysicMaterial");
    RegisterType<Rigidbody>("Rigidbody");
    RegisterType<Collider>("Collider");
    RegisterType<SphereCollider, Collider>("SphereCollider");
    RegisterType<BoxCollider, Collider>("BoxCollider");
    RegisterType<CapsuleCollider, Collider>("CapsuleCollider");
    RegisterType<MeshCollider, Collider>("MeshCollider");

    ProjectSettings::AddSectionHandler("physics", [](const Json& s) { Physics::LoadSettings(s); });
}

}  // namespace engine
