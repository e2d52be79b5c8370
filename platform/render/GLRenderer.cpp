/*
 * Draws the world and its 2D overlay with OpenGL. BeginFrame clears the screen, so it comes before
 * the frame's cameras; RenderCamera fills the shadow map, then draws opaque meshes, sky,
 * transparent meshes and particles, and RenderOverlay paints quads and canvas models on the
 * screen. GPU copies are made at first use and redone when a version or size changes, with their
 * GL names kept on the assets, or in cubes_ for sky cubemaps. dynVerts_ is scratch shared by mesh
 * uploads, particles and quads, so its contents last until the next of them. The context must be
 * current throughout, destructor included.
 */
#include "platform/render/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"

namespace engine {

using namespace gl;

namespace {

// Attribute locations 0 to 2 must match the layout that Upload sets. Normals have their own matrix
// so they stay perpendicular to the surface under uneven scale. uUvST holds tiling in xy and
// offset in zw: uv (0.5, 0.5) with (2, 2, 0.1, 0) becomes (1.1, 1).
const char* LIT_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNrm;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel, uViewProj, uLightVP;
uniform mat3 uNormalMat;
uniform vec4 uUvST;
out vec3 vWorld; out vec3 vNrm; out vec2 vUv; out vec4 vShadow;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNrm = uNormalMat * aNrm;
    vUv = aUv * uUvST.xy + uUvST.zw;
    vShadow = uLightVP * w;
    gl_Position = uViewProj * w;
})";

const char* LIT_FS = R"(#version 330 core
in vec3 vWorld; in vec3 vNrm; in vec2 vUv; in vec4 vShadow;
uniform vec4 uColor; uniform vec3 uEmission;
uniform sampler2D uTex; uniform int uHasTex; uniform int uFlipV; uniform int uLit;
uniform vec3 uSunDir; uniform vec3 uSunColor; uniform vec3 uAmbient; uniform float uSmooth;
uniform sampler2DShadow uShadowMap; uniform int uShadowOn; uniform float uShadowStrength;
uniform vec3 uCamPos; uniform vec3 uFogColor; uniform vec2 uFog; uniform int uFogOn;
uniform vec4 uUvST;
out vec4 oColor;
float Shadow(vec3 n) {
    if (uShadowOn == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0008 + 0.0025 * (1.0 - clamp(dot(n, uSunDir), 0.0, 1.0));
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - bias));
    return lit / 9.0;
}
void main() {
    vec2 uv = uFlipV == 1 ? vec2(vUv.x, 1.0 - vUv.y) : vUv;
    vec4 base = uColor;
    // Textures upload clamped: a tiled material wraps here, keeping the unwrapped gradients
    // so the mip level holds across the seams.
    if (uHasTex == 1)
        base *= uUvST.xy == vec2(1.0) ? texture(uTex, uv)
                                      : textureGrad(uTex, fract(uv), dFdx(uv), dFdy(uv));
    vec3 c = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNrm);
        float ndl = max(dot(n, uSunDir), 0.0);
        float sh = mix(1.0, Shadow(n), uShadowStrength);
        // Sky above, a darker bounce below: reads better than a flat ambient on round shapes.
        vec3 amb = uAmbient * mix(0.7, 1.15, n.y * 0.5 + 0.5);
        vec3 v = normalize(uCamPos - vWorld);
        vec3 h = normalize(v + uSunDir);
        float spec = pow(max(dot(n, h), 0.0), 8.0 + uSmooth * 120.0) * uSmooth * ndl;
        float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.25;
        c = base.rgb * (amb + uSunColor * ndl * sh) + uSunColor * spec * sh + amb * rim * base.rgb;
    }
    c += uEmission;
    // Soft shoulder instead of a hard clip, so sunlit white keeps some shape.
    c = c / (1.0 + max(c - 0.8, 0.0) * 1.2);
    if (uFogOn == 1) {
        float d = length(vWorld - uCamPos);
        float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
        c = mix(c, uFogColor, f);
    }
    oColor = vec4(c, base.a);
})";

// Reads location 0 alone, so the vertex arrays made for the lit program serve here unchanged.
const char* SHADOW_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel, uLightVP;
void main() { gl_Position = uLightVP * uModel * vec4(aPos, 1.0); })";
// Nothing to output: the target has no colour, and the depth is written without the shader's help.
const char* SHADOW_FS = R"(#version 330 core
void main() {})";

// A full-screen triangle; each pixel works out its view ray from the inverse view-projection.
const char* SKY_VS = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
})";
// The view ray runs from the pixel's near-plane point to its far-plane point, each divided by w,
// so the camera's position cancels out. A six-sided sky returns after the cube lookup; the rest
// builds a gradient and lays sun, stars and clouds over it, the last two above the horizon only. A
// star needs a cell hash of at least 1 - uStars * 0.02, so full density lights about one cell in
// fifty. The 0.08 added to y keeps cloud coordinates finite near the horizon, where the clouds
// also fade out.
const char* SKY_FS = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvVP;
uniform vec3 uSkyTop, uSkyHorizon, uSkyBottom, uSkySunColor, uSkySunDir, uCloudColor;
uniform float uHSharp, uSunSize, uCloudCover, uCloudScale, uStars, uTime;
uniform int uSixSided; uniform samplerCube uCube;
out vec4 oColor;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1, 0)), u.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), u.x), u.y);
}
float Fbm(vec2 p) {
    float s = 0.0, a = 0.5;
    for (int i = 0; i < 5; ++i) { s += a * Noise(p); p = p * 2.03 + vec2(17.0, 9.0); a *= 0.5; }
    return s;
}
void main() {
    vec4 a = uInvVP * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvVP * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
    if (uSixSided == 1) { oColor = vec4(texture(uCube, d).rgb, 1.0); return; }
    float y = d.y;
    // Smooth at the horizon: a pow below 1 there would draw a hard line.
    vec3 c = y >= 0.0 ? mix(uSkyHorizon, uSkyTop, 1.0 - pow(1.0 - clamp(y, 0.0, 1.0), uHSharp))
                      : mix(uSkyHorizon, uSkyBottom, 1.0 - pow(1.0 - clamp(-y, 0.0, 1.0), uHSharp));
    vec3 s = normalize(uSkySunDir);
    float cosA = dot(d, s);
    float ang = acos(clamp(cosA, -1.0, 1.0));
    c += uSkySunColor * (0.35 * pow(max(cosA, 0.0), 12.0) + 0.25 * pow(max(cosA, 0.0), 300.0));
    c = mix(c, uSkySunColor * 1.2, smoothstep(uSunSize, uSunSize * 0.8, ang));
    if (uStars > 0.0 && y > 0.0) {
        vec2 cell = floor(vec2(atan(d.z, d.x), asin(y)) * 120.0);
        float h = Hash(cell);
        c += vec3(step(1.0 - uStars * 0.02, h)) * smoothstep(0.0, 0.3, y) * 0.9;
    }
    if (uCloudCover > 0.0 && y > 0.0) {
        vec2 p = d.xz / (y + 0.08) * 0.6 * uCloudScale + vec2(uTime * 0.004, 0.0);
        float n = Fbm(p);
        float cover = smoothstep(0.62 - uCloudCover * 0.5, 0.82 - uCloudCover * 0.4, n);
        cover *= smoothstep(0.0, 0.25, y);
        vec3 cc = uCloudColor * (0.85 + 0.25 * Fbm(p * 2.0 + 3.0)) + uSkySunColor * 0.15 * pow(max(cosA, 0.0), 4.0);
        c = mix(c, cc, cover * 0.85);
    }
    oColor = vec4(c, 1.0);
})";

// Corners arrive in world space, already turned to the camera by DrawParticles, so no model matrix
// is needed.
const char* PARTICLE_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv; out vec4 vColor;
void main() { vUv = aUv; vColor = aColor; gl_Position = uViewProj * vec4(aPos, 1.0); })";
// The cut-off is about one step of an 8-bit alpha: texels that would add nothing visible skip
// blending.
const char* PARTICLE_FS = R"(#version 330 core
in vec2 vUv; in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv) * vColor; if (oColor.a < 0.004) discard; })";

// Pixels to clip space: on a screen 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5. Depth is the
// same for every quad, so draw order alone decides what lies on top.
const char* OVERLAY_VS = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv; out vec4 vColor;
void main() { vUv = aUv; vColor = aColor; gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0); })";
// The mask mode replaces the texel's colour with white and keeps its alpha, so a glyph takes the
// quad's colour even when its atlas is a full RGBA image.
const char* OVERLAY_FS = R"(#version 330 core
in vec2 vUv; in vec4 vColor;
uniform sampler2D uTex; uniform int uHasTex; uniform int uAlphaMask; uniform int uFlipV;
out vec4 oColor;
void main() {
    vec2 uv = uFlipV == 1 ? vec2(vUv.x, 1.0 - vUv.y) : vUv;
    vec4 t = uHasTex == 1 ? texture(uTex, uv) : vec4(1.0);
    if (uAlphaMask == 1) t = vec4(1.0, 1.0, 1.0, t.a);
    oColor = t * vColor;
})";

void SetVec3(int loc, const Vector3& v) {
    glUniform3f(loc, v.x, v.y, v.z);
}
void SetColor3(int loc, const Color& c) {
    glUniform3f(loc, c.r, c.g, c.b);
}

// The next mip level of an image: each texel the mean of a 2 x 2 block (the last row or column
// of an odd size counts twice), rounded.
void HalveImage(const uint8_t* src, int w, int h, int bpp, std::vector<uint8_t>& dst, int& dw,
                int& dh) {
    // Halving rounds down and stops at 1: 5 x 3 becomes 2 x 1. Along a side of length 1 the
    // clamped indices below read the same row or column twice.
    dw = std::max(w / 2, 1);
    dh = std::max(h / 2, 1);
    // dst must not be the buffer src points into, as this resize could move or overwrite it.
    dst.resize(static_cast<size_t>(dw) * dh * bpp);
    for (int y = 0; y < dh; ++y) {
        const size_t r0 = static_cast<size_t>(std::min(2 * y, h - 1)) * w;
        const size_t r1 = static_cast<size_t>(std::min(2 * y + 1, h - 1)) * w;
        for (int x = 0; x < dw; ++x) {
            const size_t c0 = static_cast<size_t>(std::min(2 * x, w - 1));
            const size_t c1 = static_cast<size_t>(std::min(2 * x + 1, w - 1));
            uint8_t* out = &dst[(static_cast<size_t>(y) * dw + x) * bpp];
            for (int k = 0; k < bpp; ++k) {
                const int sum = src[(r0 + c0) * bpp + k] + src[(r0 + c1) * bpp + k] +
                                src[(r1 + c0) * bpp + k] + src[(r1 + c1) * bpp + k];
                // Adding 2 rounds to nearest: 1 + 1 + 2 + 2 = 6 gives 2, where plain division
                // gives 1 and would darken the image a little at each level.
                out[k] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
}

// A null material is no sky. RenderCamera uses this to refuse a sky material with some other
// shader, and the shadow pass to leave sky materials out.
bool IsSky(const Material* m) {
    return m &&
           (m->shader == MaterialShader::SkyGradient || m->shader == MaterialShader::SkySixSided);
}

}  // namespace

GLRenderer::GLRenderer() {
    // Asks the current context, so one must exist before the renderer is constructed. The answer
    // picks between immutable and per-level storage in TextureName.
    texStorage_ = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
    // Comes before the other GL objects are made: it can throw, and then no destructor would run
    // to delete them.
    BuildPrograms();
    // The core profile needs a vertex array bound for any draw. The sky triangle has no attributes
    // and uses the empty one; particles and quads share the dynamic one and each set their own
    // layout on it.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &dynVao_);
    glGenBuffers(1, &dynVbo_);
    // Shadow map: depth texture compared in the shader with hardware PCF.
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    // Null data reserves the storage; RenderShadowMap fills it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // With comparison on, linear filtering blends the results of neighbouring comparisons, which
    // softens the edge of each tap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a sampler2DShadow lookup return how much of the sample passes "reference depth <=
    // stored depth", not the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // Without a colour attachment both buffers must be set to none, or GL 3.3 counts the
    // framebuffer as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A white texel for untextured draws and a soft dot for particles without a texture.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTex_);
    glBindTexture(GL_TEXTURE_2D, whiteTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const int D = 32;
    std::vector<uint8_t> dot(D * D * 4);
    for (int y = 0; y < D; ++y)
        for (int x = 0; x < D; ++x) {
            // Samples at texel centres, mapped to -1..1: column 0 gives -0.969 and column 31 gives
            // 0.969, so the dot is symmetric.
            float dx = (x + 0.5f) / D * 2 - 1, dy = (y + 0.5f) / D * 2 - 1;
            // Falls from the middle to 0 at distance 1; the corners lie beyond that and clamp to
            // 0, so the quad's square outline never shows.
            float a = Mathf::Clamp01(1.f - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = &dot[(y * D + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // The power thins the rim: a = 0.25 gives 0.125 * 255, stored as 31.
            p[3] = static_cast<uint8_t>(std::pow(a, 1.5f) * 255.f);
        }
    glGenTextures(1, &dotTex_);
    glBindTexture(GL_TEXTURE_2D, dotTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, D, D, 0, GL_RGBA, GL_UNSIGNED_BYTE, dot.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // clear() keeps a vector's capacity, so after this the lists and the vertex scratch seldom
    // allocate during a frame.
    opaque_.reserve(1024);
    cameraList_.reserve(1024);
    transparent_.reserve(256);
    dynVerts_.reserve(64 * 1024);
}

GLRenderer::~GLRenderer() {
    // GPU copies go with the context: forget them so a new backend uploads again.
    for (auto& r : uploadedTextures_)
        if (Texture* t = r.get()) {
            // A render texture also owns a framebuffer and perhaps a depth buffer, which
            // ReleaseTexture would leave behind. Its picture is not saved.
            if (auto* rt = dynamic_cast<RenderTexture*>(t)) {
                ReleaseRenderTexture(*rt);
            } else {
                // Must come before the release: with keepPixels off, the GPU may hold the one copy
                // of the image, and a later renderer needs the pixels to upload it again.
                ReadBack(*t);
                ReleaseTexture(*t);
            }
        }
    for (auto& r : uploadedMeshes_)
        if (Mesh* m = r.get()) ReleaseMesh(*m);
    // These names live in the cache alone, so they are deleted whether or not the material still
    // exists.
    for (auto& c : cubes_)
        glDeleteTextures(1, &c.name);
    for (Program* p : {&lit_, &shadow_, &sky_, &particle_, &overlay_})
        glDeleteProgram(p->id);
    glDeleteTextures(1, &shadowTex_);
    glDeleteTextures(1, &whiteTex_);
    glDeleteTextures(1, &dotTex_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &dynVao_);
    glDeleteBuffers(1, &dynVbo_);
}

// Returns a linked program, or throws with the driver's log after deleting the shaders and program
// made so far. The name serves the error message only.
uint32_t GLRenderer::CompileProgram(const char* vs, const char* fs, const char* name) {
    auto stage = [name](GLenum type, const char* src) {
        GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetShaderInfoLog(s, sizeof log, nullptr, log);
            glDeleteShader(s);
            throw std::runtime_error(std::string(name) + " shader: " + log);
        }
        return s;
    };
    GLuint v = stage(GL_VERTEX_SHADER, vs), f = 0;
    try {
        // The vertex shader already exists here, so a fragment shader that fails to compile must
        // not leave it behind.
        f = stage(GL_FRAGMENT_SHADER, fs);
    } catch (...) {
        glDeleteShader(v);
        throw;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Flagged shaders go with the program, or now once detached.
    glDetachShader(p, v);
    glDetachShader(p, f);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        glDeleteProgram(p);
        throw std::runtime_error(std::string(name) + " program: " + log);
    }
    return p;
}

void GLRenderer::BuildPrograms() {
    struct {
        Program* p;
        const char *vs, *fs, *name;
    } list[] = {{&lit_, LIT_VS, LIT_FS, "lit"},
                {&shadow_, SHADOW_VS, SHADOW_FS, "shadow"},
                {&sky_, SKY_VS, SKY_FS, "sky"},
                {&particle_, PARTICLE_VS, PARTICLE_FS, "particle"},
                {&overlay_, OVERLAY_VS, OVERLAY_FS, "overlay"}};
    try {
        for (auto& e : list) {
            e.p->id = CompileProgram(e.vs, e.fs, e.name);
            // A name the program does not use gets location -1, which glUniform calls ignore, so
            // one index list serves all the programs.
            for (int i = 0; i < U_COUNT; ++i)
                e.p->loc[i] = glGetUniformLocation(e.p->id, UNIFORM_NAMES[i]);
        }
    } catch (...) {
        // The constructor fails and no destructor runs: the programs made so far go here.
        for (auto& e : list) {
            // Relies on ids starting at 0: a program that was not reached, or failed to build,
            // still has 0 and is passed over.
            if (e.p->id) glDeleteProgram(e.p->id);
            e.p->id = 0;
        }
        throw;
    }
}

// Brings the mesh's GPU buffers up to its current version. When it has work to do it overwrites
// dynVerts_ and leaves no vertex array bound, so callers bind glVao after this call, not before.
void GLRenderer::Upload(Mesh& m) {
    if (m.glVao && m.uploadedVersion == m.version) return;
    if (!m.glVao) {
        glGenVertexArrays(1, &m.glVao);
        glGenBuffers(1, &m.glVbo);
        glGenBuffers(1, &m.glIbo);
        // Registered when the names are made, so the destructor can find the mesh; a later version
        // refills the same buffers under the same names.
        uploadedMeshes_.emplace_back(&m);
    }
    const size_t n = m.vertices.size();
    // Eight floats a vertex, interleaved: position 3, normal 3, uv 2.
    dynVerts_.resize(n * 8);
    for (size_t i = 0; i < n; ++i) {
        float* v = &dynVerts_[i * 8];
        const Vector3& p = m.vertices[i];
        // Positions alone set the vertex count. Normals or uvs that are missing or too short are
        // filled with up and (0, 0), not read past their end.
        Vector3 nr = i < m.normals.size() ? m.normals[i] : Vec3::up;
        Vector2 uv = i < m.uv.size() ? m.uv[i] : Vector2(0.f);
        v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = nr.x, v[4] = nr.y, v[5] = nr.z, v[6] = uv.x,
        v[7] = uv.y;
    }
    glBindVertexArray(m.glVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.glVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynVerts_.size() * sizeof(float)),
                 dynVerts_.data(), GL_STATIC_DRAW);
    // The index buffer binding is recorded in the vertex array, so it is made while glVao is
    // bound. That is why draws can bind the array alone and pass a null index pointer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.glIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m.triangles.size() * sizeof(uint32_t)), m.triangles.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The stride of 32 bytes is the eight floats above, with the normal at byte 12 and the uv at
    // byte 24.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
    glBindVertexArray(0);
    m.uploadedVersion = m.version;
}

// The names go back to 0, so a second release does nothing and the next Upload starts from new
// buffers.
void GLRenderer::ReleaseMesh(Mesh& m) {
    if (m.glVao) glDeleteVertexArrays(1, &m.glVao);
    if (m.glVbo) glDeleteBuffers(1, &m.glVbo);
    if (m.glIbo) glDeleteBuffers(1, &m.glIbo);
    m.glVao = m.glVbo = m.glIbo = 0;
    m.uploadedVersion = 0;
}

// An image whose pixels live on the GPU only is lost here unless ReadBack has run.
void GLRenderer::ReleaseTexture(Texture& t) {
    if (t.glName) glDeleteTextures(1, &t.glName);
    t.glName = 0;
    t.uploadedVersion = 0;
}

// EnsureTarget registers a target again each time it remakes it, so the destructor can meet one
// twice; the zeroed names make the second visit do nothing.
void GLRenderer::ReleaseRenderTexture(RenderTexture& t) {
    if (t.glFramebuffer) glDeleteFramebuffers(1, &t.glFramebuffer);
    if (t.glDepth) glDeleteRenderbuffers(1, &t.glDepth);
    if (t.glName) glDeleteTextures(1, &t.glName);
    t.glFramebuffer = t.glDepth = t.glName = 0;
    t.uploadedVersion = 0;
}

void GLRenderer::EnsureTarget(RenderTexture& rt) {
    if (!rt.IsCreated()) rt.Create();
    // uploadedVersion doubles as the size the target was made at.
    uint32_t sizeKey = static_cast<uint32_t>(rt.width) * 65536u + static_cast<uint32_t>(rt.height);
    // The key holds the width in the high 16 bits and the height in the low ones: 256 x 128 gives
    // 256 * 65536 + 128 = 16777344. One comparison then catches a change of either side.
    if (rt.glFramebuffer && rt.uploadedVersion == sizeKey) return;
    // Drops the objects of the old size first; the new names below would otherwise overwrite
    // theirs and leak them.
    ReleaseRenderTexture(rt);
    glGenTextures(1, &rt.glName);
    glBindTexture(GL_TEXTURE_2D, rt.glName);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.width, rt.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // No mip levels are made here, so the minifying filter must be a plain one. GL's default asks
    // for mips, and the texture would count as incomplete.
    GLint filter = rt.bilinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &rt.glFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, rt.glFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rt.glName, 0);
    // depth is a number of bits: 0 makes no depth buffer, 1 to 16 a 16-bit one, more a 24-bit one.
    // Without one, nothing drawn into the target hides anything by depth.
    if (rt.depth > 0) {
        glGenRenderbuffers(1, &rt.glDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, rt.glDepth);
        glRenderbufferStorage(GL_RENDERBUFFER,
                              rt.depth > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, rt.width,
                              rt.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rt.glDepth);
    }
    // A failure is logged once for each size: the key is stored below all the same, so later
    // frames return early instead of retrying and logging again.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("render texture " + std::to_string(rt.width) + "x" +
                        std::to_string(rt.height) + " could not be made");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    rt.uploadedVersion = sizeKey;
    uploadedTextures_.emplace_back(&rt);
}

// Gives a texture name that can be bound, uploading first if needed. Null or an image without
// enough pixels gives the white texel, so shaders have something to sample. An upload changes the
// 2D binding of the active unit; callers hand the result straight to glBindTexture, which settles
// it.
uint32_t GLRenderer::TextureName(Texture* t) {
    if (!t) return whiteTex_;
    if (auto* rt = dynamic_cast<RenderTexture*>(t)) {
        EnsureTarget(*rt);
        return rt->glName;
    }
    // Without a CPU copy there is nothing newer to upload.
    if (t->glName && (t->uploadedVersion == t->version || t->pixelsOnGpuOnly)) return t->glName;
    // Fewer bytes than the size calls for would make GL read past the end of the array.
    if (t->width <= 0 || t->height <= 0 || t->pixels.size() < t->byteSize()) return whiteTex_;
    if (!t->glName) {
        uploadedTextures_.emplace_back(t);
    } else if (texStorage_) {
        glDeleteTextures(1, &t->glName);  // its storage is immutable: a new version gets a new one
        t->glName = 0;
    }
    if (!t->glName) glGenTextures(1, &t->glName);
    glBindTexture(GL_TEXTURE_2D, t->glName);
    // Rows are packed without padding. The default alignment of 4 would skew a one-byte image
    // whose width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 is the image's top row and lands at t = 0: overlay uv (0, 0) is the top-left texel;
    // mesh uvs (0 at the bottom) are flipped in the shader.
    const GLenum format = t->alphaOnly ? GL_RED : GL_RGBA;
    const GLint internal = t->alphaOnly ? GL_R8 : GL_RGBA8;
    // Counts the levels down to 1 x 1: 256 x 64 takes eight halvings, so nine levels, the short
    // side staying at 1 once it gets there. An image without bilinear filtering keeps the one
    // level.
    int levels = 1;
    if (t->bilinear)
        for (int w = t->width, h = t->height; w > 1 || h > 1;
             w = std::max(w / 2, 1), h = std::max(h / 2, 1))
            ++levels;
    // The whole chain in one allocation: given level by level, a software driver keeps each
    // level's own copy beside the chain it builds at the first draw.
    auto put = [&](int level, int w, int h, const uint8_t* data) {
        // Immutable storage takes its data through glTexSubImage2D only; otherwise each
        // glTexImage2D call allocates its level as it fills it.
        if (texStorage_)
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, format, GL_UNSIGNED_BYTE, data);
        else
            glTexImage2D(GL_TEXTURE_2D, level, internal, w, h, 0, format, GL_UNSIGNED_BYTE, data);
    };
    if (texStorage_)
        glTexStorage2D(GL_TEXTURE_2D, levels, static_cast<GLenum>(internal), t->width, t->height);
    put(0, t->width, t->height, t->pixels.data());
    if (t->alphaOnly) {
        // Sampled as white with the coverage in alpha, like an RGBA mask.
        const GLint mask[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, mask);
    }
    if (t->bilinear) {
        // The mip chain is made here: a software driver draws each level of its own with shaders
        // it first compiles, a tenth of a second per kind of image at the first frames.
        std::vector<uint8_t> a, b;
        const uint8_t* src = t->pixels.data();
        int w = t->width, h = t->height;
        for (int level = 1; level < levels; ++level) {
            // The two buffers take turns: level 1 goes from the image into a, level 2 from a into
            // b, level 3 from b into a again. HalveImage thus never writes the buffer it is
            // reading.
            std::vector<uint8_t>& dst = level % 2 == 1 ? a : b;
            int nw = 0, nh = 0;
            HalveImage(src, w, h, static_cast<int>(t->bytesPerTexel()), dst, nw, nh);
            put(level, nw, nh, dst.data());
            // The full image is no longer needed once its first half is made.
            if (level == 1 && !t->keepPixels) std::vector<uint8_t>().swap(t->pixels);
            // From here src points into a or b, so the image freed above is not read again.
            src = dst.data();
            w = nw;
            h = nh;
        }
    }
    // Levels count from 0, so a chain of nine ends at level 8.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    GLint filter = t->bilinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    t->bilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    t->uploadedVersion = t->version;
    // Swapping with an empty vector frees the memory, which clear() would not. The flag then makes
    // the check at the top return the GPU copy whatever the version says, and tells ReadBack that
    // it has something to fetch.
    if (!t->keepPixels) {
        std::vector<uint8_t>().swap(t->pixels);
        t->pixelsOnGpuOnly = true;
    }
    return t->glName;
}

// Fetches level 0 back into pixels when the GPU holds the sole copy, and does nothing otherwise.
// It waits for the GPU and changes the 2D binding of the active unit. The swizzle of an alpha-only
// image affects shader lookups, not this read, so GL_RED returns the stored coverage.
void GLRenderer::ReadBack(Texture& t) {
    if (!t.pixelsOnGpuOnly || !t.glName) return;
    t.pixels.resize(t.byteSize());
    glBindTexture(GL_TEXTURE_2D, t.glName);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, t.alphaOnly ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                  t.pixels.data());
    // With a CPU copy again, TextureName goes back to comparing versions.
    t.pixelsOnGpuOnly = false;
}

// Gives the cubemap built from the material's six images, rebuilding it when one of them changes.
uint32_t GLRenderer::SkyCubemap(Material& m) {
    // The order must follow GL's face numbering (+X, -X, +Y, -Y, +Z, -Z), because the upload loop
    // adds the index to the first face.
    Texture* faces[6] = {m.skyRight.get(), m.skyLeft.get(),  m.skyUp.get(),
                         m.skyDown.get(),  m.skyFront.get(), m.skyBack.get()};
    // One key for the material's version and each face's version and identity, so an edited,
    // replaced or removed image changes it. The multiplication makes order count: swapping two
    // faces gives another key.
    uint32_t versions = m.version;
    for (Texture* f : faces)
        versions =
            versions * 31u + (f ? f->version + static_cast<uint32_t>(f->GetInstanceID()) : 0u);
    Cube* slot = nullptr;
    for (Cube& c : cubes_)
        if (c.material.get() == &m) slot = &c;
    if (slot && slot->versions == versions) return slot->name;
    if (!slot) {
        cubes_.push_back(Cube{&m, 0, 0});
        // Taken after push_back, which may move the entries when the vector grows.
        slot = &cubes_.back();
        glGenTextures(1, &slot->name);
    }
    glBindTexture(GL_TEXTURE_CUBE_MAP, slot->name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const uint8_t grey[4] = {128, 128, 128, 255};
    for (int i = 0; i < 6; ++i) {
        Texture* f = faces[i];
        if (f) ReadBack(*f);  // an image drawn flat before it became a sky face
        // GL demands square cube faces, and the upload below reads four bytes a texel, so
        // alpha-only images and short arrays are turned away too.
        bool ok = f && !f->alphaOnly && f->width > 0 && f->width == f->height &&
                  f->pixels.size() >= f->byteSize();
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, 0, GL_RGBA8, ok ? f->width : 1,
                     ok ? f->height : 1, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     ok ? f->pixels.data() : grey);
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    slot->versions = versions;
    return slot->name;
}

void GLRenderer::BeginFrame(RenderWorld&) {
    drawCalls_ = 0;
    // Forget GPU copies of textures and meshes that are gone (their names went with them).
    std::erase_if(uploadedTextures_, [](const Ref<Texture>& r) { return !r; });
    std::erase_if(uploadedMeshes_, [](const Ref<Mesh>& r) { return !r; });
    std::erase_if(cubes_, [](Cube& c) {
        if (c.material) return false;
        // The cubemap belongs to this cache and not to the material, so nothing else would delete
        // it.
        glDeleteTextures(1, &c.name);
        return true;
    });
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenW_, screenH_);
    // glClear obeys the depth mask: if an earlier pass had left it off, the old depth would
    // survive the clear.
    glDepthMask(GL_TRUE);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLRenderer::EndFrame(RenderWorld&) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Fills opaque_ and transparent_ with what the camera can see, ready to draw in order. Both are
// members that each camera refills.
void GLRenderer::CollectDraws(RenderWorld& w, Camera& c, const Matrix4& viewProj) {
    opaque_.clear();
    transparent_.clear();
    cameraList_.clear();
    // The filter, mesh and material of these renderers are used below without a null check, so the
    // list must hold only renderers that have them.
    w.CameraDrawList(c, cameraList_);
    const Frustum frustum = Frustum::FromViewProj(viewProj);
    const Vector3 camPos = c.transform()->position();
    for (MeshRenderer* r : cameraList_) {
        Mesh* mesh = r->filter()->mesh();
        Material* mat = r->sharedMaterial();
        Matrix4 model = r->transform()->localToWorldMatrix();
        Vector3 centre = Vector3(model * Vector4(mesh->boundsCenter(), 1.f));
        // The first three columns of the model matrix are its scaled axes. Using the longest for
        // the whole sphere never cuts too much: extents of length 1 at scale (1, 2, 3) give radius
        // 3.
        float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                                glm::length(Vector3(model[2]))});
        float radius = glm::length(mesh->boundsExtents()) * scale;
        if (!frustum.SphereVisible(centre, radius)) continue;
        // The squared distance sorts the same as the distance and saves the root. Below, a colour
        // alpha under 0.999 sends a material to blending even when its transparent flag is off.
        DrawItem item{r, mesh, mat, model, SqrMagnitude(centre - camPos)};
        (mat->transparent || mat->color.a < 0.999f ? transparent_ : opaque_).push_back(item);
    }
    // Opaque grouped by material then mesh (fewer state changes); transparent back to front.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        // The order of the pointers means nothing in itself; it puts equal materials side by side
        // so drawList can skip setting them again.
        if (a.material != b.material) return a.material < b.material;
        return a.mesh < b.mesh;
    });
    // Blended surfaces must go over what lies behind them, and they write no depth to sort it out
    // later. The distance is that of the bounds' centre.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

// Draws the casters' depth as the sun sees them and leaves lightViewProj_ and shadowReady_ for the
// lit pass. It also leaves its own framebuffer, viewport and culling state set, which RenderCamera
// sets afresh.
void GLRenderer::RenderShadowMap(RenderWorld& w, Camera& c, Light& sun) {
    // The floor keeps the light's box from shrinking to nothing, which would make the projection
    // divide by zero.
    const float range = std::max(sun.shadowDistance, 1.f);
    Vector3 lightDir = Normalized(sun.transform()->forward());
    if (lightDir == Vector3(0.f)) lightDir = Vec3::down;
    // Centre the shadowed region where the camera looks, and snap it to whole shadow texels so
    // shadow edges do not crawl as the camera moves.
    Vector3 focus = c.transform()->position() + c.transform()->forward() * (range * 0.45f);
    // An up vector nearly parallel to the light's direction defines no rotation, so a sun close to
    // vertical uses the forward axis.
    Quaternion rot =
        Quat::LookRotation(lightDir, std::fabs(lightDir.y) > 0.99f ? Vec3::forward : Vec3::up);
    // For a range of 100 the box is centred 45 units ahead of the camera and reaches 60 to each
    // side, so it also covers some ground behind it.
    const float radius = range * 0.6f;
    const float texel = 2.f * radius / SHADOW_MAP_SIZE;
    // Snapping happens in the light's own axes, where the texel grid is straight: with a texel of
    // 0.05, x = 1.234 becomes 1.2. Depth is left alone, as it does not shift the grid.
    Vector3 inLight = glm::inverse(rot) * focus;
    inLight.x = std::floor(inLight.x / texel) * texel;
    inLight.y = std::floor(inLight.y / texel) * texel;
    focus = rot * inLight;
    // Two ranges back, with the far plane at four: the focus sits halfway in depth, so tall
    // casters towards the sun and ground beyond the focus both fit.
    Vector3 eye = focus - lightDir * (range * 2.f);
    Matrix4 rigid = glm::translate(Matrix4(1.f), eye) * glm::mat4_cast(rot);
    // The same flip of z as in Camera::worldToCameraMatrix, since this projection also looks down
    // -Z.
    Matrix4 view = glm::scale(Matrix4(1.f), Vector3(1, 1, -1)) * glm::inverse(rigid);
    Matrix4 proj = glm::orthoRH_NO(-radius, radius, -radius, radius, 0.1f, range * 4.f);
    lightViewProj_ = proj * view;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, SHADOW_MAP_SIZE, SHADOW_MAP_SIZE);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // thin and open meshes still cast
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the light, more on steep surfaces, so that a
    // surface does not shadow itself. The bias in LIT_FS adds to this.
    glPolygonOffset(1.5f, 2.f);
    glUseProgram(shadow_.id);
    glUniformMatrix4fv(shadow_.loc[U_LIGHTVP], 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    const Frustum frustum = Frustum::FromViewProj(lightViewProj_);
    // Walks the world's renderers and not the camera's visible ones: something outside the view
    // can still throw its shadow into it. The light's own frustum does the culling.
    for (MeshRenderer* r : w.renderers) {
        if (r->shadowCastingMode == ShadowCastingMode::Off || !RenderWorld::WorldContent(*r))
            continue;
        MeshFilter* f = r->filter();
        Mesh* mesh = f ? f->mesh() : nullptr;
        Material* mat = r->sharedMaterial();
        // Renderers here may lack a filter, mesh or material, and each of those is ruled out
        // before use.
        if (!mesh || !mat || mesh->triangles.empty() || IsSky(mat) || mat->transparent) continue;
        Matrix4 model = r->transform()->localToWorldMatrix();
        Vector3 centre = Vector3(model * Vector4(mesh->boundsCenter(), 1.f));
        float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                                glm::length(Vector3(model[2]))});
        if (!frustum.SphereVisible(centre, glm::length(mesh->boundsExtents()) * scale)) continue;
        Upload(*mesh);
        glUniformMatrix4fv(shadow_.loc[U_MODEL], 1, GL_FALSE, glm::value_ptr(model));
        glBindVertexArray(mesh->glVao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh->triangles.size()), GL_UNSIGNED_INT,
                       nullptr);
        ++drawCalls_;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Tells drawList that the map fits the current camera; until then it draws without shadows.
    shadowReady_ = true;
}

// Fills the background where no surface was drawn. It leaves its own program and vertex array
// bound and culling off, so the caller has to put back what it needs.
void GLRenderer::DrawSky(Camera& c, Material* sky, const Matrix4& viewProj) {
    (void)c;
    glUseProgram(sky_.id);
    const int* L = sky_.loc;
    Matrix4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(L[U_INVVP], 1, GL_FALSE, glm::value_ptr(inv));
    bool six = sky->shader == MaterialShader::SkySixSided;
    glUniform1i(L[U_SIXSIDED], six ? 1 : 0);
    if (six) {
        // Unit 2, because units 0 and 1 hold the material and shadow textures of the lit pass.
        // Unit 0 is made active again after it, as later binds count on it.
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_CUBE_MAP, SkyCubemap(*sky));
        glUniform1i(L[U_CUBE], 2);
        glActiveTexture(GL_TEXTURE0);
    }
    SetColor3(L[U_SKYTOP], sky->skyTopColor);
    SetColor3(L[U_SKYHORIZON], sky->skyHorizonColor);
    SetColor3(L[U_SKYBOTTOM], sky->skyBottomColor);
    // With an exponent of 0 the gradient would vanish and the horizon colour would fill the whole
    // sky.
    glUniform1f(L[U_HSHARP], std::max(sky->horizonSharpness, 0.1f));
    SetColor3(L[U_SKYSUNCOLOR], sky->sunColor);
    // The shader normalises this again, and a zero vector would give NaN there, so a missing
    // direction becomes straight up.
    SetVec3(L[U_SKYSUNDIR], Normalized(sky->sunDirection) == Vector3(0.f)
                                ? Vec3::up
                                : Normalized(sky->sunDirection));
    glUniform1f(L[U_SUNSIZE], std::max(sky->sunSize, 0.f));
    SetColor3(L[U_CLOUDCOLOR], sky->cloudColor);
    glUniform1f(L[U_CLOUDCOVER], Mathf::Clamp01(sky->cloudCover));
    // At scale 0 every pixel would read the same spot of the noise, turning the clouds into one
    // even veil.
    glUniform1f(L[U_CLOUDSCALE], std::max(sky->cloudScale, 0.01f));
    glUniform1f(L[U_STARS], Mathf::Clamp01(sky->starDensity));
    glUniform1f(L[U_TIME], Time::time());
    glDepthMask(GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // the far plane passes only where nothing was drawn
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    // SKY_VS makes the corners from the vertex number: (-1, -1), (3, -1) and (-1, 3). The part of
    // that triangle inside the clip square is the whole screen.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    glDepthMask(GL_TRUE);
}

// Draws one camera into its target texture or the screen. It sets the state it depends on itself,
// so cameras can follow one another.
void GLRenderer::RenderCamera(RenderWorld& w, Camera& c) {
    RenderTexture* target = c.targetTexture.get();
    int vw = screenW_, vh = screenH_;
    if (target) {
        EnsureTarget(*target);
        vw = target->width;
        vh = target->height;
    }
    const Matrix4 view = c.worldToCameraMatrix();
    const Matrix4 viewProj = c.projectionMatrix() * view;
    const Vector3 camPos = c.transform()->position();
    Material* sky = w.SkyFor(c);
    // A material without a sky shader counts as no sky, and the background colour shows instead.
    if (sky && !IsSky(sky)) sky = nullptr;

    Light* sun = w.Sun();
    // The map is centred on one camera's view, so the previous camera's must not be used for this
    // one.
    shadowReady_ = false;
    if (sun && sun->shadows != LightShadows::None && sun->intensity > 0.f)
        RenderShadowMap(w, c, *sun);

    // Bound only now: EnsureTarget and the shadow pass above both bind framebuffers of their own.
    // The same goes for the viewport.
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->glFramebuffer : 0);
    glViewport(0, 0, vw, vh);
    glDepthMask(GL_TRUE);
    // Fog fades into the sky's horizon so far geometry melts into it.
    Color fogColor = w.settings.fogColor;
    // A six-sided sky has no single horizon colour, so with it the fog keeps the colour from the
    // settings.
    if (w.settings.fogFromSky) {
        if (c.clearFlags == CameraClearFlags::Skybox && sky &&
            sky->shader == MaterialShader::SkyGradient)
            fogColor = sky->skyHorizonColor;
        else if (c.clearFlags == CameraClearFlags::SolidColor)
            fogColor = c.backgroundColor;
    }
    switch (c.clearFlags) {
        // Skybox clears to the background colour as well: it stays visible when there is no usable
        // sky to draw over it.
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            Color bg = c.backgroundColor;
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        // Keeps the colours already there and forgets their depth, so this camera's objects draw
        // over an earlier camera's picture.
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    CollectDraws(w, c, viewProj);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // our front faces wind clockwise on screen
    // Uniforms stay with the program, and DrawOverlayModel sets the same ones for its own light
    // and projection. Hence the full set for each camera.
    glUseProgram(lit_.id);
    const int* L = lit_.loc;
    glUniformMatrix4fv(L[U_VIEWPROJ], 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(L[U_LIGHTVP], 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    SetVec3(L[U_CAMPOS], camPos);
    Color amb = w.settings.ambient;
    SetColor3(L[U_AMBIENT], amb);
    if (sun) {
        // The shader wants the direction towards the sun, the reverse of the way its light
        // travels.
        SetVec3(L[U_SUNDIR], -Normalized(sun->transform()->forward()));
        SetColor3(L[U_SUNCOLOR], sun->color * sun->intensity);
    } else {
        // Black light leaves the ambient part alone, yet the direction still has to be a unit
        // vector because the shader adds it to the view vector before normalising.
        SetVec3(L[U_SUNDIR], Vec3::up);
        glUniform3f(L[U_SUNCOLOR], 0, 0, 0);
    }
    glUniform1i(L[U_FOGON], w.settings.fog ? 1 : 0);
    SetColor3(L[U_FOGCOLOR], fogColor);
    // Fog grows evenly between the two distances: with start 20 and end 120, a point 70 away is
    // half fogged.
    glUniform2f(L[U_FOG], w.settings.fogStart, w.settings.fogEnd);
    glUniform1i(L[U_TEX], 0);
    // The shadow sampler needs a unit of its own even with shadows off: GL refuses a draw in which
    // samplers of different types share one.
    glUniform1i(L[U_SHADOWMAP], 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glActiveTexture(GL_TEXTURE0);
    const float shadowStrength = sun ? Mathf::Clamp01(sun->shadowStrength) : 0.f;

    auto drawList = [&](std::vector<DrawItem>& list) {
        // Starts empty for each list, so the first item sets its material in full.
        const Material* bound = nullptr;
        for (DrawItem& d : list) {
            Material* m = d.material;
            if (m != bound) {
                bound = m;
                SetColor3(L[U_EMISSION], m->emission);
                glUniform4f(L[U_COLOR], m->color.r, m->color.g, m->color.b, m->color.a);
                Texture* tex = m->mainTexture.get();
                glUniform1i(L[U_HASTEX], tex ? 1 : 0);
                // Render textures are stored bottom row first, images top row first.
                glUniform1i(L[U_FLIPV], tex && !dynamic_cast<RenderTexture*>(tex) ? 1 : 0);
                // An untextured material binds the white texel here, although the shader then
                // skips the lookup.
                glBindTexture(GL_TEXTURE_2D, TextureName(tex));
                glUniform4f(L[U_UVST], m->mainTextureScale.x, m->mainTextureScale.y,
                            m->mainTextureOffset.x, m->mainTextureOffset.y);
                glUniform1i(L[U_LIT], m->shader == MaterialShader::Lit ? 1 : 0);
                glUniform1f(L[U_SMOOTH], m->smoothness);
            }
            // Set for each object, outside the material check, because receiving shadows is a
            // choice of the renderer and neighbours can share a material.
            glUniform1i(L[U_SHADOWON], shadowReady_ && d.renderer->receiveShadows ? 1 : 0);
            glUniform1f(L[U_SHADOWSTRENGTH], shadowStrength);
            glUniformMatrix4fv(L[U_MODEL], 1, GL_FALSE, glm::value_ptr(d.model));
            // The inverse transpose keeps normals upright on stretched surfaces: at scale (2, 1,
            // 1) a normal's x is halved, not doubled. The shader restores its length.
            glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(d.model)));
            glUniformMatrix3fv(L[U_NORMALMAT], 1, GL_FALSE, glm::value_ptr(nm));
            // Has to precede the bind below, since an upload ends with no vertex array bound.
            Upload(*d.mesh);
            glBindVertexArray(d.mesh->glVao);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.mesh->triangles.size()),
                           GL_UNSIGNED_INT, nullptr);
            ++drawCalls_;
        }
    };
    glDisable(GL_BLEND);
    drawList(opaque_);
    // The sky after the opaque surfaces, on the far plane behind them: its costly per-pixel
    // work runs only where it shows.
    if (c.clearFlags == CameraClearFlags::Skybox && sky) {
        DrawSky(c, sky, viewProj);
        // The lit uniforms survived the switch to the sky program, so the program and culling are
        // enough to restore for the transparent list.
        glUseProgram(lit_.id);
        glEnable(GL_CULL_FACE);
    }
    if (!transparent_.empty()) {
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that coverage adds up in the target: 0.5 over 0.5 gives
        // 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still hidden by opaque ones in front, but write no depth, so
        // they do not block each other.
        glDepthMask(GL_FALSE);
        drawList(transparent_);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Last, so particles blend over both surfaces and sky. They are tested against the opaque
    // depth left in the buffer.
    DrawParticles(w, c, viewProj);
    glBindVertexArray(0);
}

// Builds camera-facing quads on the CPU, one draw for each system. Particles are drawn in the
// order the system holds them, without sorting.
void GLRenderer::DrawParticles(RenderWorld& w, Camera& c, const Matrix4& viewProj) {
    if (w.particleSystems.empty()) return;
    const Quaternion camRot = c.transform()->rotation();
    // The camera's own axes in world space: quads spread along them face it from anywhere.
    const Vector3 right = camRot * Vec3::right, up = camRot * Vec3::up;
    glUseProgram(particle_.id);
    glUniformMatrix4fv(particle_.loc[U_VIEWPROJ], 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(particle_.loc[U_TEX], 0);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(dynVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    for (int i = 0; i < 3; ++i)
        glEnableVertexAttribArray(i);
    // Nine floats a vertex, 36 bytes: position, uv at byte 12, colour at byte 20. The overlay puts
    // another layout on the same vertex array, so it is set again on every call.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(12));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(20));
    for (ParticleSystem* ps : w.particleSystems) {
        if (ps->particles().empty()) continue;
        // The mask keeps the shift within 32 bits: layer 33 would test bit 1. A cullingMask of -1
        // has every bit set and lets all layers through.
        if (!(c.cullingMask & (1 << (ps->gameObject()->layer() & 31)))) continue;
        const bool local = ps->main.simulationSpace == ParticleSimulationSpace::Local;
        // Local particles move with their system's transform; the others are stored in world space
        // and stay where they were emitted.
        Matrix4 toWorld = local ? ps->transform()->localToWorldMatrix() : Matrix4(1.f);
        dynVerts_.clear();
        const Color tint = ps->material ? ps->material->color : Color(1.f);
        for (const Particle& p : ps->particles()) {
            // 0 at birth and 1 at the end of life; size and colour both follow it.
            float t = p.age / p.lifetime;
            Vector3 pos = local ? Vector3(toWorld * Vector4(p.position, 1.f)) : p.position;
            // Half the width, since corners lie to both sides of the centre. Size 2 with endSize
            // 0.5, halfway through life: 2 * 0.75 * 0.5 = 0.75.
            float s = p.size * (1.f + (ps->main.endSize - 1.f) * t) * 0.5f;
            // The factor goes from white to endColor over the particle's life, on top of its own
            // colour and the material's.
            Color col = p.color * (Color(1.f) + (ps->main.endColor - Color(1.f)) * t) * tint;
            float ca = std::cos(p.rotation * Mathf::Deg2Rad),
                  sa = std::sin(p.rotation * Mathf::Deg2Rad);
            // Turns both axes about the line of sight; they stay at right angles. At 90 degrees r
            // points along up and u along -right.
            Vector3 r = (right * ca + up * sa) * s, u = (up * ca - right * sa) * s;
            const Vector3 corners[4] = {pos - r - u, pos - r + u, pos + r + u, pos + r - u};
            // The bottom corners get v = 1, because images are stored top row first.
            const Vector2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
            const int order[6] = {0, 1, 2, 0, 2, 3};
            for (int k : order) {
                const Vector3& q = corners[k];
                dynVerts_.insert(dynVerts_.end(),
                                 {q.x, q.y, q.z, uvs[k].x, uvs[k].y, col.r, col.g, col.b, col.a});
            }
        }
        Texture* tex = ps->material ? ps->material->mainTexture.get() : nullptr;
        // The soft dot stands in for a missing texture; the white texel that TextureName gives for
        // null would show hard squares.
        glBindTexture(GL_TEXTURE_2D, tex ? TextureName(tex) : dotTex_);
        glBindVertexArray(dynVao_);
        glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
        // Giving the buffer new storage each time lets the driver keep the old data for draws
        // still under way instead of waiting for them.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynVerts_.size() * sizeof(float)),
                     dynVerts_.data(), GL_STREAM_DRAW);
        // Nine floats a vertex, so one particle is 54 floats and six vertices.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(dynVerts_.size() / 9));
        ++drawCalls_;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Sets the whole state that quads need from scratch, because it runs again after each canvas
// model, which changes the program, depth, culling and vertex array.
void GLRenderer::BeginOverlayQuads() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenW_, screenH_);
    // Quads go strictly in list order and must also cover whatever depth the 3D view left behind.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(overlay_.id);
    const int* L = overlay_.loc;
    // At least 1, as the shader divides by it and a minimised window can have size 0.
    glUniform2f(L[U_SCREEN], static_cast<float>(std::max(screenW_, 1)),
                static_cast<float>(std::max(screenH_, 1)));
    glUniform1i(L[U_TEX], 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(dynVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    for (int i = 0; i < 3; ++i)
        glEnableVertexAttribArray(i);
    // Eight floats a vertex, 32 bytes: pixel position, uv at byte 8, colour at byte 16.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(8));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(16));
}

// Draws the quads in [from, to); an empty range draws nothing. BeginOverlayQuads must have run
// since any other pass.
void GLRenderer::DrawOverlayQuads(const std::vector<Quad2D>& quads, size_t from, size_t to) {
    const int* L = overlay_.loc;
    // Runs of quads with the same texture and mode go in one draw; order is kept.
    size_t i = from;
    while (i < to) {
        Texture* tex = quads[i].texture;
        bool mask = quads[i].alphaMask;
        dynVerts_.clear();
        size_t j = i;
        // Only neighbours are merged: textures A A B A take three draws, because moving the last A
        // forward would put it under B. Colour may vary within a run, as it is stored in each
        // vertex.
        for (; j < to && quads[j].texture == tex && quads[j].alphaMask == mask; ++j) {
            const Quad2D& q = quads[j];
            const int order[6] = {0, 1, 2, 0, 2, 3};
            for (int k : order)
                dynVerts_.insert(dynVerts_.end(),
                                 {q.corners[k].x, q.corners[k].y, q.uv[k].x, q.uv[k].y, q.color.r,
                                  q.color.g, q.color.b, q.color.a});
        }
        glUniform1i(L[U_HASTEX], tex ? 1 : 0);
        glUniform1i(L[U_ALPHAMASK], mask ? 1 : 0);
        // The reverse of the choice in the lit pass: overlay uvs start at the top left, which
        // suits images, so it is the render textures, stored bottom row first, that need turning
        // over.
        glUniform1i(L[U_FLIPV], tex && dynamic_cast<RenderTexture*>(tex) ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, TextureName(tex));
        glBindVertexArray(dynVao_);
        glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynVerts_.size() * sizeof(float)),
                     dynVerts_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(dynVerts_.size() / 8));
        ++drawCalls_;
        // The quad at i always matches itself, so j is past i and the loop moves on.
        i = j;
    }
}

// Draws one canvas model over the quads so far, with its own light and projection. It changes the
// program, depth and culling state, so RenderOverlay calls BeginOverlayQuads after it.
void GLRenderer::DrawOverlayModel(const DrawList2D& list, const Model2D& m) {
    if (m.meshCount == 0) return;
    // Its own depth: cleared where the model lands, so it meets neither the 3D world's depth nor
    // another model's.
    int x0 = std::max(0, static_cast<int>(std::floor(m.pixelBounds.x)) - 2);
    // Rounds outwards with two pixels to spare and stops at the screen's edge: a lower bound of
    // 10.4 becomes 8.
    int y0 = std::max(0, static_cast<int>(std::floor(m.pixelBounds.y)) - 2);
    int x1 = std::min(screenW_, static_cast<int>(std::ceil(m.pixelBounds.xMax())) + 2);
    int y1 = std::min(screenH_, static_cast<int>(std::ceil(m.pixelBounds.yMax())) + 2);
    // Nothing of the model is on the screen; a negative size would also be an error for glScissor.
    if (x1 <= x0 || y1 <= y0) return;
    // glClear ignores the viewport but obeys the scissor box, which confines the clear to the
    // model's area.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glUseProgram(lit_.id);
    const int* L = lit_.loc;
    const Matrix4 projection = m.Projection(static_cast<float>(std::max(screenW_, 1)),
                                            static_cast<float>(std::max(screenH_, 1)));
    glUniformMatrix4fv(L[U_VIEWPROJ], 1, GL_FALSE, glm::value_ptr(projection));
    // Far in front along the view axis: an orthographic eye, every view ray the same.
    Vector3 eye{m.pixelBounds.x + m.pixelBounds.width * 0.5f,
                m.pixelBounds.y + m.pixelBounds.height * 0.5f, m.nearZ - 100000.f};
    SetVec3(L[U_CAMPOS], eye);
    SetColor3(L[U_AMBIENT], m.ambientColor);
    // Turned round as for the sun. Without a direction the light comes from the viewer, which is
    // -Z here since depth grows into the screen.
    Vector3 toLight = -Normalized(m.lightDirection);
    if (toLight == Vector3(0.f)) toLight = Vector3(0.f, 0.f, -1.f);
    SetVec3(L[U_SUNDIR], toLight);
    SetColor3(L[U_SUNCOLOR], m.lightColor);
    glUniform1i(L[U_FOGON], 0);
    glUniform1i(L[U_SHADOWON], 0);
    glUniform1f(L[U_SHADOWSTRENGTH], 0.f);
    glUniform1i(L[U_TEX], 0);
    // Shadows are off, yet the sampler keeps its own unit, for the same reason as in RenderCamera.
    glUniform1i(L[U_SHADOWMAP], 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glActiveTexture(GL_TEXTURE0);

    const float alpha = Mathf::Clamp01(m.tint.a);
    auto isTransparent = [](const Material* mat) {
        return mat->transparent || mat->color.a < 0.999f;
    };
    // pass 0: depth only; 1: opaque colour; 2: transparent surfaces, in the given order.
    auto draw = [&](int pass) {
        for (uint32_t k = 0; k < m.meshCount; ++k) {
            const ModelMesh2D& d = list.modelMeshes()[m.firstMesh + k];
            Mesh* mesh = d.mesh;
            Material* mat = d.material;
            if (!mesh || !mat || mesh->triangles.empty()) continue;
            // Passes 0 and 1 take the opaque meshes, pass 2 the transparent ones, so each mesh
            // gets its colour in one pass only.
            if (isTransparent(mat) != (pass == 2)) continue;
            // The depth pass writes no colour, so material settings would be wasted on it.
            if (pass != 0) {
                SetColor3(L[U_EMISSION], mat->emission);
                // The tint's alpha scales each material's own: 0.5 on a glass of 0.4 gives 0.2.
                glUniform4f(L[U_COLOR], mat->color.r * m.tint.r, mat->color.g * m.tint.g,
                            mat->color.b * m.tint.b, mat->color.a * alpha);
                Texture* tex = mat->mainTexture.get();
                glUniform1i(L[U_HASTEX], tex ? 1 : 0);
                glUniform1i(L[U_FLIPV], tex && !dynamic_cast<RenderTexture*>(tex) ? 1 : 0);
                glBindTexture(GL_TEXTURE_2D, TextureName(tex));
                glUniform4f(L[U_UVST], mat->mainTextureScale.x, mat->mainTextureScale.y,
                            mat->mainTextureOffset.x, mat->mainTextureOffset.y);
                glUniform1i(L[U_LIT], mat->shader == MaterialShader::Lit ? 1 : 0);
                glUniform1f(L[U_SMOOTH], mat->smoothness);
            }
            // The upper 3 x 3 part has the axes without the position; a negative determinant means
            // an odd number of them is mirrored.
            glm::mat3 basis(d.model);
            // A mirrored UI scale turns the winding over.
            glFrontFace(glm::determinant(basis) >= 0.f ? GL_CW : GL_CCW);
            glUniformMatrix4fv(L[U_MODEL], 1, GL_FALSE, glm::value_ptr(d.model));
            glm::mat3 nm = glm::transpose(glm::inverse(basis));
            glUniformMatrix3fv(L[U_NORMALMAT], 1, GL_FALSE, glm::value_ptr(nm));
            // As in the world pass, before the vertex array is bound.
            Upload(*mesh);
            glBindVertexArray(mesh->glVao);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh->triangles.size()),
                           GL_UNSIGNED_INT, nullptr);
            ++drawCalls_;
        }
    };
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (alpha < 0.999f) {
        // Faded with its panel: lay down the nearest surface first, then blend only that one,
        // so the far side and inner parts never show through.
        glDisable(GL_BLEND);
        // With colour masked, pass 0 leaves its mark in the depth buffer alone.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthFunc(GL_LESS);
        draw(0);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Pass 1 draws the same triangles with the same shader and matrices, so the nearest
        // surface comes back at equal depth. It has to pass the test, which GL_LESS would refuse.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // Blending applies to opaque materials too here: their colour alpha now carries the fade
        // of the panel.
        draw(1);
    } else {
        // At full alpha the depth test alone sorts out the surfaces, and one pass is enough.
        glDisable(GL_BLEND);
        glDepthFunc(GL_LEQUAL);
        draw(1);
    }
    glEnable(GL_BLEND);
    // As in the world, transparent parts are hidden by the opaque ones but do not hide each other;
    // the order of the meshes in the list decides.
    glDepthMask(GL_FALSE);
    draw(2);
    // Puts back what the quads do not care about but later passes do: depth writes, the comparison
    // and the winding, which a mirrored mesh may have left reversed.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glBindVertexArray(0);
}

// Draws the list over whatever the cameras left on the screen. With five quads and models at 2 and
// 4 the order is quads 0 and 1, model, quads 2 and 3, model, quad 4.
void GLRenderer::RenderOverlay(const DrawList2D& list) {
    const auto& quads = list.quads();
    if (quads.empty() && list.models().empty()) return;
    BeginOverlayQuads();
    // Quads up to each model, the model, then on: a model sits between its neighbours in
    // canvas order.
    size_t from = 0;
    for (const Model2D& m : list.models()) {
        // Keeps an index beyond the end of the list from reading quads that do not exist.
        size_t to = std::min(m.quadIndex, quads.size());
        DrawOverlayQuads(quads, from, to);
        // If a model's index lies before the one handled last, from stays put, so no quad is drawn
        // twice.
        from = std::max(from, to);
        DrawOverlayModel(list, m);
        BeginOverlayQuads();
    }
    // The quads after the last model, or all of them when there is none.
    DrawOverlayQuads(quads, from, quads.size());
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine
