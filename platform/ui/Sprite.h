#pragma once
#include <memory>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

class Texture;

// A rectangle of a texture. rect is in texture pixels with (0, 0) at the top-left texel; border
// (left, bottom, right, top, pixels) is for sliced images. PNGs load as textures through the
// render module's loader; a sprite field naming a PNG gets the whole-texture sprite of it.
class Sprite : public Object {
public:
    Sprite() = default;
    Sprite(Texture* texture, Rect rect);
    ~Sprite() override;

    Texture* texture = nullptr;
    Rect rect;
    Vector4 border{0.f};

    // uv rectangle (u, v, width, height) of rect, for DrawList2D (v = 0 at the top row).
    Vector4 UvRect() const;

    // The sprite an asset path names: a sheet's sprite ("ui/kit/UiKit#coin"), the whole-texture
    // sprite of a PNG, or a sprite asset; none, with one logged line, when it cannot be had.
    static Sprite* Load(const std::string& assetPath);
    // The one whole-texture sprite of a texture, kept as long as the engine.
    static Sprite* ForTexture(Texture* tex);
    // A sprite owning its texture (code-made sprites, tests).
    static std::unique_ptr<Sprite> FromTexture(std::unique_ptr<Texture> tex);

private:
    std::unique_ptr<Texture> _owned;
};

// A sprite field accepts a sheet's sprite ("sheet/path#name"), a sprite asset or a texture (a PNG
// path) wrapped as a sprite.
template <>
struct FieldTraits<Ref<Sprite>> {
    static void Read(const Json& v, Ref<Sprite>& out, ReadContext& ctx);
    static void Copy(const Ref<Sprite>& s, Ref<Sprite>& d, const CloneMap& m) {
        d = Ref<Sprite>(static_cast<Sprite*>(m.Map(s.get())));
    }
};

}  // namespace engine
