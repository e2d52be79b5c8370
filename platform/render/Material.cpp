/*
 * Registers a material's fields by name, gives string access to its textures and some of its
 * colours, and copies materials. The setters and getters are chains of name comparisons in which
 * several names can lead to one field. A setter that finds its field also raises version, which
 * tells the GL side that something changed. The accepted names stand in the setters, the getters
 * and HasProperty, so a new property has to be added to all of them.
 */
#include "platform/render/Material.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Texture.h"

namespace engine {

// Covers the public fields except version, which is a change counter and not part of the surface
// description. A new field needs a line here and another in Clone.
void Material::Reflect(TypeBuilder<Material>& t) {
    t.Field("shader", &Material::shader)
        .Field("color", &Material::color)
        .Field("mainTexture", &Material::mainTexture)
        .Field("mainTextureScale", &Material::mainTextureScale)
        .Field("mainTextureOffset", &Material::mainTextureOffset)
        .Field("emission", &Material::emission)
        .Field("transparent", &Material::transparent)
        .Field("smoothness", &Material::smoothness)
        .Field("skyTopColor", &Material::skyTopColor)
        .Field("skyHorizonColor", &Material::skyHorizonColor)
        .Field("skyBottomColor", &Material::skyBottomColor)
        .Field("horizonSharpness", &Material::horizonSharpness)
        .Field("sunColor", &Material::sunColor)
        .Field("sunDirection", &Material::sunDirection)
        .Field("sunSize", &Material::sunSize)
        .Field("cloudColor", &Material::cloudColor)
        .Field("cloudCover", &Material::cloudCover)
        .Field("cloudScale", &Material::cloudScale)
        .Field("starDensity", &Material::starDensity)
        .Field("skyFront", &Material::skyFront)
        .Field("skyBack", &Material::skyBack)
        .Field("skyLeft", &Material::skyLeft)
        .Field("skyRight", &Material::skyRight)
        .Field("skyUp", &Material::skyUp)
        .Field("skyDown", &Material::skyDown);
}

namespace {
// For a texture named _Foo on a material named Rock this logs: material 'Rock' has no texture
// property '_Foo'.
void WarnUnknown(const std::string& what, const std::string& name, const Material& m) {
    Debug::LogWarning("material '" + m.name() + "' has no " + what + " property '" + name + "'");
}
}  // namespace

// _MainTex and _BaseMap are two names for one slot, so a texture set under either is read back
// under both.
void Material::SetTexture(const std::string& name, Texture* tex) {
    if (name == "_MainTex" || name == "_BaseMap")
        mainTexture = tex;
    else if (name == "_FrontTex")
        skyFront = tex;
    else if (name == "_BackTex")
        skyBack = tex;
    else if (name == "_LeftTex")
        skyLeft = tex;
    else if (name == "_RightTex")
        skyRight = tex;
    else if (name == "_UpTex")
        skyUp = tex;
    else if (name == "_DownTex")
        skyDown = tex;
    else {
        // Leaving here skips the version bump below, so a mistyped name does not look like a
        // change to the GL side.
        WarnUnknown("texture", name, *this);
        return;
    }
    ++version;
}

// Null is also the answer for an unknown name, and unlike the setter this logs nothing;
// HasProperty tells an unknown name from a slot without a texture.
Texture* Material::GetTexture(const std::string& name) const {
    if (name == "_MainTex" || name == "_BaseMap") return mainTexture.get();
    if (name == "_FrontTex") return skyFront.get();
    if (name == "_BackTex") return skyBack.get();
    if (name == "_LeftTex") return skyLeft.get();
    if (name == "_RightTex") return skyRight.get();
    if (name == "_UpTex") return skyUp.get();
    if (name == "_DownTex") return skyDown.get();
    return nullptr;
}

// Works like SetTexture. Only these four colours have names here; others such as sunColor and
// cloudColor are reached through their fields, and writing a field directly leaves version as it
// was.
void Material::SetColor(const std::string& name, const Color& c) {
    if (name == "_Color" || name == "_BaseColor")
        color = c;
    else if (name == "_EmissionColor")
        emission = c;
    else if (name == "_SkyTint" || name == "_TopColor")
        skyTopColor = c;
    else if (name == "_HorizonColor")
        skyHorizonColor = c;
    else {
        WarnUnknown("colour", name, *this);
        return;
    }
    ++version;
}

Color Material::GetColor(const std::string& name) const {
    if (name == "_Color" || name == "_BaseColor") return color;
    if (name == "_EmissionColor") return emission;
    if (name == "_SkyTint" || name == "_TopColor") return skyTopColor;
    if (name == "_HorizonColor") return skyHorizonColor;
    // An unknown name gives a colour built from zero, which a known property may hold too, so the
    // value alone does not prove that the name was wrong.
    return Color(0.f);
}

bool Material::HasProperty(const std::string& name) const {
    // Holds the texture and the colour names together, aliases included, so a true result does not
    // say which of the two getters to use.
    static const char* const known[] = {"_MainTex",  "_BaseMap",     "_FrontTex",      "_BackTex",
                                        "_LeftTex",  "_RightTex",    "_UpTex",         "_DownTex",
                                        "_Color",    "_BaseColor",   "_EmissionColor", "_SkyTint",
                                        "_TopColor", "_HorizonColor"};
    for (const char* k : known)
        if (name == k) return true;
    return false;
}

// Starts from a default material and copies field by field, so a field left out here would
// silently fall back to its default in the copy. The textures are shared with the source, not
// duplicated. version is not copied: the clone is a new object and counts from 1.
std::unique_ptr<Material> Material::Clone() const {
    auto m = std::make_unique<Material>();
    m->shader = shader;
    m->color = color;
    m->mainTexture = mainTexture;
    m->mainTextureScale = mainTextureScale;
    m->mainTextureOffset = mainTextureOffset;
    m->emission = emission;
    m->transparent = transparent;
    m->smoothness = smoothness;
    m->skyTopColor = skyTopColor;
    m->skyHorizonColor = skyHorizonColor;
    m->skyBottomColor = skyBottomColor;
    m->horizonSharpness = horizonSharpness;
    m->sunColor = sunColor;
    m->sunDirection = sunDirection;
    m->sunSize = sunSize;
    m->cloudColor = cloudColor;
    m->cloudCover = cloudCover;
    m->cloudScale = cloudScale;
    m->starDensity = starDensity;
    m->skyFront = skyFront;
    m->skyBack = skyBack;
    m->skyLeft = skyLeft;
    m->skyRight = skyRight;
    m->skyUp = skyUp;
    m->skyDown = skyDown;
    m->SetName(name() + " (Instance)");
    return m;
}

}  // namespace engine
