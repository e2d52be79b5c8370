#pragma once
#include <iterator>

namespace engine::gl {

// Uniform slots, shared by every program (each looks up the names it has). A program keeps one
// location per slot, so its array, this enum and the names below must agree in length.
enum U {
    U_MODEL,
    U_VIEWPROJ,
    U_LIGHTVP,
    U_NORMALMAT,
    U_UVST,
    U_COLOR,
    U_EMISSION,
    U_TEX,
    U_HASTEX,
    U_FLIPV,
    U_LIT,
    U_SUNDIR,
    U_SUNCOLOR,
    U_AMBIENT,
    U_SMOOTH,
    U_SHADOWMAP,
    U_SHADOWON,
    U_SHADOWSTRENGTH,
    U_CAMPOS,
    U_FOGCOLOR,
    U_FOG,
    U_FOGON,
    U_INVVP,
    U_SKYTOP,
    U_SKYHORIZON,
    U_SKYBOTTOM,
    U_HSHARP,
    U_SKYSUNCOLOR,
    U_SKYSUNDIR,
    U_SUNSIZE,
    U_CLOUDCOLOR,
    U_CLOUDCOVER,
    U_CLOUDSCALE,
    U_STARS,
    U_TIME,
    U_CUBE,
    U_SIXSIDED,
    U_SCREEN,
    U_ALPHAMASK,
    U_COUNT
};
inline constexpr const char* UNIFORM_NAMES[] = {
    "uModel",      "uViewProj",   "uLightVP",    "uNormalMat",   "uUvST",      "uColor",
    "uEmission",   "uTex",        "uHasTex",     "uFlipV",       "uLit",       "uSunDir",
    "uSunColor",   "uAmbient",    "uSmooth",     "uShadowMap",   "uShadowOn",  "uShadowStrength",
    "uCamPos",     "uFogColor",   "uFog",        "uFogOn",       "uInvVP",     "uSkyTop",
    "uSkyHorizon", "uSkyBottom",  "uHSharp",     "uSkySunColor", "uSkySunDir", "uSunSize",
    "uCloudColor", "uCloudCover", "uCloudScale", "uStars",       "uTime",      "uCube",
    "uSixSided",   "uScreen",     "uAlphaMask"};
static_assert(std::size(UNIFORM_NAMES) == U_COUNT, "one name per uniform slot");

}  // namespace engine::gl
