#pragma once
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/data/DataAsset.h"

namespace engine {

class Texture;
template <class T>
class TypeBuilder;

enum class MaterialShader {
    Lit,          // lit by the sun and ambient, shadowed, fogged
    Unlit,        // colour and texture only (glows, portals, particles)
    SkyGradient,  // sky: vertical gradient with a sun disc and soft clouds
    SkySixSided,  // sky: six images
};

// A surface description, shared by identity: two renderers with the same material draw the
// same; swapping a sky compares materials by pointer. Also the sky material of cameras.
class Material : public DataAsset {
public:
    Material() = default;
    ~Material() override = default;
    static void Reflect(TypeBuilder<Material>& t);

    MaterialShader shader = MaterialShader::Lit;
    Color color{1.f};
    Ref<Texture> mainTexture;
    Vector2 mainTextureScale{1.f};
    Vector2 mainTextureOffset{0.f};
    Color emission{0, 0, 0, 1};
    bool transparent = false;  // alpha-blended, drawn after opaque surfaces, back to front
    float smoothness = 0.35f;  // strength of the sun's highlight

    // Sky gradient: top of the dome, the horizon band, below the horizon.
    Color skyTopColor{0.25f, 0.55f, 0.95f, 1.f};
    Color skyHorizonColor{0.75f, 0.88f, 1.f, 1.f};
    Color skyBottomColor{0.55f, 0.7f, 0.9f, 1.f};
    float horizonSharpness = 2.5f;  // higher: a thinner horizon band
    Color sunColor{1.f, 0.97f, 0.85f, 1.f};
    Vector3 sunDirection{0.3f, 0.5f, 0.8f};  // toward the sun
    float sunSize = 0.04f;                   // angular radius, radians
    Color cloudColor{1.f, 1.f, 1.f, 1.f};
    float cloudCover = 0.4f;  // 0: clear sky
    float cloudScale = 1.f;
    float starDensity = 0.f;  // night skies
    // Six-sided sky images.
    Ref<Texture> skyFront, skyBack, skyLeft, skyRight, skyUp, skyDown;

    // Named texture and colour properties as shaders name them ("_MainTex", "_Color",
    // "_EmissionColor"). An unknown name is logged once and ignored.
    void SetTexture(const std::string& name, Texture* tex);
    Texture* GetTexture(const std::string& name) const;
    void SetColor(const std::string& name, const Color& c);
    Color GetColor(const std::string& name) const;
    bool HasProperty(const std::string& name) const;

    // A copy with the same values (its own identity).
    std::unique_ptr<Material> Clone() const;

    // Bumped on every property change made through the setters; the GL side reads it.
    uint32_t version = 1;
};

}  // namespace engine
