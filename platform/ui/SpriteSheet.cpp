/*
 * Reads a sprite sheet's texture and entry list, checks them against each other and cuts the
 * sprites. Each of the two field readers stores its part and then calls TryBuild, which does
 * nothing until both are present, so their order in the file does not matter. A successful build
 * publishes the sprites and then recolours the texture's transparent padding. FromReference is the
 * lookup side: it splits a reference at '#', loads the sheet and finds the named sprite, reporting
 * problems as FieldError.
 */
#include "platform/ui/SpriteSheet.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/data/Resources.h"
#include "platform/render/Texture.h"

namespace engine {

namespace {
std::string Numbers(const Vector4& v) {
    auto n = [](float f) {
        std::string s = std::to_string(f);
        // Trims the fixed six decimals for messages: 12.500000 becomes 12.5, and 12.000000 becomes
        // "12." and then 12.
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    return "[" + n(v.x) + ", " + n(v.y) + ", " + n(v.z) + ", " + n(v.w) + "]";
}

// Gives fully transparent texels the colour of their visible neighbours (alpha stays 0), a few
// texels deep, so bilinear filtering and mipmaps at sprite edges blend towards the sprite's own
// colour instead of a dark fringe from the transparent black padding.
void BleedIntoTransparent(Texture& tex) {
    const int w = tex.width, h = tex.height;
    std::vector<uint8_t>& px = tex.pixels;
    // The work below assumes four bytes per texel with alpha last; a smaller buffer is left
    // untouched.
    if (w <= 0 || h <= 0 || px.size() < static_cast<size_t>(w) * h * 4) return;
    std::vector<uint8_t> filled(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < filled.size(); ++i)
        filled[i] = px[i * 4 + 3] > 0;
    std::vector<size_t> ring;
    // Each pass widens the coloured area by one texel, diagonals included, so colour reaches at
    // most four texels into the padding.
    for (int pass = 0; pass < 4; ++pass) {
        ring.clear();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                size_t i = static_cast<size_t>(y) * w + x;
                if (filled[i]) continue;
                // Averages the filled texels among the surrounding eight. Two neighbours with red
                // 200 and 100 give 150.
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        size_t j = static_cast<size_t>(ny) * w + nx;
                        if (!filled[j]) continue;
                        r += px[j * 4];
                        g += px[j * 4 + 1];
                        b += px[j * 4 + 2];
                        ++n;
                    }
                if (n == 0) continue;
                px[i * 4] = static_cast<uint8_t>(r / n);
                px[i * 4 + 1] = static_cast<uint8_t>(g / n);
                px[i * 4 + 2] = static_cast<uint8_t>(b / n);
                // The texel is remembered but not yet marked as filled. Marking it here would let
                // later texels of the same scan copy from it, smearing colour right and down
                // within a single pass.
                ring.push_back(i);
            }
        // Nothing was reached, so further passes would find nothing either: the image is fully
        // filled or has no visible texel to start from.
        if (ring.empty()) break;
        for (size_t i : ring)
            filled[i] = 1;  // the next pass grows from this ring
    }
    ++tex.version;
}

Vector4 ReadFour(const Json& v, const char* what) {
    Vector4 out{0.f};
    ReadFloats(v, &out.x, 4, what);
    // Infinity and NaN are refused here because NaN makes every comparison false and would slip
    // through the bounds checks in TryBuild.
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(out[i])) throw FieldError(std::string("expected ") + what);
    return out;
}
}  // namespace

void SpriteSheet::Reflect(TypeBuilder<SpriteSheet>& t) {
    t.Field("texture", &SpriteSheet::_texture).Field("sprites", &SpriteSheet::_entries);
}

SpriteSheet::SpriteSheet() {
    // The holders point back at this sheet so that their readers can call TryBuild. The Copy
    // functions of both traits leave owner alone, so a copied sheet's holders keep pointing at the
    // copy.
    _texture.owner = this;
    _entries.owner = this;
}

SpriteSheet::~SpriteSheet() = default;

Sprite* SpriteSheet::Find(std::string_view spriteName) const {
    for (const auto& s : _sprites)
        if (s->name() == spriteName) return s.get();
    return nullptr;
}

void SpriteSheet::TryBuild() {
    Texture* tex = _texture.value.get();
    // The call after the first field returns here, and _built keeps a finished sheet from being
    // built again.
    if (_built || !tex || !_entries.read) return;
    std::vector<std::unique_ptr<Sprite>> made;
    made.reserve(_entries.entries.size());
    for (size_t i = 0; i < _entries.entries.size(); ++i) {
        const Entry& e = _entries.entries[i];
        std::string who = "sprites[" + std::to_string(i) + "] '" + e.name + "'";
        const Vector4& r = e.rect;
        const Vector4& b = e.border;
        // Names must be unique because Find stops at the first match, which would leave a second
        // sprite of the same name unreachable.
        for (size_t j = 0; j < i; ++j)
            if (_entries.entries[j].name == e.name) throw FieldError(who + " is named twice");
        if (r.z <= 0.f || r.w <= 0.f) throw FieldError(who + ": rect " + Numbers(r) + " is empty");
        // Touching the edge is allowed: in a texture 64 wide, x = 48 with width 16 fits, and width
        // 17 is refused.
        if (r.x < 0.f || r.y < 0.f || r.x + r.z > static_cast<float>(tex->width) ||
            r.y + r.w > static_cast<float>(tex->height))
            throw FieldError(who + ": rect " + Numbers(r) + " lies outside the " +
                             std::to_string(tex->width) + " x " + std::to_string(tex->height) +
                             " texture");
        if (b.x < 0.f || b.y < 0.f || b.z < 0.f || b.w < 0.f)
            throw FieldError(who + ": border " + Numbers(b) + " is negative");
        // Opposite borders may meet but not overlap. A rect 16 wide accepts left 8 and right 8,
        // but not 8 and 9.
        if (b.x + b.z > r.z || b.y + b.w > r.w)
            throw FieldError(who + ": border " + Numbers(b) + " is larger than its " +
                             std::to_string(static_cast<int>(r.z)) + " x " +
                             std::to_string(static_cast<int>(r.w)) + " rect");
        auto s = std::make_unique<Sprite>(tex, Rect{r.x, r.y, r.z, r.w});
        s->border = b;
        s->SetName(e.name);
        made.push_back(std::move(s));
    }
    // Published only after all entries have passed; a throw above discards the local list and
    // leaves the sheet incomplete.
    _sprites = std::move(made);
    _built = true;
    // Done last, so a refused sheet leaves the texture's pixels unchanged.
    BleedIntoTransparent(*tex);
}

Sprite* SpriteSheet::FromReference(const std::string& reference, ReadContext* ctx) {
    // Splits at the last '#'. Without one, substr takes the whole string as the path and the
    // sprite name stays empty, which is reported further down.
    size_t hash = reference.rfind('#');
    std::string sheetPath = reference.substr(0, hash);
    std::string spriteName = hash == std::string::npos ? std::string() : reference.substr(hash + 1);
    Object* o = nullptr;
    if (ctx) {
        o = ctx->LoadAsset(sheetPath);
    } else {
        // Load failures are rethrown as FieldError, so callers have the same error type to handle
        // on either path.
        try {
            o = Resources::Get().LoadOrThrow(sheetPath);
        } catch (const std::exception& e) {
            throw FieldError(e.what());
        }
    }
    // Used in messages only; the path as written stands in when no file is resolved.
    std::string file = Resources::Get().ResolveFile(sheetPath);
    if (file.empty()) file = sheetPath;
    auto* sheet = dynamic_cast<SpriteSheet*>(o);
    // The cast also gives null for a null object, so a load that returned nothing ends here too.
    if (!sheet) throw FieldError(file + ": is not a sprite sheet");
    if (!sheet->IsComplete())
        throw FieldError(file + ": a sprite sheet needs a \"texture\" and its \"sprites\"");
    if (spriteName.empty()) throw FieldError("'" + reference + "' names no sprite after '#'");
    Sprite* s = sheet->Find(spriteName);
    if (!s) throw FieldError(file + ": has no sprite '" + spriteName + "'");
    return s;
}

void FieldTraits<SpriteSheet::TextureField>::Read(const Json& v, SpriteSheet::TextureField& out,
                                                  ReadContext& ctx) {
    if (!v.is_string()) throw FieldError(std::string("expected an image path, got ") + JsonKind(v));
    Object* o = ctx.LoadAsset(v.get<std::string>());
    auto* tex = dynamic_cast<Texture*>(o);
    if (!tex) throw FieldError("'" + v.get<std::string>() + "' is not an image");
    if (tex->width <= 0 || tex->height <= 0)
        throw FieldError("'" + v.get<std::string>() + "' is an empty image");
    out.value = tex;
    // A holder outside a sheet has no owner and merely stores the value.
    if (out.owner) out.owner->TryBuild();
}

void FieldTraits<SpriteSheet::SpritesField>::Read(const Json& v, SpriteSheet::SpritesField& out,
                                                  ReadContext&) {
    if (!v.is_array()) throw FieldError(std::string("expected a list, got ") + JsonKind(v));
    // Collected locally, so a bad entry leaves the holder as it was.
    std::vector<SpriteSheet::Entry> entries;
    entries.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const Json& s = v[i];
        std::string at = "[" + std::to_string(i) + "]";
        if (!s.is_object()) throw FieldError(at + ": expected {\"name\", \"rect\", \"border\"}");
        SpriteSheet::Entry e;
        for (auto it = s.begin(); it != s.end(); ++it) {
            const std::string& key = it.key();
            try {
                if (key == "name") {
                    if (!it->is_string() || it->get<std::string>().empty())
                        throw FieldError("expected a non-empty string");
                    e.name = it->get<std::string>();
                } else if (key == "rect") {
                    e.rect = ReadFour(*it, "[x, y, w, h] in texture pixels");
                } else if (key == "border") {
                    e.border = ReadFour(*it, "[left, bottom, right, top] in pixels");
                } else {
                    throw FieldError("unknown key");
                }
            } catch (const FieldError& err) {
                // Adds the position to the inner message, giving for example "[2].rect: expected
                // ...".
                throw FieldError(at + "." + key + ": " + err.what());
            }
        }
        if (e.name.empty()) throw FieldError(at + ": a sprite needs a \"name\"");
        if (!s.contains("rect"))
            throw FieldError(at + " '" + e.name + "': a sprite needs a \"rect\"");
        entries.push_back(std::move(e));
    }
    out.entries = std::move(entries);
    // Separates a list that was read but is empty from one not read yet; an empty list still
    // completes the sheet, with no sprites.
    out.read = true;
    if (out.owner) out.owner->TryBuild();
}

}  // namespace engine
