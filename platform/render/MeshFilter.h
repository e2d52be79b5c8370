/*
 * A component with a single mesh reference, which both setters overwrite; meshes are shared
 * between objects, with no per-object copy as renderers have for materials.
 */
#pragma once
#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace engine {

template <class T>
class TypeBuilder;

// Holds the mesh its object's renderer draws.
class MeshFilter : public Component {
public:
    static void Reflect(TypeBuilder<MeshFilter>& t);
    bool IsBehaviour() const override { return false; }

    Ref<Mesh> sharedMesh;
    Mesh* mesh() const { return sharedMesh.get(); }
    void SetMesh(Mesh* m) { sharedMesh = m; }
    void SetSharedMesh(Mesh* m) { sharedMesh = m; }
};

}  // namespace engine
