/*
 * Makes the render types known to the type registry and the image and mesh files known to
 * Resources. The file loaders return a plain Object, so Resources needs no knowledge of meshes or
 * textures. When an engine exists, the call also brings its RenderWorld into being.
 */
#include "platform/render/RenderTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/data/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ObjLoader.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Skybox.h"
#include "platform/render/TextureLoader.h"

namespace engine {

void RegisterRenderTypes() {
    // A function-local static is initialised once, even with several threads calling, so later
    // calls skip the whole lambda.
    static const bool once = [] {
        RegisterEnum<CameraClearFlags>(
            {{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}});
        RegisterEnum<MaterialShader>(
            {{"Lit", 0}, {"Unlit", 1}, {"SkyGradient", 2}, {"SkySixSided", 3}});
        RegisterEnum<ShadowCastingMode>({{"Off", 0}, {"On", 1}});
        RegisterEnum<LightType>({{"Directional", 0}});
        RegisterEnum<LightShadows>({{"None", 0}, {"Hard", 1}, {"Soft", 2}});
        RegisterEnum<ParticleShape>({{"Sphere", 0}, {"Hemisphere", 1}, {"Cone", 2}, {"Box", 3}});
        RegisterEnum<ParticleSimulationSpace>({{"Local", 0}, {"World", 1}});
        RegisterType<Camera>("Camera");
        RegisterType<Material>("Material");
        RegisterType<Mesh>("Mesh");
        RegisterType<Texture>("Texture");
        RegisterType<MeshFilter>("MeshFilter");
        RegisterType<MeshRenderer>("MeshRenderer");
        RegisterType<Light>("Light");
        RegisterType<Skybox>("Skybox");
        RegisterType<RenderSettings>("RenderSettings");
        RegisterType<ParticleSystem>("ParticleSystem");
        auto obj = [](const std::string& file, const std::string&) -> std::unique_ptr<Object> {
            return ObjLoader::LoadFile(file);
        };
        auto image = [](const std::string& file, const std::string&) -> std::unique_ptr<Object> {
            // Content images are drawn, never edited: the CPU copy can go once uploaded.
            std::unique_ptr<Texture> t = TextureLoader::LoadFile(file);
            t->keepPixels = false;
            return t;
        };
        Resources::AddLoader(".obj", obj);
        // Both extensions share one loader because stb_image tells PNG from JPEG by the bytes, not
        // by the name.
        Resources::AddLoader(".png", image);
        Resources::AddLoader(".jpg", image);
        return true;
    }();
    (void)once;
    // Stays outside the static: a first call made without an engine registers only the types, and
    // a later call with one still gets its world.
    if (Engine::Exists()) RenderWorld::Get();  // makes the built-in meshes
}

}  // namespace engine
