#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/DataAsset.h"
#include "platform/ui/Sprite.h"

namespace engine {

class Texture;

// A texture with named sprites cut out of it (a data asset):
//   {"type": "SpriteSheet", "fields": {"texture": "ui/kit/UiKit.png",
//     "sprites": [{"name": "coin", "rect": [x, y, w, h], "border": [l, b, r, t]}, ...]}}
// rect is in texture pixels from the top-left texel; border (optional) is the 9-slice border in
// pixels. The sheet is checked as soon as both fields are read, so a bad sheet is refused when it
// loads. Its sprites live as long as the sheet; scenes name one as "ui/kit/UiKit#coin".
// Loading gives the texture's transparent padding the colour of the sprites next to it, so their
// edges filter cleanly.
class SpriteSheet : public DataAsset {
public:
    struct Entry {
        std::string name;
        Vector4 rect{0.f};    // x, y, w, h
        Vector4 border{0.f};  // left, bottom, right, top
    };
    // Field holders that know their sheet, so whichever of the two is read last can check the
    // whole sheet (JSON objects come in no particular order).
    struct TextureField {
        SpriteSheet* owner = nullptr;
        Ref<Texture> value;
    };
    struct SpritesField {
        SpriteSheet* owner = nullptr;
        std::vector<Entry> entries;
        bool read = false;
    };

    static void Reflect(TypeBuilder<SpriteSheet>& t);
    SpriteSheet();
    ~SpriteSheet() override;

    Texture* texture() const { return _texture.value.get(); }
    // The sprites in file order (empty until the sheet is complete and valid).
    const std::vector<std::unique_ptr<Sprite>>& sprites() const { return _sprites; }
    // For loading only (a linear search); none when the sheet has no such sprite.
    Sprite* Find(std::string_view spriteName) const;
    bool IsComplete() const { return _built; }

    // Builds the sprites from the entries once both fields are there. Throws FieldError with the
    // reason (the loader adds the file) when a sprite does not fit its texture.
    void TryBuild();

    // The sprite a reference "sheet/path#name" names, loading the sheet through ctx (or the
    // resources without one). Throws FieldError naming the sheet file and what is wrong.
    static Sprite* FromReference(const std::string& reference, ReadContext* ctx);
    // True when an asset path names a sheet sprite ("path#name").
    static bool IsSheetReference(const std::string& path) {
        return path.find('#') != std::string::npos;
    }

private:
    TextureField _texture;
    SpritesField _entries;
    std::vector<std::unique_ptr<Sprite>> _sprites;
    bool _built = false;
};

template <>
struct FieldTraits<SpriteSheet::TextureField> {
    static void Read(const Json& v, SpriteSheet::TextureField& out, ReadContext& ctx);
    static void Copy(const SpriteSheet::TextureField& s, SpriteSheet::TextureField& d,
                     const CloneMap&) {
        d.value = s.value;
    }
};
template <>
struct FieldTraits<SpriteSheet::SpritesField> {
    static void Read(const Json& v, SpriteSheet::SpritesField& out, ReadContext& ctx);
    static void Copy(const SpriteSheet::SpritesField& s, SpriteSheet::SpritesField& d,
                     const CloneMap&) {
        d.entries = s.entries;
        d.read = s.read;
    }
};

}  // namespace engine
