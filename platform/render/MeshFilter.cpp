/*
 * Registers one mesh reference under two names, so both reach the same field.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/TypeRegistry.h"

namespace engine {

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) {
    t.Field("mesh", &MeshFilter::sharedMesh).Field("sharedMesh", &MeshFilter::sharedMesh);
}

}  // namespace engine
